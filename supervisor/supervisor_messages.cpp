/*
 * Words the longer messages about the supervisor password and settings, and tests whether a line
 * spacing is in range. The patterns go through SupervisorText::tr(), so they share one translation
 * context, and paths, locations and reasons are filled in after translation.
 * installationErrorText() and supervisorClosedInstallationText() wrap a problem text that is
 * already finished. These functions only return text; showing it is up to the caller.
 */
#include "supervisor_messages.h"

#include "installation_settings.h"

#include <QCoreApplication>

namespace supervisor {

QString installationFileMissing(const QStringList& placesLooked)
{
    // The places are joined on after arg() has run, so a percent sign in a path is not taken for a
    // place marker.
    return SupervisorText::tr("The installation settings file %1 was not found. It was looked for as:\r\n")
               .arg(QLatin1String(InstallationFileName))
        + placesLooked.join(QStringLiteral("\r\n"));
}

QString installationFileUnreadable(const QString& path)
{
    return SupervisorText::tr("The installation settings file could not be read:\r\n%1").arg(path);
}

QString installationKeyInvalid(const QString& path)
{
    return SupervisorText::tr("The installation settings file has no valid PasswordKey (four words of up to 8 "
                              "hexadecimal digits each, under [Supervisor]):\r\n%1")
        .arg(path);
}

QString installationInitialPasswordInvalid(const QString& path)
{
    return SupervisorText::tr("The installation settings file has no valid InitialSupervisorPassword (1 to 80 "
                              "characters, under [Supervisor]):\r\n%1")
        .arg(path);
}

QString installationErrorText(const QString& problem)
{
    return SupervisorText::tr("%1\r\n\r\nThe supervisor password cannot be checked or set until this is put right. "
                              "Everything else works as usual.")
        .arg(problem);
}

QString supervisorClosedInstallationText(const QString& problem)
{
    return SupervisorText::tr("The supervisor settings cannot be opened.\r\n\r\n%1").arg(problem);
}

QString noPasswordStoredText(const QString& location)
{
    return SupervisorText::tr("The supervisor settings cannot be opened: no supervisor password is stored in\r\n%1"
                              "\r\n\r\nThe initial password is stored at the next start of the program.")
        .arg(location);
}

QString passwordUnreadableText(const QString& location, const QString& reason)
{
    // Passing both values in one arg() call fills both places in a single pass, so a "%2" inside
    // the location stays as it is.
    return SupervisorText::tr("The supervisor settings cannot be opened: the stored supervisor password cannot be "
                              "read from\r\n%1\r\n\r\n%2")
        .arg(location, reason);
}

QString passwordDamagedText(const QString& location)
{
    return SupervisorText::tr("The supervisor settings cannot be opened: the stored supervisor password is "
                              "damaged.\r\n%1\r\n\r\nRemove it and start the program again to have the initial "
                              "password stored.")
        .arg(location);
}

QString passwordNotStoredText(const QString& location, const QString& reason)
{
    return SupervisorText::tr("The supervisor password could not be stored in\r\n%1\r\n\r\n%2").arg(location, reason);
}

bool lineSpacingInRange(const QString& setting)
{
    bool ok = false;
    // toInt() clears ok for empty text, letters, decimals and overflow, so these are refused
    // without a test of their own. Both limits are allowed: " 70 " and "100" pass, "69", "101" and
    // "85.5" do not.
    const int spacing = setting.trimmed().toInt(&ok);
    return ok && spacing >= LowestLineSpacing && spacing <= HighestLineSpacing;
}

QString lineSpacingOutOfRangeText(const QString& entered, const QString& kept)
{
    // Each arg() fills the lowest-numbered place still left, so the calls must stay in the order
    // of %1 to %4. An empty entry is shown as a word, to keep the sentence readable.
    return SupervisorText::tr("The printer line spacing must be between %1 and %2; %3 would not fit a report on its "
                              "page.\r\n\r\nThe line spacing stays at %4.")
        .arg(LowestLineSpacing)
        .arg(HighestLineSpacing)
        .arg(entered.isEmpty() ? SupervisorText::tr("nothing") : entered)
        .arg(kept);
}

QString minimumFieldEntriesRefusedText(const QStringList& entries, const QString& kept)
{
    // The pattern supplies the outer quotes and the separator the inner ones: the entries HDD=x
    // and Tape come out as "HDD=x", "Tape". An empty kept setting is valid and means no minimum,
    // so it is named in words.
    return SupervisorText::tr("The minimum field entry \"%1\" is not a media type, \"=\" and a number of gauss, such as "
                              "HDD=5000; Tape=3000.\r\n\r\nThe setting stays as it was: %2")
        .arg(entries.join(QStringLiteral("\", \"")), kept.isEmpty() ? SupervisorText::tr("(no minimum)") : kept);
}

QString phoneNumberRefusedText(const QString& entered, const QString& kept)
{
    // Only words the refusal; the characters are not tested here. The list in the text must be
    // kept in step with the test that leads to it.
    return SupervisorText::tr("The phone number \"%1\" holds characters a phone number does not have.\r\n\r\nPlease "
                              "use digits, blanks and + - ( ) . / only. The setting stays as it was: %2")
        .arg(entered, kept.isEmpty() ? SupervisorText::tr("(none)") : kept);
}

} // namespace supervisor
