#include "central_settings.h"

#include "central_messages.h"

#include <QSysInfo>
#include <QSettings>

namespace records::central {

namespace {
const QString kGroup = QStringLiteral("CentralDatabase");
}

QString tlsModeName(TlsMode mode)
{
    switch (mode) {
    case TlsMode::Disable:
        return QStringLiteral("disable");
    case TlsMode::Require:
        return QStringLiteral("require");
    case TlsMode::VerifyFull:
        return QStringLiteral("verify-full");
    }
    return QStringLiteral("require");
}

TlsMode tlsModeFromName(const QString& name)
{
    if (name == QLatin1String("disable"))
        return TlsMode::Disable;
    if (name == QLatin1String("verify-full"))
        return TlsMode::VerifyFull;
    return TlsMode::Require;
}

QString defaultStationName()
{
    return QSysInfo::machineHostName();
}

CentralSettings loadCentralSettings(QSettings& file)
{
    CentralSettings settings;
    file.beginGroup(kGroup);
    settings.host = file.value(QStringLiteral("Host")).toString();
    settings.port = file.value(QStringLiteral("Port"), 5432).toInt();
    settings.databaseName = file.value(QStringLiteral("Database")).toString();
    settings.userName = file.value(QStringLiteral("User")).toString();
    settings.stationName = file.value(QStringLiteral("Station")).toString();
    settings.tlsMode = tlsModeFromName(file.value(QStringLiteral("TLS"), QStringLiteral("require")).toString());
    settings.caFile = file.value(QStringLiteral("CAFile")).toString();
    file.endGroup();
    if (settings.stationName.trimmed().isEmpty())
        settings.stationName = defaultStationName();
    return settings;
}

void saveCentralSettings(QSettings& file, const CentralSettings& settings)
{
    file.beginGroup(kGroup);
    file.setValue(QStringLiteral("Host"), settings.host.trimmed());
    file.setValue(QStringLiteral("Port"), settings.port);
    file.setValue(QStringLiteral("Database"), settings.databaseName.trimmed());
    file.setValue(QStringLiteral("User"), settings.userName.trimmed());
    file.setValue(QStringLiteral("Station"), settings.stationName.trimmed());
    file.setValue(QStringLiteral("TLS"), tlsModeName(settings.tlsMode));
    file.setValue(QStringLiteral("CAFile"), settings.caFile);
    file.endGroup();
    file.sync();
}

QString settingsProblem(const CentralSettings& settings)
{
    if (!settings.enabled())
        return QString();
    if (settings.port <= 0 || settings.port > 65535)
        return messages::BadPort;
    if (settings.databaseName.trimmed().isEmpty())
        return messages::NoDatabaseName;
    if (settings.userName.trimmed().isEmpty())
        return messages::NoUserName;
    if (settings.stationName.trimmed().isEmpty())
        return messages::NoStationName;
    if (settings.tlsMode == TlsMode::VerifyFull && settings.caFile.trimmed().isEmpty())
        return messages::NoCaFile;
    // The driver hands the options on in one line, split at ';' and blanks
    // are quoted; a ';' or quote in the path would change the options.
    if (settings.caFile.contains(QLatin1Char(';')) || settings.caFile.contains(QLatin1Char('\''))
        || settings.caFile.contains(QLatin1Char('\\')))
        return messages::BadCaFile;
    return QString();
}

} // namespace records::central
