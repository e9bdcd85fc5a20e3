#include "supervisor_messages.h"

#include "installation_settings.h"

namespace supervisor {

QString installationFileMissing(const QStringList& placesLooked)
{
    return QStringLiteral("The installation settings file %1 was not found. It was looked for as:\r\n")
               .arg(QLatin1String(InstallationFileName))
        + placesLooked.join(QStringLiteral("\r\n"));
}

QString installationFileUnreadable(const QString& path)
{
    return QStringLiteral("The installation settings file could not be read:\r\n%1").arg(path);
}

QString installationKeyInvalid(const QString& path)
{
    return QStringLiteral("The installation settings file has no valid PasswordKey (four words of up to 8 "
                          "hexadecimal digits each, under [Supervisor]):\r\n%1")
        .arg(path);
}

QString installationInitialPasswordInvalid(const QString& path)
{
    return QStringLiteral("The installation settings file has no valid InitialSupervisorPassword (1 to 80 "
                          "characters, under [Supervisor]):\r\n%1")
        .arg(path);
}

QString installationErrorText(const QString& problem)
{
    return problem
        + QStringLiteral("\r\n\r\nThe supervisor password cannot be checked or set until this is put right. "
                         "Everything else works as usual.");
}

QString supervisorClosedInstallationText(const QString& problem)
{
    return QStringLiteral("The supervisor settings cannot be opened.\r\n\r\n") + problem;
}

QString noPasswordStoredText(const QString& location)
{
    return QStringLiteral("The supervisor settings cannot be opened: no supervisor password is stored in\r\n%1"
                          "\r\n\r\nThe initial password is stored at the next start of the program.")
        .arg(location);
}

QString passwordUnreadableText(const QString& location, const QString& reason)
{
    return QStringLiteral("The supervisor settings cannot be opened: the stored supervisor password cannot be "
                          "read from\r\n%1\r\n\r\n%2")
        .arg(location, reason);
}

QString passwordDamagedText(const QString& location)
{
    return QStringLiteral("The supervisor settings cannot be opened: the stored supervisor password is "
                          "damaged.\r\n%1\r\n\r\nRemove it and start the program again to have the initial "
                          "password stored.")
        .arg(location);
}

QString passwordNotStoredText(const QString& location, const QString& reason)
{
    return QStringLiteral("The supervisor password could not be stored in\r\n%1\r\n\r\n%2").arg(location, reason);
}

bool lineSpacingInRange(const QString& setting)
{
    bool ok = false;
    const int spacing = setting.trimmed().toInt(&ok);
    return ok && spacing >= LowestLineSpacing && spacing <= HighestLineSpacing;
}

QString lineSpacingOutOfRangeText(const QString& entered, const QString& kept)
{
    return QStringLiteral("The printer line spacing must be between %1 and %2; %3 would not fit a report on its "
                          "page.\r\n\r\nThe line spacing stays at %4.")
        .arg(LowestLineSpacing)
        .arg(HighestLineSpacing)
        .arg(entered.isEmpty() ? QStringLiteral("nothing") : entered)
        .arg(kept);
}

} // namespace supervisor
