/*
 * Loads and saves the central database settings, takes the Host text apart into servers, and
 * checks that the settings are complete. Host may list several servers: centralServers() parses it
 * into pairs of host and port, and serverText() writes a pair back in the same notation.
 * settingsProblem() builds on that parse and returns the first problem it meets. The password is
 * not saved with the settings but read from the platform's password store.
 */
#include "central_settings.h"

#include "central_messages.h"

#include "cvlib/ini_profile.h"
#include "platform/password_store.h"
#include "platform/services.h"

#include <QSysInfo>

#include <algorithm>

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
    // An empty, misspelt or differently cased name, such as "Require", ends here, so a damaged
    // setting leads to the strictest mode and not to a weaker one.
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
    // The computer's name replaces a blank one, so loaded settings do not show whether a name was
    // ever set; stationNameChosen() reads the file itself for that.
    if (settings.stationName.trimmed().isEmpty())
        settings.stationName = defaultStationName();
    return settings;
}

bool saveCentralSettings(cvlib::IniProfile& file, const CentralSettings& settings)
{
    // Each write runs only if those before it worked, and the flush only if all did. After a
    // failure, `file` may already hold the earlier values.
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

namespace {

bool isPortNumber(const QString& text, int& port)
{
    // Five characters at most keep toInt() within range, and the digit check shuts out signs it
    // would accept, as in "+80". `port` is set even when the range check then fails, as with
    // 70000.
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    port = text.toInt();
    return port >= 1 && port <= 65535;
}

} // namespace

QList<CentralServer> centralServers(const CentralSettings& settings, QString* problem)
{
    // One bad entry rejects the complete list, including servers already parsed. An empty Host
    // also gives an empty list but leaves `problem` untouched, so a caller needs `problem` to tell
    // the two apart.
    const auto refuse = [&](const QString& why) {
        if (problem)
            *problem = why;
        return QList<CentralServer>();
    };
    const QString list = settings.host.trimmed();
    QList<CentralServer> servers;
    if (list.isEmpty())
        return servers;
    for (const QString& written : list.split(QLatin1Char(','))) {
        const QString entry = written.trimmed();
        if (entry.isEmpty())
            return refuse(messages::EmptyServerEntry().arg(list));
        // Starts as the whole entry with the Port setting, which holds unless a port is found
        // below. With Port 5432, "db1, db2:5433, [::1]:5434" gives db1 with 5432, db2 with 5433
        // and ::1 with 5434.
        CentralServer server{entry, settings.port};
        QString port;
        bool portGiven = false;
        if (entry.startsWith(QLatin1Char('['))) {
            const qsizetype closing = entry.indexOf(QLatin1Char(']'));
            const QString after = closing < 0 ? QString() : entry.mid(closing + 1);
            server.host = closing < 0 ? QString() : entry.mid(1, closing - 1);
            // Brackets only set an IPv6 address apart from its port.
            if (closing < 0 || !server.host.contains(QLatin1Char(':'))
                || (!after.isEmpty() && !after.startsWith(QLatin1Char(':'))))
                return refuse(messages::BadServerEntry().arg(entry));
            // Kept apart from the port's text, so that "[::1]:" with nothing after the colon is
            // refused and does not fall back on the Port setting.
            portGiven = !after.isEmpty();
            port = after.mid(1);
        } else if (!entry.startsWith(QLatin1Char('/')) && entry.count(QLatin1Char(':')) == 1) {
            // A folder (the server's socket) is taken whole, and so is an
            // IPv6 address without brackets: it has no port of its own.
            const qsizetype colon = entry.indexOf(QLatin1Char(':'));
            server.host = entry.first(colon).trimmed();
            port = entry.mid(colon + 1).trimmed();
            portGiven = true;
        }
        if (server.host.isEmpty() || server.host.contains(QLatin1Char('[')) || server.host.contains(QLatin1Char(']'))
            || std::any_of(server.host.cbegin(), server.host.cend(), [](QChar c) { return c.isSpace(); }))
            return refuse(messages::BadServerEntry().arg(entry));
        if (portGiven && !isPortNumber(port, server.port))
            return refuse(messages::BadServerPort().arg(entry));
        servers.append(server);
    }
    return servers;
}

// An IPv6 address gets brackets to set it apart from the port: "::1" and 5432 give "[::1]:5432". A
// folder, which starts with a slash, stays as it is even with a colon in it.
QString serverText(const CentralServer& server)
{
    const QString host = server.host.contains(QLatin1Char(':')) && !server.host.startsWith(QLatin1Char('/'))
        ? QLatin1Char('[') + server.host + QLatin1Char(']')
        : server.host;
    return host + QLatin1Char(':') + QString::number(server.port);
}

QString serverListText(const QList<CentralServer>& servers)
{
    QStringList texts;
    for (const CentralServer& server : servers)
        texts << serverText(server);
    return texts.join(QStringLiteral(", "));
}

// Settings that are not enabled have no problem, however incomplete. A bad Port matters if some
// server took it over: with Port 0, "db1:5433" passes and "db1" gives BadPort(). A server's own
// port has been checked to lie within 1 to 65535, so one equal to a bad Port must have come from
// the setting.
QString settingsProblem(const CentralSettings& settings)
{
    if (!settings.enabled())
        return QString();
    QString listProblem;
    const QList<CentralServer> servers = centralServers(settings, &listProblem);
    if (!listProblem.isEmpty())
        return listProblem;
    // The Port setting counts only for a server without a port of its own.
    if ((settings.port <= 0 || settings.port > 65535)
        && std::any_of(servers.cbegin(), servers.cend(),
                       [&](const CentralServer& server) { return server.port == settings.port; }))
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
    // Without a store, or in a state other than Present, the password comes back empty, so the
    // caller cannot tell these cases apart.
    return stored.state == platform::PasswordStore::State::Present ? QString::fromUtf8(stored.value) : QString();
}

} // namespace records::central
