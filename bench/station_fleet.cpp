/*
 * Starts one child process for each station, lets them all go together and measures the server and
 * the machine until the last has sent its records. Each child's output lines set flags on its
 * Station, and waitFor runs an event loop until every station has the flag in question. The order
 * is ready, go, sent, reported, ended. Readings taken just before the go are subtracted from
 * readings taken after the last "sent", so making the databases is not measured.
 */
#include "station_fleet.h"

#include "bench_measures.h"
#include "bench_site.h"
#include "central_measures.h"
#include "server_waits.h"

#include "pg_test_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace bench {

namespace {

struct Station {
    QString name;
    bool ready = false;
    bool sent = false;
    bool reported = false; // its store times have come too
    StationReport report;
    QString failure;
    // Last, so that it goes first: a process ended by its destructor still
    // tells the station so.
    std::unique_ptr<QProcess> process;
};

// Waits until `done` holds, a station fails or `limitMs` passes; false with
// `error` when it did not come to hold.
template <typename Done>
bool waitFor(std::vector<Station>& stations, Done done, int limitMs, const char* what, QString& error)
{
    // The loop lets the processes' signals arrive, and these set the flags that `done` reads. The
    // poll only looks every 10 ms, so this function may return a little after the event itself.
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done() || waited.elapsed() > limitMs)
            loop.quit();
        for (const Station& station : stations) {
            if (!station.failure.isEmpty())
                loop.quit();
        }
    });
    poll.start(10);
    loop.exec();
    // Failures are looked at before `done`, so a failed station fails the wait even if the
    // condition holds.
    for (const Station& station : stations) {
        if (!station.failure.isEmpty()) {
            error = station.name + QStringLiteral(": ") + station.failure;
            return false;
        }
    }
    // The loop also ends at the time limit, so the condition is asked once more.
    if (!done()) {
        error = QStringLiteral("stations not %1 after %2 s").arg(QLatin1String(what)).arg(limitMs / 1000);
        return false;
    }
    return true;
}

} // namespace

bool runFleet(PgTestServer& server, const QString& database, int count, int total, int batch, const QString& folder,
              FleetRun& run, QString& error)
{
    run = FleetRun();
    run.stations = count;
    QElapsedTimer clock;
    double lastSentSeconds = 0;
    // Sized once and never grown: the handlers below keep references to its elements, which a
    // reallocation would leave dangling.
    std::vector<Station> stations(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Station& station = stations[size_t(i)];
        station.name = stationName(i + 1);
        station.process = std::make_unique<QProcess>();
        QProcess* process = station.process.get();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(process, &QProcess::readyReadStandardOutput, [&, process] {
            // Takes whole lines only; the start of an unfinished line stays buffered until the
            // rest arrives.
            while (process->canReadLine()) {
                const QByteArray line = process->readLine();
                if (line == "ready\n") {
                    station.ready = true;
                } else if (readStationReportLine(line, station.report)) {
                    if (isSentLine(line)) {
                        station.sent = true;
                        // Each "sent" line overwrites the time, so what remains is that of the
                        // last station. Taking it here keeps the 10 ms poll of waitFor out of the
                        // result.
                        lastSentSeconds = clock.nsecsElapsed() / 1e9;
                    } else {
                        station.reported = true;
                    }
                } else {
                    station.failure = QStringLiteral("said %1").arg(QString::fromLocal8Bit(line.trimmed()));
                }
            }
        });
        QObject::connect(process, &QProcess::finished, [&station](int exitCode, QProcess::ExitStatus status) {
            // Ending with status 0 is still a failure if the store times have not come.
            if (status != QProcess::NormalExit || exitCode != 0 || !station.reported)
                station.failure = QStringLiteral("ended with status %1").arg(exitCode);
        });
        StationChildSetup setup;
        setup.port = server.port();
        setup.database = database;
        setup.login = stationLogin(i + 1);
        setup.station = station.name;
        // Whole division: 1,000,000 records over 3 stations give 333,333 each and 999,999 in all.
        setup.records = total / count;
        setup.batch = batch;
        setup.file = QStringLiteral("%1/%2.csv").arg(folder, station.name);
        // A station uses its seed and the next number up, so steps of 1000 keep the stations'
        // seeds apart: 1000 and 1001, then 2000 and 2001.
        setup.seed = unsigned(1000 * (i + 1));
        process->start(QCoreApplication::applicationFilePath(), stationChildArguments(setup));
    }
    // Turns a flag of Station into a condition for waitFor. The inner lambda copies `flag`, as it
    // outlives this call.
    const auto all = [&](bool Station::*flag) {
        return [&stations, flag] {
            for (const Station& station : stations) {
                if (!(station.*flag))
                    return false;
            }
            return true;
        };
    };
    // Each station makes its database before the clock starts.
    if (!waitFor(stations, all(&Station::ready), 30 * 60 * 1000, "ready", error))
        return false;

    QSqlDatabase watching = server.adminConnection(QStringLiteral("bench-waits"), database);
    if (!watching.isOpen()) {
        error = QStringLiteral("cannot watch the server's sessions");
        return false;
    }
    ServerWaits waits(watching);
    // The readings before the go; the ones after the wait are compared with them.
    const QHash<long, double> serverCpuBefore = serverCpuSeconds(server);
    qint64 busyBefore = 0, ticksBefore = 0;
    machineCpuTicks(busyBefore, ticksBefore);
    run.loadAtGo = loadAverage();
    waits.start();
    // Starts before the first go is written, so the time runs from the first station's go to the
    // last one's "sent".
    clock.start();
    for (Station& station : stations) {
        if (station.process->write("g", 1) != 1) {
            error = station.name + QStringLiteral(": no go");
            return false;
        }
    }
    // The outcome is kept and judged further down, so that the sampling stops and the closing
    // readings are taken right after the wait.
    const bool allSent = waitFor(stations, all(&Station::sent), 60 * 60 * 1000, "done", error);
    waits.stop();
    run.seconds = lastSentSeconds;
    run.serverCpu = serverCpuSince(server, serverCpuBefore);
    qint64 busyAfter = 0, ticksAfter = 0;
    // Without a tick between the two readings there is nothing to divide by, and machineBusy keeps
    // its initial value.
    if (machineCpuTicks(busyAfter, ticksAfter) && ticksAfter > ticksBefore)
        run.machineBusy = double(busyAfter - busyBefore) / double(ticksAfter - ticksBefore);
    run.loadAtEnd = loadAverage();
    run.waits = {waits.samples(), waits.samplesWithLockWaits(), waits.sessionsSeen(), waits.seen(), waits.lockWaits()};
    watching.close();
    // One failed look fails the whole run, even if every station sent its records.
    if (!waits.error().isEmpty()) {
        error = QStringLiteral("watching the server's sessions: ") + waits.error();
        return false;
    }
    if (!allSent || !waitFor(stations, all(&Station::reported), 60 * 1000, "reported", error))
        return false;
    for (Station& station : stations) {
        QProcess& process = *station.process;
        // waitForFinished is false for a process that has ended already.
        if ((process.state() != QProcess::NotRunning && !process.waitForFinished(60 * 1000))
            || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            error = station.name + QStringLiteral(": did not end well");
            return false;
        }
        // Added up only from stations that ended well. The sum includes the runs they stored while
        // sending, so it can exceed `total`.
        run.records += station.report.records;
        run.stationsCpu += station.report.cpuSeconds;
        run.reports.push_back({station.name, station.report});
    }
    return true;
}

} // namespace bench
