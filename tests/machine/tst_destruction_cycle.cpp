/*
 * Runs whole destruction cycles and remote checks through the real link class, with a scripted
 * bridge below it and a recording observer above. A test scripts when reply bytes arrive, starts
 * the cycle, then compares the outcome, the bridge's call log and the observer's events. Link,
 * bridge and cycle share one fake clock, so a wait of 41 seconds costs almost no real time. The
 * machine must be scripted before the cycle starts, because the call returns only when the cycle
 * is over. A separate test covers the whole-second date difference.
 */
#include "machine/d2xx_ansi_unit.h"
#include "machine/destruction_cycle.h"

#include "describe_outcome.h"
#include "fakes/fake_clock.h"
#include "fakes/scripted_bridge.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

using machine::DestroyOutcome;
using machine::DestroyRequest;
using Kind = platform::MessageBoxes::Kind;

namespace {

const QString UsbError = QStringLiteral("usb interface error");
const QString NotReady = QStringLiteral(
    "warning box: Erase and Crunch Machine is not ready.\r\n\r\nIt may be waiting for an operator \r\nor it may not be "
    "in Remote mode.");

// Records what the windows would show, one line per call; progress steps are
// kept apart so that long runs stay readable.
class RecordingObserver final : public machine::DestructionObserver {
public:
    void showDestroyWindow() override { events.append("show"); }
    void progressStep(int StepCount, int barPosition) override { steps.append({StepCount, barPosition}); }
    void hideDestroyWindow() override { events.append("hide"); }
    void outcomeKnown(const DestroyOutcome& outcome) override { events.append("outcome: " + outcome.result); }
    void closeDestroyWindow() override { events.append("close"); }
    // The prefix puts the kind of box into the event text, so comparing the list checks kind,
    // wording and order together.
    void showBox(Kind kind, const QString& text) override
    {
        events.append((kind == Kind::Error ? "error box: " : kind == Kind::Warning ? "warning box: " : "box: ") + text);
    }
    void ShowUsbInterfaceError() override { events.append(UsbError); }

    QStringList events;
    QList<std::pair<int, int>> steps;
};

// The order of the members matters: they are constructed from top to bottom, and the bridge, link
// and cycle take references to members above them.
struct Run {
    FakeClock clock;
    ScriptedBridge bridge{clock};
    machine::D2XXAnsiUnit link{bridge, clock};
    RecordingObserver observer;
    machine::DestructionCycle cycle{link, clock, observer};

    // Adds the device on the first call and returns that same one afterwards, so a test can call
    // this repeatedly to script a single machine.
    ScriptedBridge::Device& machine() { return bridge.devices.isEmpty() ? bridge.addDevice("FT42") : bridge.devices[0]; }
    // Calling machine() first makes sure that there is a device to open even when the test
    // scripted nothing, as for a silent machine.
    DestroyOutcome destroy(char type, qint32 destroyTime, int mode = 1)
    {
        machine();
        return cycle.MachineStartDestroy(DestroyRequest{"FT42", type, destroyTime, mode});
    }
};

const QByteArray ResultLine = "@,0,350,8500,1234\r\n";

} // namespace

class TestDestructionCycle : public QObject {
    Q_OBJECT

private slots:
    void resultLineIsCollected_data();
    void resultLineIsCollected();
    void exchangeOrder();
    void silentMachineTimesOutAtStep41();
    void progressBarStaysFullUntilTheLimit();
    void vanishedBridgeStillPacesTheWait();
    void lineFeedInThePassThatExceedsTheLimit_data();
    void lineFeedInThePassThatExceedsTheLimit();
    void startCommand_data();
    void startCommand();
    void unknownTypeSendsNothingAndTimesOut();
    void faultShowsBoxesAfterHidingTheWindow();
    void openFailure();
    void checkRemote_data();
    void checkRemote();
    void checkRemoteOpenFailure();
    void dateTimeDifference_data();
    void dateTimeDifference();
};

void TestDestructionCycle::resultLineIsCollected_data()
{
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<int>("minimumSteps");

    QTest::newRow("one read") << QList<int>{5000} << QByteArrayList{ResultLine} << 5;
    // One step falls on each full second, so a line completed at 6200 ms is expected after 6
    // steps.
    QTest::newRow("line split across reads")
        << QList<int>{5000, 6200} << QByteArrayList{ResultLine.left(7), ResultLine.mid(7)} << 6;
    // Line feeds and commas ahead of the "@" must neither end the wait nor count as fields. The
    // last status byte is a comma directly before the line, so stray bytes can even touch it.
    QTest::newRow("status bytes with commas and line feeds first")
        << QList<int>{1000, 2500, 9000} << QByteArrayList{"READY,1,\r\n", "2,3\n,", ResultLine} << 9;
    QTest::newRow("status bytes in the same read as the line")
        << QList<int>{4000} << QByteArrayList{"BUSY,\r\n" + ResultLine} << 4;
    // The carriage return does not complete the line; the wait goes on for four more seconds until
    // the line feed is in.
    QTest::newRow("line feed arrives alone")
        << QList<int>{3000, 7000} << QByteArrayList{"@,0,350,8500,1234\r", "\n"} << 7;
}

void TestDestructionCycle::resultLineIsCollected()
{
    QFETCH(QList<int>, times);
    QFETCH(QByteArrayList, chunks);
    QFETCH(int, minimumSteps);

    Run run;
    for (qsizetype i = 0; i < chunks.size(); ++i)
        run.machine().chunks.append({quint32(times[i]), chunks[i]});

    // Destroy time 20 allows 30 steps, well past the latest arrival at 9000 ms, so no row here can
    // time out.
    const DestroyOutcome outcome = run.destroy('D', 20);

    QCOMPARE(describeOutcome(outcome), expectedOutcome("Degaussed", "350", "8500", "1234"));
    // The wait went on until the line itself was in.
    QCOMPARE(run.observer.steps.size(), minimumSteps);
    QCOMPARE(run.observer.events, (QStringList{"show", "hide", "outcome: Degaussed", "close"}));
}

void TestDestructionCycle::exchangeOrder()
{
    Run run;
    // With 500 ms read time-outs the first two reads end empty at 500 and 1000 ms and the third
    // gets the line at 1200, hence three reads in the log.
    run.machine().chunks = {{1200, ResultLine}};

    run.destroy('D', 20);

    // The line is fully set up before the command is written, and the bridge is closed once the
    // result is in.
    QCOMPARE(run.bridge.calls, (QStringList{"open FT42", "reset", "baud 9600", "data 8 2 0", "rts", "dtr",
                                            "timeouts 500 500", "write #\r", "read 1000", "read 1000", "read 1000",
                                            "close"}));
    QVERIFY(!run.bridge.isOpen());
}

void TestDestructionCycle::silentMachineTimesOutAtStep41()
{
    Run run;
    QList<std::pair<int, int>> stepsWhenTimerFired;
    // value(0) gives {0, 0} while no step is recorded, so a timer handled before the first step
    // would show up as a different pair.
    QTimer::singleShot(0, [&] { stepsWhenTimerFired.append(run.observer.steps.value(0)); });
    QElapsedTimer realTime;
    realTime.start();
    const quint32 startTick = run.clock.tickCount();

    const DestroyOutcome outcome = run.destroy('D', 30);

    QCOMPARE(describeOutcome(outcome), expectedOutcome("FAILED Timed Out Waiting", "0", "0", "(unchanged)", true));
    // The limit is the destroy time plus 10, and the wait ends at the first step above it: 30 + 10
    // = 40, so step 41.
    QCOMPARE(run.observer.steps.size(), 41);
    QCOMPARE(run.observer.steps.last(), std::make_pair(41, 41));
    // Unlike a cycle that gets its line, a time-out reports no "hide"; the window goes away with
    // the final "close".
    QCOMPARE(run.observer.events, (QStringList{"show", "outcome: FAILED Timed Out Waiting", UsbError, "close"}));
    QCOMPARE(run.clock.tickCount() - startTick, 41000u);
    QCOMPARE(run.bridge.calls.last(), QStringLiteral("close"));
    // Events are handled at the steps of the wait, not only after it.
    QCOMPARE(stepsWhenTimerFired, (QList<std::pair<int, int>>{{1, 1}}));
    // The 41 seconds pass on the fake clock only; a wait on real time would break this bound.
    QVERIFY(realTime.elapsed() < 5000);
}

// When reads fail instantly, the read time-out no longer slows the loop, so the cycle has to let
// time pass by itself. The bound on reads is 2 * 41 + 1 = 83.
void TestDestructionCycle::vanishedBridgeStillPacesTheWait()
{
    Run run;
    // Reads from a pulled cable fail at once without taking any time.
    run.machine().readStatus = platform::FtIoError;
    const quint32 startTick = run.clock.tickCount();

    const DestroyOutcome outcome = run.destroy('D', 30);

    QCOMPARE(describeOutcome(outcome), expectedOutcome("FAILED Timed Out Waiting", "0", "0", "(unchanged)", true));
    QCOMPARE(run.observer.steps.size(), 41);
    QCOMPARE(run.clock.tickCount() - startTick, 41000u);
    // Two paced reads a second, not a spin.
    QVERIFY(run.bridge.calls.count(QStringLiteral("read 1000")) <= 2 * 41 + 1);
}

void TestDestructionCycle::progressBarStaysFullUntilTheLimit()
{
    Run run;

    // Destroy time 75 gives a limit of 85 and so 86 steps, more than the bar's 80 positions.
    const DestroyOutcome outcome = run.destroy('C', 75);

    QVERIFY(outcome.LinkFailed);
    QCOMPARE(run.observer.steps.size(), 86);
    QCOMPARE(run.observer.steps[79], std::make_pair(80, 80));
    // Step count and bar position part here: the count goes on to 86 while the bar stays at 80.
    QCOMPARE(run.observer.steps[80], std::make_pair(81, 80));
    QCOMPARE(run.observer.steps.last(), std::make_pair(86, 80));
}

void TestDestructionCycle::lineFeedInThePassThatExceedsTheLimit_data()
{
    QTest::addColumn<int>("arrivesAfterMs");
    QTest::addColumn<QString>("result");

    // Steps fall at whole seconds; with destroy time 30 the 41st exceeds the limit.
    QTest::newRow("with the 40th step") << 40000 << "Degaussed";
    QTest::newRow("between steps 40 and 41") << 40500 << "Degaussed";
    // The line arrives at the very moment the limit is exceeded, and the time-out wins: a result
    // that comes with step 41 is not used.
    QTest::newRow("with the 41st step") << 41000 << "FAILED Timed Out Waiting";
}

void TestDestructionCycle::lineFeedInThePassThatExceedsTheLimit()
{
    QFETCH(int, arrivesAfterMs);
    QFETCH(QString, result);

    Run run;
    run.machine().chunks = {{quint32(arrivesAfterMs), ResultLine}};

    const DestroyOutcome outcome = run.destroy('D', 30);

    QCOMPARE(outcome.result, result);
    // The flag goes with the time-out here, but a "FAILED" text alone does not imply it: a fault
    // reported by the machine leaves it false.
    QCOMPARE(outcome.LinkFailed, result.startsWith("FAILED"));
}

void TestDestructionCycle::startCommand_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("result");

    // Type B has a command for each mode. C and D get the same "#\r" whatever the mode, and the
    // result text follows the type.
    QTest::newRow("B erase") << 'B' << 1 << QByteArray("RE\r") << "Degaussed";
    QTest::newRow("B crush") << 'B' << 2 << QByteArray("RC\r") << "Crushed";
    QTest::newRow("B erase and crush") << 'B' << 3 << QByteArray("RD\r") << "Degaussed and Crushed";
    QTest::newRow("crusher, erase chosen") << 'C' << 1 << QByteArray("#\r") << "Crushed";
    QTest::newRow("crusher, both chosen") << 'C' << 3 << QByteArray("#\r") << "Crushed";
    QTest::newRow("degausser, crush chosen") << 'D' << 2 << QByteArray("#\r") << "Degaussed";
}

void TestDestructionCycle::startCommand()
{
    QFETCH(char, type);
    QFETCH(int, mode);
    QFETCH(QByteArray, command);
    QFETCH(QString, result);

    Run run;
    run.machine().chunks = {{3000, ResultLine}};

    const DestroyOutcome outcome = run.destroy(type, 20, mode);

    // Comparing the whole list also shows that the command is sent once and not repeated during
    // the wait.
    QCOMPARE(run.bridge.writtenTo("FT42"), QList<QByteArray>{command});
    QCOMPARE(outcome.result, result);
}

// Having no command to send does not end the cycle early: with destroy time 0 it still waits
// through the limit of 10 and stops at step 11.
void TestDestructionCycle::unknownTypeSendsNothingAndTimesOut()
{
    Run run;

    const DestroyOutcome outcome = run.destroy('U', 0);

    QVERIFY(run.bridge.writes.isEmpty());
    QCOMPARE(describeOutcome(outcome), expectedOutcome("FAILED Timed Out Waiting", "0", "0", "(unchanged)", true));
    QCOMPARE(run.observer.steps.size(), 11);
}

// The progress window is hidden and the outcome reported before the boxes appear, and "close"
// comes only after the last box.
void TestDestructionCycle::faultShowsBoxesAfterHidingTheWindow()
{
    Run run;
    run.machine().chunks = {{2000, "@,16,0,0,1235\r\n"}};

    const DestroyOutcome outcome = run.destroy('D', 20);

    QCOMPARE(run.observer.events,
             (QStringList{"show", "hide", "outcome: FAILED - Cover(s) Opened", "error box: ERROR: Covers Open",
                          "warning box: If the machine has a RESET button, please press it\r\nand wait for the "
                          "machine LCD to display 'REMOTE'\r\nbefore clicking on the DESTROY button again.",
                          "close"}));
    QCOMPARE(outcome.result, QStringLiteral("FAILED - Cover(s) Opened"));
    QCOMPARE(outcome.machineCycles, QStringLiteral("1235"));
    // The machine answered, so the link counts as working although the destruction failed.
    QVERIFY(!outcome.LinkFailed);
}

void TestDestructionCycle::openFailure()
{
    Run run;
    run.machine().openStatus = platform::FtDeviceNotOpened;
    // A good line is ready from the start, so a cycle that went on reading after the failed open
    // would report a success.
    run.machine().chunks = {{0, ResultLine}};

    const DestroyOutcome outcome = run.destroy('D', 20);

    QCOMPARE(describeOutcome(outcome), expectedOutcome("FAILED - USB Interface Error", "0", "0", "(unchanged)", true));
    // The window was never shown, so there is no "show" or "hide", yet "close" is still reported.
    QCOMPARE(run.observer.events, (QStringList{"outcome: FAILED - USB Interface Error", UsbError, "close"}));
    // A bridge that did not open gets no further calls, not even a close.
    QCOMPARE(run.bridge.calls, QStringList{"open FT42"});
}

void TestDestructionCycle::checkRemote_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("remote");

    // The reply has to begin with "Remote" in exactly this case; what follows, such as a line end,
    // does not matter.
    QTest::newRow("Remote with line end") << QByteArray("Remote\r\n") << true;
    QTest::newRow("Remote alone") << QByteArray("Remote") << true;
    QTest::newRow("Remot alone is too short") << QByteArray("Remot") << false;
    QTest::newRow("lower case") << QByteArray("remote\r\n") << false;
    QTest::newRow("blank first") << QByteArray(" Remote\r\n") << false;
    QTest::newRow("local") << QByteArray("Local\r\n") << false;
    QTest::newRow("silent") << QByteArray() << false;
}

void TestDestructionCycle::checkRemote()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, remote);

    Run run;
    auto& device = run.machine();
    // The silent row scripts no arrival at all, so its single read has to run into the time-out.
    if (!reply.isEmpty())
        device.chunks = {{0, reply}};

    QCOMPARE(run.cycle.checkRemote("FT42"), remote);

    // One read decides the answer, with time-outs of 200 instead of the 500 used for a
    // destruction, and the bridge is closed whether or not the machine is in remote mode.
    QCOMPARE(run.bridge.calls, (QStringList{"open FT42", "reset", "baud 9600", "data 8 2 0", "rts", "dtr",
                                            "timeouts 200 200", "write M\r", "read 1000", "close"}));
    QCOMPARE(run.observer.events, remote ? QStringList() : QStringList{NotReady});
}

void TestDestructionCycle::checkRemoteOpenFailure()
{
    Run run;
    run.machine().openStatus = platform::FtDeviceNotFound;

    QVERIFY(!run.cycle.checkRemote("FT42"));

    // A failed open gives two messages, the interface error first and then the same notice that a
    // machine not in remote mode gets.
    QCOMPARE(run.observer.events, (QStringList{UsbError, NotReady}));
    QCOMPARE(run.bridge.calls, QStringList{"open FT42"});
}

void TestDestructionCycle::dateTimeDifference_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<qint64>("seconds");

    QTest::newRow("same moment") << qint64(0) << qint64(0);
    QTest::newRow("just under a second") << qint64(999) << qint64(0);
    QTest::newRow("one second") << qint64(1000) << qint64(1);
    QTest::newRow("a day and a half second") << qint64(86400500) << qint64(86400);
    QTest::newRow("two days and 61.9 s") << qint64(2 * 86400000 + 61900) << qint64(2 * 86400 + 61);
    // Fractions are cut toward zero, so -1.5 s gives -1; rounding down would give -2.
    QTest::newRow("backwards 1.5 s") << qint64(-1500) << qint64(-1);
}

void TestDestructionCycle::dateTimeDifference()
{
    QFETCH(qint64, ms);
    QFETCH(qint64, seconds);

    // Starting 300 ms before the new year makes even the 999 ms row cross midnight: the seconds
    // shown change from 59 to 0, yet less than one second has passed and the result must be 0.
    const QDateTime start(QDate(2026, 12, 31), QTime(23, 59, 59, 700));
    QCOMPARE(machine::DateTimeDifference(start, start.addMSecs(ms)), seconds);
}

// Creates a QCoreApplication without a GUI, which the zero timer in the silent-machine test needs
// in order to fire.
QTEST_GUILESS_MAIN(TestDestructionCycle)
#include "tst_destruction_cycle.moc"
