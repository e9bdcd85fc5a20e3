/*
 * Prepares station logins and databases on a PostgreSQL test server, then checks and measures what
 * the runs left in tolm.tolm_records. The name helpers tie the steps together: the logins created
 * for 1..count are the ones the database set-up later allows, so both calls must agree on the
 * numbering. Database work goes over short-lived administrator connections under fixed names, so
 * two calls using the same name must not overlap.
 */
#include "bench_site.h"

#include "pg_test_server.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace bench {

// Two digits are a minimum, not a limit: 7 gives "station 07", 100 gives "station 100".
QString stationName(int index)
{
    return QStringLiteral("station %1").arg(index, 2, 10, QLatin1Char('0'));
}

QString stationLogin(int index)
{
    return QStringLiteral("tolm_bench_%1").arg(index, 2, 10, QLatin1Char('0'));
}

namespace {

// Runs `statements` in `database` on an administrator's connection of its
// own, closed afterwards; empty or the first failure.
QString administer(const PgTestServer& server, const QString& database, const QStringList& statements)
{
    const QString name = QStringLiteral("bench-administer");
    QString failed;
    {
        // The inner block destroys the query and the connection before removeDatabase runs; Qt
        // warns and breaks queries when a connection still in use is removed.
        QSqlDatabase admin = server.adminConnection(name, database);
        if (!admin.isOpen()) {
            failed = admin.lastError().text();
        } else {
            QSqlQuery query(admin);
            // No transaction is opened around the list: statements before a failure stay done, and
            // settle can pass VACUUM, which PostgreSQL refuses inside a transaction block.
            for (const QString& statement : statements) {
                if (!query.exec(statement)) {
                    failed = statement + QStringLiteral(": ") + query.lastError().text();
                    break;
                }
            }
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(name);
    return failed;
}

} // namespace

QString makeStationLogins(PgTestServer& server, int count)
{
    QStringList statements;
    for (int i = 1; i <= count; ++i) {
        // CREATE ROLE has no IF NOT EXISTS, hence the DO block; a role already there keeps its
        // password. Roles belong to the whole server, so running this in one database is enough.
        statements << QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '%1') THEN"
                                     " CREATE ROLE %1 LOGIN PASSWORD '%2'; END IF; END $$")
                          .arg(stationLogin(i), PgTestServer::stationPassword());
    }
    return administer(server, QStringLiteral("postgres"), statements);
}

QString makeSiteDatabase(PgTestServer& server, const QString& database, int count)
{
    if (!server.createEmptyDatabase(database))
        return server.error();
    QStringList arguments;
    for (int i = 1; i <= count; ++i)
        arguments << QStringLiteral("--allow") << stationLogin(i) << stationName(i);
    int status = -1;
    const QString output = server.setUp(database, arguments, &status);
    return status == 0 ? QString() : output;
}

QString checkRecordCounts(const PgTestServer& server, const QString& database, const QHash<QString, qint64>& expected)
{
    const QString name = QStringLiteral("bench-counts");
    QStringList wrong;
    {
        QSqlDatabase admin = server.adminConnection(name, database);
        QSqlQuery query(admin);
        if (!query.exec(QStringLiteral(
                "SELECT station, count(*), count(DISTINCT (station, generation, record_number)),"
                " count(DISTINCT generation) FROM tolm.tolm_records GROUP BY station"))) {
            wrong << query.lastError().text();
        } else {
            // GROUP BY returns nothing for a station without rows, so the stations seen are struck
            // from this copy and those left over had none.
            QHash<QString, qint64> missing = expected;
            while (query.next()) {
                const QString station = query.value(0).toString();
                const qint64 rows = query.value(1).toLongLong();
                const qint64 distinct = query.value(2).toLongLong();
                const qint64 generations = query.value(3).toLongLong();
                // With 1000 records expected, a batch stored twice gives more than 1000 rows; one
                // record lost and another doubled still gives 1000 rows, but only 999 distinct.
                if (!expected.contains(station))
                    wrong << QStringLiteral("%1: %2 rows of a station that did not send").arg(station).arg(rows);
                else if (rows != expected.value(station) || distinct != rows || generations != 1)
                    wrong << QStringLiteral("%1: %2 rows, %3 distinct, %4 generations; it has %5 records")
                                 .arg(station)
                                 .arg(rows)
                                 .arg(distinct)
                                 .arg(generations)
                                 .arg(expected.value(station));
                missing.remove(station);
            }
            for (const QString& station : missing.keys())
                wrong << QStringLiteral("%1: no rows").arg(station);
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(name);
    return wrong.join(QStringLiteral("; "));
}

QString settle(const PgTestServer& server, const QString& database)
{
    // VACUUM comes first so that the checkpoint also writes out the pages it changed.
    return administer(server, database,
                      {QStringLiteral("VACUUM ANALYZE tolm.tolm_records"), QStringLiteral("CHECKPOINT")});
}

bool recordTableSizes(const PgTestServer& server, const QString& database, TableSizes& sizes, QString& error)
{
    const QString name = QStringLiteral("bench-sizes");
    bool ok = false;
    {
        QSqlDatabase admin = server.adminConnection(name, database);
        QSqlQuery query(admin);
        // A table kept in parts has its rows in the parts alone; the tree
        // of a table not kept in parts is empty.
        ok = query.exec(QStringLiteral("SELECT (SELECT count(*) FROM tolm.tolm_records), sum(pg_table_size(relid)),"
                                       " sum(pg_indexes_size(relid)), sum(pg_total_relation_size(relid))"
                                       " FROM (SELECT relid FROM pg_partition_tree('tolm.tolm_records'::regclass)"
                                       " UNION SELECT 'tolm.tolm_records'::regclass) t"))
            && query.next();
        if (ok) {
            sizes.rows = query.value(0).toLongLong();
            sizes.table = query.value(1).toLongLong();
            sizes.indexes = query.value(2).toLongLong();
            sizes.total = query.value(3).toLongLong();
            // Running the query again discards the first result, so the totals are read before
            // this. An index kept in parts is summed over its parts. pg_relation_size counts the
            // main fork alone, so these figures can add up to less than sizes.indexes.
            ok = query.exec(QStringLiteral("SELECT c.relname, (SELECT sum(pg_relation_size(p.relid)) FROM"
                                           " (SELECT relid FROM pg_partition_tree(c.oid) UNION SELECT c.oid) p)"
                                           " FROM pg_index i"
                                           " JOIN pg_class c ON c.oid = i.indexrelid"
                                           " WHERE i.indrelid = 'tolm.tolm_records'::regclass ORDER BY 1"));
            // Entries are appended and never cleared, so the caller passes a fresh TableSizes.
            while (ok && query.next())
                sizes.eachIndex.append({query.value(0).toString(), query.value(1).toLongLong()});
        }
        // A NULL size would read as 0 here, so a total of 0 beside existing rows is reported as an
        // error; an empty table may have 0.
        if (!ok)
            error = query.lastError().text();
        else if (sizes.rows > 0 && sizes.total <= 0)
            error = QStringLiteral("the server gives no size for a table that holds rows");
        // The text decides the result too: `error` must be empty on entry, or a successful
        // measurement returns false.
        ok = ok && error.isEmpty();
        admin.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace bench
