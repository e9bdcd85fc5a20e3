/*
 * Runs device discovery against a scripted bridge and a fake clock, then checks both the result
 * and the exact list of driver calls. Each test builds its own Discovery, gives the bridge devices
 * with addDevice, calls find and compares the outcome with what the bridge logged. Bridge and link
 * share one clock, so waiting time can be compared to the millisecond. Devices must be added
 * before find, and the order of adding is their index order.
 */
#include "machine/d2xx_ansi_unit.h"
#include "machine/machine_discovery.h"

#include "fakes/fake_clock.h"
#include "fakes/scripted_bridge.h"

#include <QtTest>

using machine::DiscoveryResult;
using Outcome = machine::DiscoveryResult::Outcome;

namespace {

// The fifth field, 4294967295, is the number reported as "Not Set Yet"; the seventh, 25, is the
// destroy time and the eighth, 1200, the cycles.
const QByteArray DegausserReply = "~,TOLM,D,M20,4294967295,2.1,25,1200\r\n";

// The full trial of one device that opens, in order.
QStringList trialOf(const QString& serial)
{
    // The list is the same for a device that is accepted and for one whose reply is refused: both
    // end with "close", so no device stays open while the next is tried.
    return {"open " + serial, "reset", "baud 9600", "data 8 2 0", "timeouts 800 800", "rts", "dtr", "write ~\r",
            "read 1000", "close"};
}

// The order of the members matters: members are initialised as declared, the bridge takes the
// clock, and the link takes both.
struct Discovery {
    FakeClock clock;
    ScriptedBridge bridge{clock};
    machine::D2XXAnsiUnit link{bridge, clock};

    DiscoveryResult find() { return machine::MachineDiscovery(link).FindFTDI(); }
};

} // namespace

class TestMachineDiscovery : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the _data suffix first, then runs the slot of the same name once
    // for each row it added.
    void firstDeviceIsPassedOver_data();
    void firstDeviceIsPassedOver();
    void stopsAtTheFirstMachine();
    void replyMustArriveWithinWaitAndReadTimeOut_data();
    void replyMustArriveWithinWaitAndReadTimeOut();
    void noDevicesMeansNoMachine();
    void countFailureIsSilent();
};

void TestMachineDiscovery::firstDeviceIsPassedOver_data()
{
    QTest::addColumn<QByteArray>("firstReply");
    QTest::addColumn<quint32>("listStatus");
    QTest::addColumn<quint32>("openStatus");
    QTest::addColumn<QStringList>("firstCalls");

    // With status Ok for listing and opening, the calls do not depend on the reply, so every row
    // that differs only in the reply shares this list.
    const QStringList fullTrial = QStringList{"serial 0"} + trialOf("FTA");
    QTest::newRow("silent") << QByteArray() << platform::FtOk << platform::FtOk << fullTrial;
    QTest::newRow("not a machine") << QByteArray("OK\r\n") << platform::FtOk << platform::FtOk << fullTrial;
    QTest::newRow("product word in lower case")
        << QByteArray("~,tolm,D,M20,1,2.1,25,1200\r\n") << platform::FtOk << platform::FtOk << fullTrial;
    QTest::newRow("too few fields") << QByteArray("~,TOLM,D,M20\r\n") << platform::FtOk << platform::FtOk << fullTrial;
    QTest::newRow("destroy time not a number")
        << QByteArray("~,TOLM,D,M20,1,2.1,x,1200\r\n") << platform::FtOk << platform::FtOk << fullTrial;
    // The device has a good reply here and in the next row, so only the status can be the reason
    // for passing it over. Without a serial number there is nothing to open.
    QTest::newRow("listing fails") << DegausserReply << platform::FtOtherError << platform::FtOk
                                   << QStringList{"serial 0"};
    // A failed open is followed by neither a reset nor a close, as there is no open device to act
    // on.
    QTest::newRow("open fails") << DegausserReply << platform::FtOk << platform::FtDeviceNotOpened
                                << QStringList{"serial 0", "open FTA"};
}

void TestMachineDiscovery::firstDeviceIsPassedOver()
{
    QFETCH(QByteArray, firstReply);
    QFETCH(quint32, listStatus);
    QFETCH(quint32, openStatus);
    QFETCH(QStringList, firstCalls);

    Discovery discovery;
    auto& first = discovery.bridge.addDevice("FTA");
    first.listStatus = listStatus;
    first.openStatus = openStatus;
    // An empty reply leaves the device without chunks, so it stays silent instead of sending zero
    // bytes.
    if (!firstReply.isEmpty())
        first.chunks = {{100, firstReply}};
    discovery.bridge.addDevice("FTB").chunks = {{100, DegausserReply}};

    const DiscoveryResult result = discovery.find();

    QCOMPARE(result.outcome, Outcome::Found);
    QCOMPARE(result.MachineUsbSerial, QByteArray("FTB"));
    QCOMPARE(result.identity.typeCode, 'D');
    QCOMPARE(result.identity.serial, QStringLiteral("Not Set Yet"));
    QCOMPARE(result.identity.destroyTime, 25);
    QCOMPARE(result.identity.cycles, QStringLiteral("1200"));
    // For the row "open fails" this is count, serial 0, open FTA, serial 1 and then the ten calls
    // of the trial of FTB.
    QCOMPARE(discovery.bridge.calls, QStringList{"count"} + firstCalls + QStringList{"serial 1"} + trialOf("FTB"));
    QVERIFY(!discovery.bridge.isOpen());
}

void TestMachineDiscovery::stopsAtTheFirstMachine()
{
    Discovery discovery;
    // FTA answers as a crusher and FTB as a degausser, so the type text shows whose reply was
    // used.
    discovery.bridge.addDevice("FTA").chunks = {{0, "~,TOLM,C,HD5,9,1.0,15,3\r\n"}};
    discovery.bridge.addDevice("FTB").chunks = {{0, DegausserReply}};

    const DiscoveryResult result = discovery.find();

    QCOMPARE(result.outcome, Outcome::Found);
    QCOMPARE(result.MachineUsbSerial, QByteArray("FTA"));
    QCOMPARE(result.identity.typeText, QStringLiteral("Crusher"));
    // The search must end before it even asks for the second serial number, not merely before it
    // opens the second device.
    QVERIFY(!discovery.bridge.calls.contains("serial 1"));
    QVERIFY(discovery.bridge.writtenTo("FTB").isEmpty());
}

void TestMachineDiscovery::replyMustArriveWithinWaitAndReadTimeOut_data()
{
    QTest::addColumn<quint32>("replyAfterMs");
    QTest::addColumn<bool>("found");

    QTest::newRow("during the one-second wait") << 300u << true;
    QTest::newRow("during the read") << 1700u << true;
    // The wait of 1000 ms and the read time-out of 800 ms add up to 1800 ms. A reply at exactly
    // that moment still counts; one millisecond later it is lost.
    QTest::newRow("at the end of the read") << 1800u << true;
    QTest::newRow("after the read") << 1801u << false;
    QTest::newRow("never") << 0xFFFFFFFFu << false;
}

void TestMachineDiscovery::replyMustArriveWithinWaitAndReadTimeOut()
{
    QFETCH(quint32, replyAfterMs);
    QFETCH(bool, found);

    Discovery discovery;
    discovery.bridge.addDevice("FTA").chunks = {{replyAfterMs, DegausserReply}};
    // Only the difference is compared below, so the value the clock starts from does not matter.
    const quint32 start = discovery.clock.tickCount();

    const DiscoveryResult result = discovery.find();

    QCOMPARE(result.outcome, found ? Outcome::Found : Outcome::NoMachine);
    QCOMPARE(result.MachineUsbSerial, found ? QByteArray("FTA") : QByteArray());
    // The one-second wait, then a read that waits out its time-out when nothing is there yet.
    const quint32 expectedMs = replyAfterMs <= 1000 ? 1000 : 1800;
    // A reply after 300 ms costs 1000 ms, because the wait is not cut short. One after 1700 ms
    // costs 1800 ms, because the read does not return early either.
    QCOMPARE(discovery.clock.tickCount() - start, expectedMs);
    QVERIFY(!discovery.bridge.isOpen());
}

void TestMachineDiscovery::noDevicesMeansNoMachine()
{
    Discovery discovery;

    const DiscoveryResult result = discovery.find();

    QCOMPARE(result.outcome, Outcome::NoMachine);
    QVERIFY(result.MachineUsbSerial.isEmpty());
    QCOMPARE(discovery.bridge.calls, QStringList{"count"});
}

void TestMachineDiscovery::countFailureIsSilent()
{
    Discovery discovery;
    // This device would be found at once, so the result below can come only from the failed count.
    discovery.bridge.addDevice("FTA").chunks = {{0, DegausserReply}};
    discovery.bridge.countStatus = platform::FtOtherError;

    const DiscoveryResult result = discovery.find();

    QCOMPARE(result.outcome, Outcome::DriverCountFailed);
    QVERIFY(result.MachineUsbSerial.isEmpty());
    QCOMPARE(discovery.bridge.calls, QStringList{"count"});
}

// The guiless main makes a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMachineDiscovery)
#include "tst_machine_discovery.moc"
