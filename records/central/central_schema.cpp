#include "central_schema.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

static void initCentralMigrations()
{
    Q_INIT_RESOURCE(central_migrations);
}

namespace records::central {

namespace {

const QString kFolder = QStringLiteral(":/central/migrations");

// Any fixed number all stations agree on.
constexpr qint64 kMigrationLock = 0x544F4C4D;

int versionOf(const QString& name)
{
    return name.section(QLatin1Char('_'), 0, 0).toInt();
}

QString run(QSqlDatabase& db, const QString& statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        return query.lastError().text();
    return QString();
}

} // namespace

QStringList migrationNames()
{
    initCentralMigrations();
    QStringList names = QDir(kFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    return names;
}

int latestSchemaVersion()
{
    const QStringList names = migrationNames();
    return names.isEmpty() ? 0 : versionOf(names.last());
}

QString upgradeSchema(QSqlDatabase& db)
{
    QString error = run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS tolm_schema_migrations ("
                                           " version integer PRIMARY KEY,"
                                           " name text NOT NULL,"
                                           " applied_at timestamptz NOT NULL DEFAULT now())"));
    // Two stations creating the table at the same moment: one of them loses
    // the race with a unique-key error, and the table is there anyway.
    if (!error.isEmpty() && !error.contains(QLatin1String("already exists")) && !error.contains(QLatin1String("duplicate key")))
        return error;

    for (const QString& name : migrationNames()) {
        const int version = versionOf(name);
        if (!db.transaction())
            return db.lastError().text();
        const auto fail = [&](const QString& why) {
            db.rollback();
            return why;
        };
        if (error = run(db, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kMigrationLock)); !error.isEmpty())
            return fail(error);
        QSqlQuery applied(db);
        applied.prepare(QStringLiteral("SELECT 1 FROM tolm_schema_migrations WHERE version = ?"));
        applied.addBindValue(version);
        if (!applied.exec())
            return fail(applied.lastError().text());
        if (applied.next()) {
            applied.finish();
            db.commit();
            continue;
        }
        QFile file(kFolder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("migration %1 is missing").arg(name));
        if (error = run(db, QString::fromUtf8(file.readAll())); !error.isEmpty())
            return fail(QStringLiteral("migration %1: %2").arg(name, error));
        QSqlQuery note(db);
        note.prepare(QStringLiteral("INSERT INTO tolm_schema_migrations (version, name) VALUES (?, ?)"));
        note.addBindValue(version);
        note.addBindValue(name);
        if (!note.exec())
            return fail(note.lastError().text());
        if (!db.commit())
            return fail(db.lastError().text());
    }
    return QString();
}

} // namespace records::central
