/*
 * Acts as one station in a process of its own, talking to the bench through its standard streams.
 * runStationChild parses its arguments, makes and loads a record file, says it is ready and blocks
 * until the go. It then runs an event loop in which a timer stores records while the replicator
 * sends, and status reports decide when to stop. The bench uses the other two functions: one
 * builds the child's command line, the other parses the report it prints.
 */
#include "station_child.h"

#include "bench_measures.h"
#include "record_generator.h"

#include "pg_test_server.h"
#include "records/central/central_replicator.h"
#include "records/record_database.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <random>

#include <unistd.h>

namespace bench {

// The order must match parseSetup, which reads by position. The option comes first here and is
// gone by the time parseSetup counts its 8 arguments.
QStringList stationChildArguments(const StationChildSetup& setup)
{
    return {QString::fromLatin1(kStationChildOption),
            QString::number(setup.port),
            setup.database,
            setup.login,
            setup.station,
            QString::number(setup.records),
            QString::number(setup.batch),
            setup.file,
            QString::number(setup.seed)};
}

namespace {

bool parseSetup(const QStringList& arguments, StationChildSetup& setup)
{
    if (arguments.size() != 8)
        return false;
    bool portOk = false, recordsOk = false, batchOk = false, seedOk = false;
    setup.port = arguments[0].toInt(&portOk);
    setup.database = arguments[1];
    setup.login = arguments[2];
    setup.station = arguments[3];
    setup.records = arguments[4].toInt(&recordsOk);
    setup.batch = arguments[5].toInt(&batchOk);
    setup.file = arguments[6];
    setup.seed = arguments[7].toUInt(&seedOk);
    // A number that does not parse is refused, as is a record count or batch of zero or less. The
    // texts are taken as they are, even when empty.
    return portOk && recordsOk && batchOk && seedOk && setup.records > 0 && setup.batch > 0;
}

} // namespace

int runStationChild(const QStringList& arguments)
{
    StationChildSetup setup;
    if (!parseSetup(arguments, setup)) {
        std::fprintf(stderr, "station child: bad arguments %s\n", qPrintable(arguments.join(QLatin1Char(' '))));
        return 2;
    }
    // Keeps the bytes alive for `station`, which points into them until the function returns.
    const QByteArray stationName = setup.station.toLocal8Bit();
    const char* station = stationName.constData();
    if (!generateRecordFile(setup.file, setup.records, setup.seed)) {
        std::fprintf(stderr, "%s: cannot write %s\n", station, qPrintable(setup.file));
        return 1;
    }
    // The station's chain, as the program starts one for an older database.
    records::RecordLines lines;
    records::RecordDatabase database(setup.file);
    if (const records::FileResult loaded = database.load(lines); !loaded.ok) {
        std::fprintf(stderr, "%s: cannot load its database\n", station);
        return 1;
    }
    if (const records::FileResult chained = database.attachChain(lines); !chained.ok) {
        std::fprintf(stderr, "%s: cannot start its chain\n", station);
        return 1;
    }
    database.setSyncEnabled(false);

    std::printf("ready\n");
    // Into a pipe, standard output is buffered. Without the flush the bench would wait for "ready"
    // while this process waits for the go.
    std::fflush(stdout);
    char go = 0;
    // Blocks until the bench writes. If the bench closes the pipe or ends, read returns 0 and the
    // station ends too.
    if (::read(STDIN_FILENO, &go, 1) != 1) {
        std::fprintf(stderr, "%s: no go from the bench\n", station);
        return 1;
    }

    records::central::CentralSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = setup.port;
    settings.databaseName = setup.database;
    settings.userName = setup.login;
    settings.stationName = setup.station;
    settings.tlsMode = records::central::TlsMode::Disable;
    records::central::ReplicationTuning tuning;
    tuning.batchSize = setup.batch;

    StationReport report;
    const double cpuBefore = ownCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    // Fixed before any run is stored, as the goal for the records that were there at the start;
    // lines.count() is read afresh later.
    const qint64 startRecords = lines.count();
    auto replicator = std::make_unique<records::central::CentralReplicator>(
        settings, PgTestServer::stationPassword(), setup.file, tuning);

    // A run's store every 20 ms while the database is sent, timed.
    std::mt19937 random(setup.seed + 1);
    QTimer runs;
    QObject::connect(&runs, &QTimer::timeout, [&] {
        const records::RecordFields fields = realisticRecord(random, int(lines.count()) + 1);
        QElapsedTimer timer;
        // Times storeRecord alone: making the record comes before it and telling the replicator
        // after. Nanoseconds become microseconds, so 250,000 ns is kept as 250.0.
        timer.start();
        const records::StoreResult stored = database.storeRecord(lines, fields);
        report.stores.push_back(timer.nsecsElapsed() / 1e3);
        if (!stored.ok) {
            std::fprintf(stderr, "%s: a store failed\n", station);
            ++report.errors;
        }
        replicator->recordStored();
    });
    runs.start(20);

    bool backfilled = false;
    bool failed = false;
    QString lastError;
    QEventLoop loop;
    QObject::connect(replicator.get(), &records::central::CentralReplicator::statusChanged,
                     [&](const records::central::ReplicationStatus& status) {
                         // Counts an error when its text changes, not on each status. A status
                         // without an error clears lastError, so the same text after a recovery
                         // counts again: A, A, none, A makes two.
                         if (!status.lastError.isEmpty() && status.lastError != lastError) {
                             std::fprintf(stderr, "%s: %s\n", station, qPrintable(status.lastError));
                             ++report.errors;
                         }
                         lastError = status.lastError;
                         if (status.blocked) {
                             failed = true;
                             loop.quit();
                         }
                         // Happens once, when the starting records are on the server. Stopping the
                         // runs makes lines.count() stand still, so that the server can catch up
                         // with it. With 1,000 records at the start and 40 runs, the runs stop at
                         // 1,000 or more and the loop ends at 1,040.
                         if (status.onServer >= startRecords && !backfilled) {
                             backfilled = true;
                             runs.stop();
                             replicator->recordStored();
                         }
                         if (backfilled && status.onServer == lines.count() && status.waiting == 0)
                             loop.quit();
                     });
    loop.exec();
    if (failed) {
        std::fprintf(stderr, "%s: replication is blocked\n", station);
        return 1;
    }
    report.sendingSeconds = clock.elapsed() / 1000.0;
    report.cpuSeconds = ownCpuSeconds() - cpuBefore;
    report.records = lines.count();
    std::printf("sent %lld %.3f %.3f %d\n", report.records, report.sendingSeconds, report.cpuSeconds, report.errors);
    QByteArray stores = "stores";
    for (const double micro : report.stores)
        stores += ' ' + QByteArray::number(micro, 'f', 1);
    std::printf("%s\n", stores.constData());
    std::fflush(stdout);
    // Ends the replicator while the loop and lastError, which its status handler refers to, still
    // exist. Locals are destroyed in reverse order, so at the return those would go first.
    replicator.reset();
    return 0;
}

// Accepts one line at a time and fills only the fields that line carries, so the same report is
// passed for both lines. "sent 1040 2.500 0.800 0" sets four fields; "stores" with nothing after
// it is valid and leaves the list empty. After false, the report may be partly filled.
bool readStationReportLine(const QByteArray& line, StationReport& report)
{
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.value(0) == "sent" && words.size() == 5) {
        bool ok[4] = {};
        report.records = words[1].toLongLong(&ok[0]);
        report.sendingSeconds = words[2].toDouble(&ok[1]);
        report.cpuSeconds = words[3].toDouble(&ok[2]);
        report.errors = words[4].toInt(&ok[3]);
        return ok[0] && ok[1] && ok[2] && ok[3];
    }
    if (words.value(0) == "stores") {
        report.stores.clear();
        for (qsizetype i = 1; i < words.size(); ++i) {
            bool ok = false;
            report.stores.push_back(words[i].toDouble(&ok));
            if (!ok)
                return false;
        }
        return true;
    }
    return false;
}

} // namespace bench
