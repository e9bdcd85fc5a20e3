/*
 * Brings the central tables up to date from SQL files built into the program, and checks whether a
 * station can use them. upgradeSchema() makes the table of applied versions if it is missing, then
 * takes the files in name order, each in its own transaction. schemaVersion() reads the highest
 * version noted, and stationProblem() compares it with the newest file before it asks whether the
 * login is allowed for the station.
 */
#include "central_schema.h"

#include "central_connection.h"
#include "central_messages.h"

#include <QDir>
#include <QFile>

// Stands outside the namespaces because Q_INIT_RESOURCE has to be used in a function of the global
// one. Without the call, resources linked in from a static library may be missing at run time.
static void initCentralMigrations()
{
    Q_INIT_RESOURCE(central_migrations);
}

namespace records::central {

namespace {

const QString kFolder = QStringLiteral(":/central/migrations");

// Any fixed number all administrators' runs agree on.
constexpr qint64 kMigrationLock = 0x544F4C4D;

constexpr char kUndefinedTable[] = "42P01";

// The digits before the first underscore are the version: "007_x.sql" gives 7.
int versionOf(const QString& name)
{
    return name.section(QLatin1Char('_'), 0, 0).toInt();
}

} // namespace

QStringList migrationNames()
{
    initCentralMigrations();
    // Sorted by name, so the numbers need leading zeros: "10_" would come before "9_", and
    // latestSchemaVersion() takes the last name as the newest.
    return QDir(kFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

int latestSchemaVersion()
{
    const QStringList names = migrationNames();
    return names.isEmpty() ? 0 : versionOf(names.last());
}

QString upgradeSchema(CentralConnection& connection)
{
    // A new site's tables are made in their own schema from the start; an
    // existing site's are found where they are and moved by a migration.
    const ServerAnswer found = connection.exec("SELECT to_regclass('tolm_schema_migrations') IS NOT NULL");
    if (!found.ok() || found.rowCount() != 1)
        return found.ok() ? messages::NoAnswer() : found.error();
    if (found.text(0, 0) != "t") {
        // Two runs making the schema or the table at the same moment: one
        // of them loses the race with a unique-key error, and both are
        // there anyway.
        const auto raced = [](const ServerAnswer& made) {
            // 23505 is a unique-key violation, 42P06 a schema that exists already and 42P07 a
            // table that does.
            return made.ok() || made.sqlState() == "23505" || made.sqlState() == "42P06"
                || made.sqlState() == "42P07";
        };
        if (const ServerAnswer made = connection.exec("CREATE SCHEMA IF NOT EXISTS tolm"); !raced(made))
            return made.error();
        if (const ServerAnswer made = connection.exec("CREATE TABLE IF NOT EXISTS tolm.tolm_schema_migrations ("
                                                      " version integer PRIMARY KEY,"
                                                      " name text NOT NULL,"
                                                      " applied_at timestamptz NOT NULL DEFAULT now())");
            !raced(made))
            return made.error();
    }

    for (const QString& name : migrationNames()) {
        const QByteArray version = QByteArray::number(versionOf(name));
        if (const ServerAnswer begun = connection.begin(); !begun.ok())
            return begun.error();
        const auto fail = [&](const QString& why) {
            connection.rollback();
            return why;
        };
        // The lock is held until the transaction ends, so a second run waits here. The version is
        // looked up after that, and the second run then sees what the first has committed instead
        // of running the same file again.
        if (const ServerAnswer locked = connection.exec("SELECT pg_advisory_xact_lock($1)",
                                                        {QByteArray::number(kMigrationLock)});
            !locked.ok())
            return fail(locked.error());
        const ServerAnswer applied =
            connection.exec("SELECT 1 FROM tolm_schema_migrations WHERE version = $1", {version});
        if (!applied.ok())
            return fail(applied.error());
        if (applied.rowCount() > 0) {
            connection.rollback();
            continue;
        }
        QFile file(kFolder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("migration %1 is missing").arg(name));
        if (const ServerAnswer ran = connection.execScript(file.readAll()); !ran.ok())
            return fail(QStringLiteral("migration %1: %2").arg(name, ran.error()));
        // Noted in the script's own transaction, so the changes and their version are kept
        // together or not at all. Files committed earlier stay when a later one fails, and the
        // next run goes on from there.
        if (const ServerAnswer noted = connection.exec(
                "INSERT INTO tolm_schema_migrations (version, name) VALUES ($1, $2)", {version, name.toUtf8()});
            !noted.ok())
            return fail(noted.error());
        if (const ServerAnswer committed = connection.commit(); !committed.ok())
            return fail(committed.error());
    }
    return QString();
}

int schemaVersion(CentralConnection& connection, QString& error)
{
    const ServerAnswer answer = connection.exec("SELECT coalesce(max(version), 0) FROM tolm_schema_migrations");
    // A missing table means the set-up has not been run, hence 0 without an error. A table without
    // entries gives 0 too, through coalesce.
    if (answer.sqlState() == kUndefinedTable)
        return 0;
    if (!answer.ok() || answer.rowCount() != 1) {
        error = answer.ok() ? messages::NoAnswer() : answer.error();
        return -1;
    }
    return int(answer.number(0, 0));
}

QString stationProblem(CentralConnection& connection, const CentralSettings& settings)
{
    QString error;
    const int version = schemaVersion(connection, error);
    if (version < 0)
        return plainError(error, settings, connection.server());
    if (version == 0)
        return messages::NoTables();
    // Newer tables are accepted: with the newest file at 5, version 4 is turned away and version 6
    // passes.
    if (version < latestSchemaVersion())
        return messages::TablesTooOld().arg(version).arg(latestSchemaVersion());
    const QString station = settings.stationName.trimmed();
    const ServerAnswer allowed = connection.exec(
        "SELECT 1 FROM tolm_station_logins WHERE login = current_user AND station = $1", {station.toUtf8()});
    if (!allowed.ok())
        return plainError(allowed.error(), settings, connection.server());
    if (allowed.rowCount() == 0)
        return messages::StationNotAllowed().arg(settings.userName.trimmed(), station);
    return QString();
}

} // namespace records::central
