#pragma once

#include <QList>

namespace bench {

// For each count of stations, a fresh database on one server the bench
// starts, and that many station processes sending `total` records in all,
// `batch` to a transaction; prints what it measured. 0 when the server held
// every record of every station exactly once each time.
int runSiteBench(const QList<int>& stationCounts, int total, int batch);

} // namespace bench
