#pragma once

#include <QHash>
#include <QList>
#include <QString>

class PgTestServer;

namespace bench {

// A site of stations on the bench's server, as an administrator sets one
// up: one login for each station, in the stations' group and allowed to
// store for its own station only.
QString stationName(int index); // "station 01"
QString stationLogin(int index); // "tolm_bench_01"

// Makes the logins of stations 1..count (once per server); empty or what
// failed.
QString makeStationLogins(PgTestServer& server, int count);
// A fresh database set up for stations 1..count; empty or what failed.
QString makeSiteDatabase(PgTestServer& server, const QString& database, int count);

// Checks that the server holds each station's records once: its row count
// is the station's record count, no (station, generation, record number)
// comes twice, one generation each, and no other station's rows. Empty
// when all holds, else what does not.
QString checkRecordCounts(const PgTestServer& server, const QString& database, const QHash<QString, qint64>& expected);

// The rows on disk and looked over, so that the work after one run does not
// fall on the next; empty or what failed.
QString settle(const PgTestServer& server, const QString& database);

struct TableSizes {
    qint64 rows = 0;
    qint64 table = 0; // heap with its TOAST, free space and visibility maps
    qint64 indexes = 0;
    qint64 total = 0;
    QList<std::pair<QString, qint64>> eachIndex;
};
// tolm_records's size on disk; false with `error` when it cannot be asked.
bool recordTableSizes(const PgTestServer& server, const QString& database, TableSizes& sizes, QString& error);

} // namespace bench
