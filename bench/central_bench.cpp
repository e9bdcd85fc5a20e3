// Backfill of a station's whole database to a central PostgreSQL server
// started for the run: records a second, the station's memory while it
// sends, and what storing a record costs meanwhile (the hand-over's part
// that shares the file with the replicator). Run by hand:
// central_bench [records] [batch size].

#include "bench_measures.h"
#include "record_generator.h"

#include "pg_test_server.h"
#include "records/central/central_replicator.h"
#include "records/record_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

qint64 residentKiB()
{
    return bench::ownStatusKiB("VmRSS:");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int batch = argc > 2 ? std::atoi(argv[2]) : records::central::ReplicationTuning().batchSize;

    if (const QString reason = PgTestServer::unavailableReason(); !reason.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(reason));
        return 1;
    }
    PgTestServer server;
    if (!server.create() || !server.createDatabase(QStringLiteral("bench"))) {
        std::fprintf(stderr, "server: %s\n", qPrintable(server.error()));
        return 1;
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
    int stored = 0;
    const auto timedStore = [&] {
        const records::RecordFields fields = bench::realisticRecord(random, count + stored + 1);
        QElapsedTimer timer;
        timer.start();
        const bool ok = database.storeRecord(lines, fields).ok;
        const double micro = timer.nsecsElapsed() / 1e3;
        if (ok)
            ++stored;
        return micro;
    };
    const auto summary = [](std::vector<double> micro) {
        std::sort(micro.begin(), micro.end());
        return QStringLiteral("median %1 us, 99th %2 us, longest %3 us (%4 stores)")
            .arg(micro[micro.size() / 2], 0, 'f', 1)
            .arg(micro[micro.size() * 99 / 100], 0, 'f', 1)
            .arg(micro.back(), 0, 'f', 1)
            .arg(micro.size());
    };
    std::vector<double> quiet;
    for (int i = 0; i < 200; ++i)
        quiet.push_back(timedStore());

    records::central::CentralSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = server.port();
    settings.databaseName = QStringLiteral("bench");
    settings.userName = PgTestServer::stationUser();
    settings.stationName = QStringLiteral("bench");
    settings.tlsMode = records::central::TlsMode::Disable;

    const qint64 before = residentKiB();
    qint64 highest = before;
    QElapsedTimer clock;
    clock.start();
    records::central::ReplicationTuning tuning;
    tuning.batchSize = batch;
    records::central::CentralReplicator replicator(settings, PgTestServer::stationPassword(), path, tuning);

    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { highest = qMax(highest, residentKiB()); });
    sampler.start(50);
    // A run ends every 20 ms while the backfill goes on.
    std::vector<double> busy;
    bool backfilled = false;
    QTimer runs;
    QObject::connect(&runs, &QTimer::timeout, [&] {
        busy.push_back(timedStore());
        replicator.recordStored();
    });
    runs.start(20);
    qint64 lastReport = 0;
    QObject::connect(&replicator, &records::central::CentralReplicator::statusChanged,
                     [&](const records::central::ReplicationStatus& status) {
                         if (!status.lastError.isEmpty())
                             std::fprintf(stderr, "error: %s\n", qPrintable(status.lastError));
                         if (status.onServer - lastReport >= 100000) {
                             lastReport = status.onServer;
                             std::printf("  %lld records sent, %.1f s, resident %lld KiB\n", status.onServer,
                                         clock.elapsed() / 1000.0, residentKiB());
                         }
                         if (status.onServer >= count && !backfilled) {
                             backfilled = true;
                             runs.stop();
                             replicator.recordStored();
                         }
                         if (backfilled && status.onServer == count + stored && status.waiting == 0)
                             application.quit();
                     });
    application.exec();
    const double seconds = clock.elapsed() / 1000.0;

    QSqlDatabase check = server.adminConnection(QStringLiteral("bench-check"), QStringLiteral("bench"));
    qint64 rows = -1;
    if (check.open()) {
        QSqlQuery query(check);
        if (query.exec(QStringLiteral("SELECT count(*) FROM tolm_records")) && query.next())
            rows = query.value(0).toLongLong();
    }
    std::printf("sent %d records in %.2f s: %.0f records a second (batch %d); rows on server %lld\n",
                count + stored, seconds, (count + stored) / seconds, batch, rows);
    std::printf("storing a record, without the disk sync: %s before; %s during the backfill\n",
                qPrintable(summary(quiet)), qPrintable(summary(busy)));
    std::printf("resident memory: %lld KiB before, %lld KiB at most while sending (+%lld KiB)\n", before, highest,
                highest - before);
    return rows == count + stored ? 0 : 1;
}
