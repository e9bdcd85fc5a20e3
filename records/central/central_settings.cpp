#include "central_settings.h"

#include "central_messages.h"

#include "cvlib/ini_profile.h"
#include "platform/password_store.h"
#include "platform/services.h"

#include <QSysInfo>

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
    return QStringLiteral("verify-full");
}

TlsMode tlsModeFromName(const QString& name)
{
    if (name == QLatin1String("disable"))
        return TlsMode::Disable;
    if (name == QLatin1String("require"))
        return TlsMode::Require;
    return TlsMode::VerifyFull;
}

QString defaultStationName()
{
    return QSysInfo::machineHostName();
}

CentralSettings loadCentralSettings(const cvlib::IniProfile& file)
{
    CentralSettings settings;
    const auto text = [&](const char* key) { return file.readString(kGroup, QLatin1String(key), QString()); };
    settings.host = text("Host");
    settings.port = file.readInteger(kGroup, QStringLiteral("Port"), 5432);
    settings.databaseName = text("Database");
    settings.userName = text("User");
    settings.stationName = text("Station");
    settings.tlsMode = tlsModeFromName(text("TLS"));
    settings.caFile = text("CAFile");
    if (settings.stationName.trimmed().isEmpty())
        settings.stationName = defaultStationName();
    return settings;
}

bool saveCentralSettings(cvlib::IniProfile& file, const CentralSettings& settings)
{
    bool ok = file.writeString(kGroup, QStringLiteral("Host"), settings.host.trimmed());
    ok = ok && file.writeInteger(kGroup, QStringLiteral("Port"), settings.port);
    ok = ok && file.writeString(kGroup, QStringLiteral("Database"), settings.databaseName.trimmed());
    ok = ok && file.writeString(kGroup, QStringLiteral("User"), settings.userName.trimmed());
    ok = ok && file.writeString(kGroup, QStringLiteral("Station"), settings.stationName.trimmed());
    ok = ok && file.writeString(kGroup, QStringLiteral("TLS"), tlsModeName(settings.tlsMode));
    ok = ok && file.writeString(kGroup, QStringLiteral("CAFile"), settings.caFile.trimmed());
    return ok && file.flush();
}

bool stationNameChosen(const cvlib::IniProfile& file)
{
    return !file.readString(kGroup, QStringLiteral("Station"), QString()).trimmed().isEmpty();
}

bool saveStationName(cvlib::IniProfile& file, const QString& name)
{
    return file.writeString(kGroup, QStringLiteral("Station"), name.trimmed()) && file.flush();
}

QString settingsProblem(const CentralSettings& settings)
{
    if (!settings.enabled())
        return QString();
    if (settings.port <= 0 || settings.port > 65535)
        return messages::BadPort();
    if (settings.databaseName.trimmed().isEmpty())
        return messages::NoDatabaseName();
    if (settings.userName.trimmed().isEmpty())
        return messages::NoUserName();
    if (settings.stationName.trimmed().isEmpty())
        return messages::NoStationName();
    if (settings.tlsMode == TlsMode::VerifyFull && settings.caFile.trimmed().isEmpty())
        return messages::NoCaFile();
    return QString();
}

} // namespace records::central

namespace records::central {

QString storedCentralPassword()
{
    platform::PasswordStore* store = platform::services().centralPasswordStore;
    if (!store)
        return QString();
    const platform::PasswordStore::Stored stored = store->read();
    return stored.state == platform::PasswordStore::State::Present ? QString::fromUtf8(stored.value) : QString();
}

} // namespace records::central
