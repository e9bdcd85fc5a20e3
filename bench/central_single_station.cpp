// Backfill of one station's whole database to a central PostgreSQL server
// started for the run, set up as an administrator sets up a site: records a
// second with the server checking each row's chain and, for comparison,
// with that check turned off, each with the processor time the server and
// the station used; the station's memory while it sends; and what
// storing a record costs meanwhile (the hand-over's part that shares the
// file with the replicator).

#include "central_single_station.h"

#include "bench_measures.h"
#include "central_measures.h"
#include "record_generator.h"

#include "pg_test_server.h"
#include "records/central/central_replicator.h"
#include "records/record_database.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

qint64 residentKiB()
{
    return bench::ownStatusKiB("VmRSS:");
}

struct Backfill {
    double seconds = 0;
    // Processor seconds while it ran, and the machine's load at its end:
    // on a machine shared with other work the wall clock says little alone.
    double serverCpu = 0;
    double busiestServerProcess = 0; // the station's connection, as a rule
    double stationCpu = 0;
    double load = 0;
    qint64 sent = 0;
    qint64 rows = -1;
    qint64 serverTempBytes = 0;
    qint64 highestKiB = 0;
    std::vector<double> busyStores;
};

} // namespace

namespace bench {

int runSingleStation(int count, int batch)
{
    if (const QString reason = PgTestServer::unavailableReason(); !reason.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(reason));
        return 1;
    }
    PgTestServer server;
    if (!server.create() || !server.createDatabase(QStringLiteral("checked"))
        || !server.createDatabase(QStringLiteral("unchecked"))) {
        std::fprintf(stderr, "server: %s\n", qPrintable(server.error()));
        return 1;
    }
    {
        // The same tables without the server's chain check, to see its cost.
        QSqlDatabase admin = server.adminConnection(QStringLiteral("bench-admin"), QStringLiteral("unchecked"));
        QSqlQuery query(admin);
        if (!query.exec(QStringLiteral("DROP TRIGGER tolm_records_chain ON tolm_records"))) {
            std::fprintf(stderr, "server: %s\n", qPrintable(query.lastError().text()));
            return 1;
        }
        admin.close();
    }

    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/tolm_log.csv");
    if (!bench::generateRecordFile(path, count))
        return 1;
    // The station's chain, as the program starts one for an older database.
    records::RecordLines lines;
    records::RecordDatabase database(path);
    if (!database.load(lines).ok || !database.attachChain(lines).ok)
        return 1;
    database.setSyncEnabled(false);
    std::printf("database: %d records, %lld bytes\n", count, QFile(path).size());

    // A run's store, timed; in microseconds.
    std::mt19937 random(7);
    const auto timedStore = [&] {
        const records::RecordFields fields = bench::realisticRecord(random, int(lines.count()) + 1);
        QElapsedTimer timer;
        timer.start();
        database.storeRecord(lines, fields);
        return timer.nsecsElapsed() / 1e3;
    };
    std::vector<double> quiet;
    for (int i = 0; i < 200; ++i)
        quiet.push_back(timedStore());

    // Sends the whole database to `databaseName` while a run ends every
    // 20 ms, until the server holds every record.
    const auto backfill = [&](const QString& databaseName) {
        records::central::CentralSettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = server.port();
        settings.databaseName = databaseName;
        settings.userName = PgTestServer::stationUser();
        settings.stationName = QStringLiteral("bench");
        settings.tlsMode = records::central::TlsMode::Disable;

        Backfill result;
        result.highestKiB = residentKiB();
        const qint64 startRecords = lines.count();
        const QHash<long, double> serverCpuBefore = bench::serverCpuSeconds(server);
        const double stationCpuBefore = bench::ownCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        records::central::ReplicationTuning tuning;
        tuning.batchSize = batch;
        auto replicator = std::make_unique<records::central::CentralReplicator>(
            settings, PgTestServer::stationPassword(), path, tuning);
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] { result.highestKiB = qMax(result.highestKiB, residentKiB()); });
        sampler.start(50);
        bool backfilled = false;
        QTimer runs;
        QObject::connect(&runs, &QTimer::timeout, [&] {
            result.busyStores.push_back(timedStore());
            replicator->recordStored();
        });
        runs.start(20);
        qint64 lastReport = 0;
        QEventLoop loop;
        QObject::connect(replicator.get(), &records::central::CentralReplicator::statusChanged,
                         [&](const records::central::ReplicationStatus& status) {
                             if (!status.lastError.isEmpty())
                                 std::fprintf(stderr, "error: %s\n", qPrintable(status.lastError));
                             if (status.onServer - lastReport >= 200000) {
                                 lastReport = status.onServer;
                                 std::printf("  %lld records sent, %.1f s, resident %lld KiB\n", status.onServer,
                                             clock.elapsed() / 1000.0, residentKiB());
                             }
                             if (status.onServer >= startRecords && !backfilled) {
                                 backfilled = true;
                                 runs.stop();
                                 replicator->recordStored();
                             }
                             if (backfilled && status.onServer == lines.count() && status.waiting == 0)
                                 loop.quit();
                         });
        loop.exec();
        result.seconds = clock.elapsed() / 1000.0;
        for (const auto& [process, seconds] : bench::serverCpuSeconds(server).asKeyValueRange()) {
            const double used = seconds - serverCpuBefore.value(process);
            result.serverCpu += used;
            result.busiestServerProcess = qMax(result.busiestServerProcess, used);
        }
        result.stationCpu = bench::ownCpuSeconds() - stationCpuBefore;
        result.load = bench::loadAverage();
        result.sent = lines.count();
        // Its connection closed, the server has counted all the station did.
        replicator.reset();

        QSqlDatabase check = server.adminConnection(QStringLiteral("bench-check-") + databaseName, databaseName);
        QSqlQuery query(check);
        if (query.exec(QStringLiteral("SELECT count(*) FROM tolm_records")) && query.next())
            result.rows = query.value(0).toLongLong();
        // What the server wrote aside because a batch did not fit its memory.
        if (query.exec(QStringLiteral("SELECT temp_bytes FROM pg_stat_database WHERE datname = current_database()"))
            && query.next())
            result.serverTempBytes = query.value(0).toLongLong();
        check.close();
        return result;
    };

    const qint64 before = residentKiB();
    // Each backfill starts on a quiet server: the last one's rows on disk
    // and looked over, so that its after-work does not fall on the next.
    const auto settle = [&](const QString& databaseName) {
        QSqlDatabase admin = server.adminConnection(QStringLiteral("bench-settle"), databaseName);
        QSqlQuery query(admin);
        query.exec(QStringLiteral("VACUUM ANALYZE tolm_records"));
        query.exec(QStringLiteral("CHECKPOINT"));
        admin.close();
    };
    const Backfill unchecked = backfill(QStringLiteral("unchecked"));
    settle(QStringLiteral("unchecked"));
    const Backfill checked = backfill(QStringLiteral("checked"));

    const auto report = [&](const char* label, const Backfill& run) {
        std::printf("%s: sent %lld records in %.2f s: %.0f records a second (batch %d); rows on server %lld\n", label,
                    run.sent, run.seconds, run.sent / run.seconds, batch, run.rows);
        std::printf("  processor time: server %.1f s, its busiest process %.1f s (%.0f records a second of it), "
                    "station %.1f s; load average %.2f at the end; server's temporary files %lld bytes\n",
                    run.serverCpu, run.busiestServerProcess, run.sent / qMax(run.busiestServerProcess, 0.001), run.stationCpu,
                    run.load, run.serverTempBytes);
    };
    report("with the server's chain check", checked);
    report("without it", unchecked);
    std::printf("storing a record, without the disk sync: %s before; %s during the checked backfill\n",
                qPrintable(bench::summary(quiet)), qPrintable(bench::summary(checked.busyStores)));
    std::printf("resident memory: %lld KiB before, %lld KiB at most while sending (+%lld KiB)\n", before,
                checked.highestKiB, checked.highestKiB - before);
    return checked.rows == checked.sent && unchecked.rows == unchecked.sent ? 0 : 1;
}

} // namespace bench
