/*
 * Runs the site benchmark and prints its figures. runSiteBench starts one server with logins for
 * the largest station count, then for each count makes a database, has runFleet send records to
 * it, checks the counts, calls settle and reads the table sizes. One Result gathers these, and
 * printRun prints it in full before it joins the list that printSummary turns into the closing
 * table. A step that fails ends the bench at once with 1, while wrong counts are noted and the
 * remaining station counts still run.
 */
#include "site_bench.h"

#include "bench_measures.h"
#include "bench_site.h"
#include "central_measures.h"
#include "station_fleet.h"

#include "pg_test_server.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// What one station count produced. The sizes are filled in only after the run and the count check,
// so a Result is printed only once it is whole.
struct Result {
    FleetRun run;
    TableSizes sizes;
    bool countsRight = false;
};

QString storeText(const Latencies& of)
{
    return QStringLiteral("median %1 us, 99th %2 us, longest %3 us (%4 stores)")
        .arg(of.median, 0, 'f', 1)
        .arg(of.p99, 0, 'f', 1)
        .arg(of.longest, 0, 'f', 1)
        .arg(of.count);
}

// Works out the latencies twice over: once from the stores of all stations pooled, where a station
// with more stores weighs more, and once for each station alone, so that a slow one is not lost in
// the pool.
void printStores(const FleetRun& run)
{
    std::vector<double> pooled;
    std::vector<std::pair<QString, Latencies>> each;
    for (const auto& [station, report] : run.reports) {
        pooled.insert(pooled.end(), report.stores.begin(), report.stores.end());
        each.push_back({station, latenciesOf(report.stores)});
    }
    std::printf("  storing a record while sending, all stations: %s\n", qPrintable(storeText(latenciesOf(pooled))));
    // The highest 99th comes first, so front() is the worst station and the element at size / 2
    // the median one. With 4 stations that is index 2, the third worst.
    std::sort(each.begin(), each.end(), [](const auto& a, const auto& b) { return a.second.p99 > b.second.p99; });
    // With a single station the pooled line has said it all already.
    if (each.size() > 1) {
        std::printf("  worst station by its 99th, %s: %s\n", qPrintable(each.front().first),
                    qPrintable(storeText(each.front().second)));
        const auto& middle = each[each.size() / 2];
        std::printf("  median station by its 99th, %s: %s\n", qPrintable(middle.first), qPrintable(storeText(middle.second)));
        std::printf("  each station, median/99th/longest us:");
        // Sorted again, by name, for the listing. `middle` refers to an element of this vector, so
        // it has to be printed before the sort moves the elements.
        std::sort(each.begin(), each.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < each.size(); ++i) {
            if (i % 4 == 0)
                std::printf("\n   ");
            std::printf(" %s %.0f/%.0f/%.0f", qPrintable(each[i].first), each[i].second.median, each[i].second.p99,
                        each[i].second.longest);
        }
        std::printf("\n");
    }
}

void printWaits(const WaitSamples& waits)
{
    std::printf("  the server's station sessions, looked at %d times (every 100 ms):\n", waits.samples);
    for (size_t i = 0; i < waits.seen.size() && i < 8; ++i) {
        // The share is of sessions seen, not of looks: 10 looks at 4 sessions make 40, and a state
        // counted 10 times is 25.0%. qMax keeps the divisor from being 0 when no session was seen.
        std::printf("    %5.1f%%  %s\n", 100.0 * waits.seen[i].second / qMax(waits.sessionsSeen, 1),
                    qPrintable(waits.seen[i].first));
    }
    std::printf("  looks with a session waiting for a lock: %d of %d", waits.samplesWithLockWaits, waits.samples);
    for (size_t i = 0; i < waits.lockWaits.size() && i < 4; ++i)
        std::printf("%s %s %d", i == 0 ? ":" : ",", qPrintable(waits.lockWaits[i].first), waits.lockWaits[i].second);
    std::printf("\n");
}

void printRun(const Result& result, int batch)
{
    const FleetRun& run = result.run;
    std::printf("\n%d station%s, %lld records in all (runs stored while sending included), batch %d:\n", run.stations,
                run.stations == 1 ? "" : "s", run.records, batch);
    std::printf("  %.0f records a second in all: %.2f s from the go until the server held every record\n",
                run.records / run.seconds, run.seconds);
    // Server time is spread over the records the stations reported: 20 s for 1,000,000 records is
    // 20.0 us a record.
    std::printf("  processor time: server %.1f s (%.1f us a record), stations %.1f s; the machine was busy %.0f%% of "
                "its processor time; load average %.2f at the go, %.2f at the end\n",
                run.serverCpu, 1e6 * run.serverCpu / double(run.records), run.stationsCpu, 100 * run.machineBusy,
                run.loadAtGo, run.loadAtEnd);
    printStores(run);
    int errors = 0;
    for (const auto& [station, report] : run.reports)
        errors += report.errors;
    std::printf("  errors the stations met while sending (each one on the error output): %d\n", errors);
    printWaits(run.waits);
    std::printf("  on the server, each station's rows equal its records, each (station, generation, record number) "
                "once: %s\n",
                result.countsRight ? "yes" : "NO");
    const TableSizes& sizes = result.sizes;
    QStringList indexes;
    for (const auto& [name, bytes] : sizes.eachIndex)
        indexes << QStringLiteral("%1 %2 MiB").arg(name).arg(bytes / kMiB, 0, 'f', 1);
    // Scales the sizes to a million rows so that runs of different sizes compare: 500,000 rows
    // give a factor of 2, and a 60 MiB table shows as 120 MiB. An empty table counts as one row,
    // which avoids dividing by 0.
    const double perMillion = 1e6 / double(qMax<qint64>(sizes.rows, 1));
    std::printf("  tolm_records on disk, %lld rows: table %.1f MiB, indexes %.1f MiB (%s), in all %.1f MiB; "
                "a million records: %.0f MiB table, %.0f MiB indexes, %.0f MiB in all\n",
                sizes.rows, sizes.table / kMiB, sizes.indexes / kMiB, qPrintable(indexes.join(QStringLiteral(", "))),
                sizes.total / kMiB, sizes.table * perMillion / kMiB, sizes.indexes * perMillion / kMiB,
                sizes.total * perMillion / kMiB);
}

void printSummary(const std::vector<Result>& results)
{
    std::printf("\nstations  records/s  server us/record  store 99th us: worst / median station  longest store us  "
                "machine busy  load at end  counts\n");
    for (const Result& result : results) {
        const FleetRun& run = result.run;
        std::vector<Latencies> each;
        double longest = 0;
        for (const auto& [station, report] : run.reports) {
            each.push_back(latenciesOf(report.stores));
            longest = std::max(longest, each.back().longest);
        }
        // Worst 99th first, as in printStores. front() needs at least one report, and a run that
        // succeeded has one for each of its stations.
        std::sort(each.begin(), each.end(), [](const auto& a, const auto& b) { return a.p99 > b.p99; });
        std::printf("%8d  %9.0f  %16.1f  %19.0f / %-14.0f  %16.0f  %11.0f%%  %11.2f  %s\n", run.stations,
                    run.records / run.seconds, 1e6 * run.serverCpu / double(run.records), each.front().p99,
                    each[each.size() / 2].p99, longest, 100 * run.machineBusy, run.loadAtEnd,
                    result.countsRight ? "right" : "WRONG");
    }
}

} // namespace

int runSiteBench(const QList<int>& stationCounts, int total, int batch)
{
    if (const QString reason = PgTestServer::unavailableReason(); !reason.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(reason));
        return 1;
    }
    // The list must not be empty, as the result of max_element is dereferenced unchecked.
    // PostgreSQL logins belong to the whole server and not to one database, so making them once
    // for the largest count serves the smaller ones too.
    const int most = *std::max_element(stationCounts.begin(), stationCounts.end());
    std::printf("machine: %d processors, load average %.2f before the server starts\n", processorCount(),
                loadAverage());
    std::printf("every station is a process of its own and the server runs beside them on these processors: with "
                "more stations than processors the run is bound by processor time, and a store's latency includes "
                "its wait for a processor\n");
    // Standard output into a pipe or file is buffered; flushing shows the heading before the long
    // work starts.
    std::fflush(stdout);
    PgTestServer server;
    if (!server.create()) {
        std::fprintf(stderr, "server: %s\n", qPrintable(server.error()));
        return 1;
    }
    if (const QString failed = makeStationLogins(server, most); !failed.isEmpty()) {
        std::fprintf(stderr, "logins: %s\n", qPrintable(failed));
        return 1;
    }
    std::vector<Result> results;
    bool allRight = true;
    for (const int count : stationCounts) {
        // Named by its station count: counts of 1, 4 and 16 give site_1, site_4 and site_16.
        const QString database = QStringLiteral("site_%1").arg(count);
        if (const QString failed = makeSiteDatabase(server, database, count); !failed.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(database), qPrintable(failed));
            return 1;
        }
        // Holds the station files of this count only. It is removed at the end of the loop's turn,
        // after runFleet has seen the stations end.
        QTemporaryDir folder;
        if (!folder.isValid()) {
            std::fprintf(stderr, "no temporary folder\n");
            return 1;
        }
        Result result;
        QString error;
        if (!runFleet(server, database, count, total, batch, folder.path(), result.run, error)) {
            std::fprintf(stderr, "%d stations: %s\n", count, qPrintable(error));
            return 1;
        }
        // The expected rows come from what the stations reported and not from `total`, because the
        // runs stored while sending add to each station's records.
        QHash<QString, qint64> expected;
        for (const auto& [station, report] : result.run.reports)
            expected.insert(station, report.records);
        const QString wrong = checkRecordCounts(server, database, expected);
        result.countsRight = wrong.isEmpty();
        // Wrong counts do not stop the bench: the sizes are still read, the result is printed as
        // wrong, and the exit status becomes 1 at the end.
        if (!result.countsRight) {
            std::fprintf(stderr, "%d stations, counts on the server: %s\n", count, qPrintable(wrong));
            allRight = false;
        }
        if (const QString failed = settle(server, database); !failed.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(database), qPrintable(failed));
            return 1;
        }
        if (!recordTableSizes(server, database, result.sizes, error)) {
            std::fprintf(stderr, "%s sizes: %s\n", qPrintable(database), qPrintable(error));
            return 1;
        }
        printRun(result, batch);
        std::fflush(stdout);
        // `result` is moved from here, so printRun has to come before.
        results.push_back(std::move(result));
    }
    printSummary(results);
    return allRight ? 0 : 1;
}

} // namespace bench
