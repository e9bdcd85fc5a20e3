/*
 * Prepares the central database from a command line and prints the outcome. The options are laid
 * over the configured settings, a missing login and the password are asked for, and one connection
 * under the administrator's login serves all the steps after that. Their order matters: the schema
 * is brought up to date first, because closing the schemas and allowing logins name objects that
 * must exist by then. allow() and closeSchemas() return an empty string for success and otherwise
 * the reason, which ends the run with exit code 2.
 */
#include "central_setup.h"

#include "central_connection.h"
#include "central_messages.h"
#include "central_schema.h"

#include <QTextStream>

namespace records::central {

namespace {

const QString kUsage = QStringLiteral(
    "Usage: TOLM_Logger --central-setup [--user NAME] [--allow LOGIN STATION]... [--host HOST] [--port PORT]"
    " [--database NAME] [--tls disable|require|verify-full] [--ca-file PATH]");

// Starts from the configured settings, so an option left out keeps its configured value.
struct SetupRequest {
    CentralSettings settings;
    QString user;
    QList<std::pair<QString, QString>> allowed; // login, station
};

// False with the reason in `why` for arguments that make no sense.
bool parse(const QStringList& arguments, SetupRequest& request, QString& why)
{
    // The program and the option that started the setup are skipped. Each pass begins on an
    // option's name; takes() leaves `i` on its last value and the loop's own step moves on.
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString& option = arguments.at(i);
        const auto value = [&](qsizetype offset) { return i + offset < arguments.size() ? arguments.at(i + offset) : QString(); };
        const auto takes = [&](int count) {
            // With `--allow ann Lab` as the last of five arguments, `i` is 2 and 2 + 2 is still
            // inside the list; without `Lab` there are four, and it is refused.
            if (i + count >= arguments.size())
                return false;
            i += count;
            return true;
        };
        if (option == QLatin1String("--allow")) {
            // Both values are read before takes() moves `i`, since value() counts from the current
            // position.
            const QString login = value(1);
            const QString station = value(2).trimmed();
            if (!takes(2) || login.isEmpty() || station.isEmpty()) {
                why = kUsage;
                return false;
            }
            request.allowed.append({login, station});
            continue;
        }
        const QString text = value(1);
        if (!takes(1)) {
            why = kUsage;
            return false;
        }
        if (option == QLatin1String("--user")) {
            request.user = text;
        } else if (option == QLatin1String("--host")) {
            request.settings.host = text;
        } else if (option == QLatin1String("--port")) {
            bool ok = false;
            request.settings.port = text.toInt(&ok);
            if (!ok) {
                why = messages::BadPort();
                return false;
            }
        } else if (option == QLatin1String("--database")) {
            request.settings.databaseName = text;
        } else if (option == QLatin1String("--tls")) {
            // An unknown mode reads as verify-full, so turning it back into a name shows the slip:
            // `requir` comes back as `verify-full` and is refused, while `require` comes back
            // unchanged.
            if (text != tlsModeName(tlsModeFromName(text))) {
                why = kUsage;
                return false;
            }
            request.settings.tlsMode = tlsModeFromName(text);
        } else if (option == QLatin1String("--ca-file")) {
            request.settings.caFile = text;
        } else {
            why = kUsage;
            return false;
        }
    }
    return true;
}

// GRANT takes a role name as part of the statement, not as a parameter, so the server quotes it
// first. An empty result means failure, with the reason in `error`.
QString quotedName(CentralConnection& connection, const QString& name, QString& error)
{
    const ServerAnswer answer = connection.exec("SELECT quote_ident($1)", {name.toUtf8()});
    if (!answer.ok() || answer.rowCount() != 1) {
        error = answer.ok() ? messages::NoAnswer() : answer.error();
        return QString();
    }
    return answer.string(0, 0);
}

// LOGIN joins the stations' role and may store records for STATION.
QString allow(CentralConnection& connection, const QString& login, const QString& station)
{
    const ServerAnswer exists = connection.exec("SELECT 1 FROM pg_roles WHERE rolname = $1", {login.toUtf8()});
    if (!exists.ok())
        return exists.error();
    if (exists.rowCount() == 0)
        return messages::NoSuchLogin().arg(login);
    QString error;
    const QString quoted = quotedName(connection, login, error);
    if (quoted.isEmpty())
        return error;
    if (const ServerAnswer granted = connection.exec(("GRANT tolm_stations TO " + quoted).toUtf8().constData());
        !granted.ok())
        return granted.error();
    // A row that clashes with a stored one is skipped, so the same command can be repeated.
    const ServerAnswer added =
        connection.exec("INSERT INTO tolm_station_logins (login, station) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                        {login.toUtf8(), station.toUtf8()});
    return added.ok() ? QString() : added.error();
}

// A login that may make objects in a schema the program's names are looked
// up in could put its own in their way; the administrator's setup closes
// both the program's schema and public, where earlier versions kept the
// tables, each time it runs, in case the site opened them since.
QString closeSchemas(CentralConnection& connection)
{
    // Revoking from PUBLIC alone would leave a right granted to tolm_stations directly. REVOKE
    // fails on a schema that does not exist, hence the test for public, which a site may have
    // dropped.
    const ServerAnswer closed = connection.execScript(
        "REVOKE CREATE ON SCHEMA tolm FROM PUBLIC, tolm_stations;"
        "DO $$ BEGIN"
        " IF EXISTS (SELECT FROM pg_catalog.pg_namespace WHERE nspname = 'public') THEN"
        " REVOKE CREATE ON SCHEMA public FROM PUBLIC, tolm_stations;"
        " END IF;"
        " END $$");
    return closed.ok() ? QString() : closed.error();
}

// A station login that owns the database could remove its tables.
QString stationOwnsDatabase(CentralConnection& connection)
{
    // Superusers are left out because pg_has_role() holds for them with any role. Membership
    // through other roles counts too.
    const ServerAnswer owner = connection.exec(
        "SELECT r.rolname FROM pg_database d JOIN pg_roles r ON r.oid = d.datdba"
        " WHERE d.datname = current_database() AND NOT r.rolsuper AND pg_has_role(r.oid, 'tolm_stations', 'MEMBER')");
    return owner.ok() && owner.rowCount() > 0 ? owner.string(0, 0) : QString();
}

} // namespace

int runCentralSetup(const QStringList& arguments, const CentralSettings& configured, const AskFunction& ask,
                    QTextStream& out)
{
    SetupRequest request{configured, QString(), {}};
    QString why;
    if (!parse(arguments, request, why)) {
        out << why << '\n';
        return 2;
    }
    CentralSettings& settings = request.settings;
    // Tested after the options, since --host may supply what the settings lack, and before the
    // person is asked anything.
    if (!settings.enabled()) {
        out << messages::SetupNeedsHost() << '\n';
        return 2;
    }
    if (request.user.trimmed().isEmpty())
        request.user = ask(messages::AskAdministrator(), false).trimmed();
    if (request.user.isEmpty()) {
        out << kUsage << '\n';
        return 2;
    }
    // The setup signs in as the administrator; the configured login is replaced in this copy
    // alone.
    settings.userName = request.user;
    if (settings.stationName.trimmed().isEmpty())
        settings.stationName = defaultStationName();
    const QString password = ask(messages::AskPassword().arg(request.user), true);

    // Changing a large table's rights takes its time: no statement limit.
    CentralConnection connection(10, 0);
    if (const QString failed = connection.open(settings, password); !failed.isEmpty()) {
        out << failed << '\n';
        return 2;
    }
    if (const QString failed = upgradeSchema(connection); !failed.isEmpty()) {
        out << messages::SetupFailed().arg(failed) << '\n';
        return 2;
    }
    if (const QString failed = closeSchemas(connection); !failed.isEmpty()) {
        out << messages::SetupFailed().arg(failed) << '\n';
        return 2;
    }
    out << messages::SchemaReady().arg(settings.databaseName.trimmed(), settings.host.trimmed())
               .arg(latestSchemaVersion())
        << '\n';
    // The first pair that fails ends the run, and later pairs are not tried.
    for (const auto& [login, station] : std::as_const(request.allowed)) {
        if (const QString failed = allow(connection, login, station); !failed.isEmpty()) {
            out << messages::SetupFailed().arg(failed) << '\n';
            return 2;
        }
        out << messages::LoginAllowed().arg(login, station) << '\n';
    }
    // Asked after the grants, since a login allowed just now may be the owner. It is only a
    // notice: the run still returns 0.
    if (const QString owner = stationOwnsDatabase(connection); !owner.isEmpty())
        out << messages::StationOwnsDatabase().arg(settings.databaseName.trimmed(), owner, request.user) << '\n';
    out.flush();
    return 0;
}

} // namespace records::central
