// Measures what one discovery trial costs beyond the waits it is told to
// make, against a silent machine on the emulator's pseudo-terminal through
// the serial-port bridge driver: open, reset, line settings, time-outs, RTS,
// DTR, "~\r", a 1000 ms wait that keeps events flowing, one read of up to
// 1000 bytes with an 800 ms time-out, close. Everything above 1800 ms is the
// program's own overhead. On a computer busy with other work the wall-clock
// figure picks up scheduling delays, so the median is judged against the
// budget, and the processor time the trial used outside the 1000 ms wait
// (whose event loop polls once a millisecond) is shown beside it.
//
// Beside it stands the same overhead measured without any real waiting:
// the program's own discovery over silent devices of the in-process
// emulator with a fake clock, where all real time spent is overhead.

#include "fake_clock_discovery.h"

#include "platform/clock.h"
#include "platform/serial_port_driver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#if defined(__linux__)
#include <sys/vfs.h>
#endif

namespace {

constexpr quint32 WaitMs = 1000;
constexpr quint32 ReadTimeoutMs = 800;
constexpr double BudgetMs = 5.0;
constexpr int FakeClockRounds = 21;

struct Trial {
    double cpuMs = 0;
    double setupMs = 0;
    double waitMs = 0;
    double readMs = 0;
    double closeMs = 0;
    double totalMs() const { return setupMs + waitMs + readMs + closeMs; }
    double overheadMs() const { return totalMs() - WaitMs - ReadTimeoutMs; }
};

// The waiting primitive of discovery: tick-count deadline, events, 1 ms sleeps.
void longDelay(platform::Clock& clock, quint32 delayMs)
{
    const quint32 deadline = clock.tickCount() + delayMs;
    while (clock.tickCount() < deadline) {
        QCoreApplication::processEvents();
        clock.sleepMs(1);
    }
}

double cpuNowMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double lapMs(QElapsedTimer& timer)
{
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    return ms;
}

// Qt's serial port takes a lock file in /var/lock for every open and flushes
// it to the disk; on most systems that folder is in memory, but where it is
// not, each open and close waits for the disk.
void noteLockFolder()
{
#if defined(__linux__)
    constexpr long TmpfsMagic = 0x01021994;
    struct statfs folder {};
    if (statfs("/var/lock", &folder) == 0 && static_cast<long>(folder.f_type) != TmpfsMagic)
        std::printf("note: /var/lock is not in memory here; the serial port's lock file is flushed to the disk on "
                    "every open and close, which counts in the figures below\n");
#endif
}

Trial runTrial(platform::BridgeDriver& driver, platform::Clock& clock, const char* serial, bool& ok)
{
    Trial trial;
    const double cpuStart = cpuNowMs();
    QElapsedTimer timer;
    timer.start();
    ok = driver.openBySerialNumber(serial) == platform::FtOk;
    driver.resetDevice();
    driver.setBaudRate(9600);
    driver.setDataCharacteristics(8, 2, 0);
    driver.setTimeouts(ReadTimeoutMs, ReadTimeoutMs);
    driver.setRts();
    driver.setDtr();
    quint32 written = 0;
    driver.write("~\r", 2, written);
    trial.setupMs = lapMs(timer);
    const double cpuBeforeWait = cpuNowMs();
    longDelay(clock, WaitMs);
    trial.waitMs = lapMs(timer);
    const double cpuOfWait = cpuNowMs() - cpuBeforeWait;
    char buffer[1000];
    quint32 received = 0;
    driver.read(buffer, sizeof buffer, received);
    trial.readMs = lapMs(timer);
    driver.close();
    trial.closeMs = lapMs(timer);
    trial.cpuMs = cpuNowMs() - cpuStart - cpuOfWait;
    ok = ok && written == 2 && received == 0;
    return trial;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int devices = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    QProcess emulator;
    emulator.start(QStringLiteral(TOLM_MACHINE_EMULATOR_PATH), {QStringLiteral("--silent")});
    if (!emulator.waitForStarted(5000)) {
        std::fprintf(stderr, "cannot start the machine emulator\n");
        return 2;
    }
    while (!emulator.canReadLine()) {
        if (!emulator.waitForReadyRead(5000)) {
            std::fprintf(stderr, "the machine emulator gave no device path\n");
            return 2;
        }
    }
    const QString path = QString::fromLocal8Bit(emulator.readLine().trimmed());

    noteLockFolder();
    platform::SerialPortDriver driver({{path, "BENCH"}});
    platform::SystemClock clock;
    std::printf("silent machine on %s, %d trial(s), %u ms wait + %u ms read time-out each\n", qPrintable(path),
                devices, WaitMs, ReadTimeoutMs);
    std::printf("%6s %9s %9s %9s %9s %11s %9s\n", "trial", "setup", "wait", "read", "close", "overhead", "cpu");

    std::vector<double> overheads;
    std::vector<double> cpuTimes;
    bool allOk = true;
    for (int i = 0; i < devices; ++i) {
        bool ok = false;
        const Trial trial = runTrial(driver, clock, "BENCH", ok);
        allOk = allOk && ok;
        overheads.push_back(trial.overheadMs());
        cpuTimes.push_back(trial.cpuMs);
        std::printf("%6d %9.3f %9.3f %9.3f %9.3f %11.3f %9.3f%s\n", i + 1, trial.setupMs, trial.waitMs, trial.readMs,
                    trial.closeMs, trial.overheadMs(), trial.cpuMs, ok ? "" : "  (exchange failed)");
    }
    emulator.terminate();
    emulator.waitForFinished(3000);

    double sum = 0;
    for (const double overhead : overheads)
        sum += overhead;
    const double mean = sum / double(overheads.size());
    const double middle = median(overheads);
    const double best = *std::min_element(overheads.begin(), overheads.end());
    const double worst = *std::max_element(overheads.begin(), overheads.end());
    std::printf("overhead per device: median %.3f ms, mean %.3f ms, best %.3f ms, worst %.3f ms (budget %.1f ms)\n",
                middle, mean, best, worst, BudgetMs);
    std::printf("processor time per device outside the wait: median %.3f ms\n", median(cpuTimes));

    const FakeClockFigures fake = measureFakeClockDiscovery(devices, FakeClockRounds);
    std::printf("\nfake clock, in-process emulator, %d silent device(s), %d round(s): %.0f ms of virtual waits "
                "per device\n",
                devices, FakeClockRounds, fake.virtualMsPerDevice);
    std::printf("overhead per device: median %.3f ms, best %.3f ms, worst %.3f ms (budget %.1f ms)\n",
                fake.realMsPerDevice, fake.bestMsPerDevice, fake.worstMsPerDevice, BudgetMs);
    std::printf("of which the fake clock's own bookkeeping %.3f ms, leaving %.3f ms to the program\n",
                fake.clockMsPerDevice, std::max(0.0, fake.realMsPerDevice - fake.clockMsPerDevice));

    std::printf("\nsummary, overhead per device beyond the waits: pseudo-terminal %.3f ms, fake clock %.3f ms "
                "(budget %.1f ms each)\n",
                middle, fake.realMsPerDevice, BudgetMs);
    if (!allOk || !fake.allSilent || fake.virtualMsPerDevice != WaitMs + ReadTimeoutMs) {
        std::printf("FAILED: an exchange did not go as expected\n");
        return 1;
    }
    if (middle >= BudgetMs || fake.realMsPerDevice >= BudgetMs) {
        std::printf("FAILED: over budget\n");
        return 1;
    }
    return 0;
}
