/*
 * Checks D2XXAnsiUnit against a scripted bridge and a fake clock, so neither hardware nor real
 * waiting is involved. The tests build a clock, a bridge on that clock and a link on both, then
 * drive the link and compare what it returns with the calls and writes the bridge recorded. Time
 * is read as tick differences on the shared clock. Devices are scripted before the link opens or
 * lists them. Slots ending in _data supply the rows for the slot of the same name.
 */
#include "machine/d2xx_ansi_unit.h"

#include "fakes/fake_clock.h"
#include "fakes/scripted_bridge.h"

#include <QTimer>
#include <QtTest>

using machine::D2XXAnsiUnit;

class TestD2XXAnsiUnit : public QObject {
    Q_OBJECT

private slots:
    void receiveKeepsOnlyLineBytes_data();
    void receiveKeepsOnlyLineBytes();
    void silentReadIsEmptyAfterReadTimeout();
    void sendWritesTheCommandAndNothingWhenEmpty();
    void openCutsSerialTo49Characters_data();
    void openCutsSerialTo49Characters();
    void listedSerialIsTerminatedAt49Characters();
    void failedListingKeepsLastSerial();
    void serialParametersSetTheLine();
    void longDelayWaitsTheTicksAndPumpsEvents_data();
    void longDelayWaitsTheTicksAndPumpsEvents();
};

// The bytes that survive are 0x08, 0x09, 0x0A, 0x0D and 0x20 to 0x7F. The rest vanish without a
// placeholder, so a reply can come back shorter than it was received.
void TestD2XXAnsiUnit::receiveKeepsOnlyLineBytes_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<quint32>("readStatus");
    QTest::addColumn<QByteArray>("kept");

    QTest::newRow("NUL and 0x8F dropped")
        << QByteArray::fromHex("402c00310d0a8f") << platform::FtOk << QByteArray::fromHex("402c310d0a");
    QTest::newRow("tab and backspace pass") << QByteArray("a\tb\bc") << platform::FtOk << QByteArray("a\tb\bc");
    QTest::newRow("form feed and vertical tab dropped") << QByteArray("a\fb\vc") << platform::FtOk << QByteArray("abc");
    QByteArray controls;
    // Starting at 0 puts NUL inside the array: of these 32 bytes only 8, 9, 10 and 13 may come
    // back.
    for (int byte = 0; byte < 32; ++byte)
        controls.append(char(byte));
    QTest::newRow("controls except BS TAB LF CR dropped") << controls << platform::FtOk << QByteArray("\b\t\n\r");
    QTest::newRow("blank to DEL kept, high bytes dropped")
        << QByteArray::fromHex("207e7f80a0ff") << platform::FtOk << QByteArray::fromHex("207e7f");
    // The status outweighs the bytes: "@,0" is scripted as received but must not reach the caller.
    QTest::newRow("failed read gives nothing") << QByteArray("@,0") << platform::FtIoError << QByteArray();
}

void TestD2XXAnsiUnit::receiveKeepsOnlyLineBytes()
{
    QFETCH(QByteArray, received);
    QFETCH(quint32, readStatus);
    QFETCH(QByteArray, kept);

    FakeClock clock;
    ScriptedBridge bridge(clock);
    auto& device = bridge.addDevice("A1");
    device.chunks = {{0, received}};
    device.readStatus = readStatus;
    D2XXAnsiUnit link(bridge, clock);
    QCOMPARE(link.Open_USB_Device_By_Serial_Number("A1"), platform::FtOk);

    QCOMPARE(link.ReceiveUsbData(), kept);
    QCOMPARE(bridge.calls.last(), QStringLiteral("read 1000"));
}

void TestD2XXAnsiUnit::silentReadIsEmptyAfterReadTimeout()
{
    FakeClock clock;
    ScriptedBridge bridge(clock);
    bridge.addDevice("A1");
    D2XXAnsiUnit link(bridge, clock);
    link.Open_USB_Device_By_Serial_Number("A1");
    link.SetUsbDeviceTimeouts(500, 500);
    // Taken after opening, so only the read's own wait is counted. Nothing is scripted to arrive,
    // so the read runs its full 500 ms.
    const quint32 start = clock.tickCount();

    QCOMPARE(link.ReceiveUsbData(), QByteArray());
    QCOMPARE(clock.tickCount() - start, 500u);
}

void TestD2XXAnsiUnit::sendWritesTheCommandAndNothingWhenEmpty()
{
    FakeClock clock;
    ScriptedBridge bridge(clock);
    bridge.addDevice("A1");
    D2XXAnsiUnit link(bridge, clock);
    link.Open_USB_Device_By_Serial_Number("A1");

    // An empty and a null array are both tried; neither may reach the bridge, not even as a write
    // of zero bytes.
    link.SendUsbCommand("");
    link.SendUsbCommand(QByteArray());
    QVERIFY(bridge.writes.isEmpty());

    link.SendUsbCommand("RD\r");
    QCOMPARE(bridge.writtenTo("A1"), QList<QByteArray>{"RD\r"});
    QCOMPARE(link.UsbOutBuffer().first(3).toByteArray(), QByteArray("RD\r"));
}

void TestD2XXAnsiUnit::openCutsSerialTo49Characters_data()
{
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<QByteArray>("opened");

    // The 49th character is the "8" of the fifth run of digits, so a cut that is off by one shows
    // as a different last digit.
    const QByteArray long60 = QByteArray("0123456789").repeated(6);
    QTest::newRow("60 characters") << long60 << long60.left(49);
    QTest::newRow("exactly 49") << long60.left(49) << long60.left(49);
    QTest::newRow("short") << QByteArray("FT5XQ2AB") << QByteArray("FT5XQ2AB");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestD2XXAnsiUnit::openCutsSerialTo49Characters()
{
    QFETCH(QByteArray, serial);
    QFETCH(QByteArray, opened);

    FakeClock clock;
    ScriptedBridge bridge(clock);
    D2XXAnsiUnit link(bridge, clock);
    // No device is added, so opening has to fail. The name still reaches the bridge and is logged,
    // which is what the test needs.
    QCOMPARE(link.Open_USB_Device_By_Serial_Number(serial), platform::FtDeviceNotFound);

    QCOMPARE(bridge.calls, QStringList{QStringLiteral("open ") + QString::fromLatin1(opened)});
    QCOMPARE(link.UsbSerialBuffer().size(), qsizetype(50));
    // Building the array from the bare pointer stops at the first NUL, so this checks the
    // terminator too: 49 characters and the NUL fill the 50 bytes.
    QCOMPARE(QByteArray(link.UsbSerialBuffer().data()), opened);
    QVERIFY(!link.isOpen());
}

void TestD2XXAnsiUnit::listedSerialIsTerminatedAt49Characters()
{
    FakeClock clock;
    ScriptedBridge bridge(clock);
    const QByteArray long60 = QByteArray("ABCDEFGHIJ").repeated(6);
    bridge.addDevice("SHORT1");
    bridge.addDevice(long60);
    D2XXAnsiUnit link(bridge, clock);

    QCOMPARE(link.GetFTDeviceCount(), platform::FtOk);
    QCOMPARE(link.UsbDeviceCount(), 2u);
    QCOMPARE(link.GetFTDeviceSerialNo(0), platform::FtOk);
    QCOMPARE(link.UsbDeviceString(), QByteArray("SHORT1"));
    // A driver that fills all 50 bytes must not leave the last serial's tail or run past the buffer.
    QCOMPARE(link.GetFTDeviceSerialNo(1), platform::FtOk);
    QCOMPARE(link.UsbDeviceString(), long60.left(49));
}

// The returned status is what reveals the failure. The string still reads "GOOD" after the second
// call, so a caller must check the status before using it.
void TestD2XXAnsiUnit::failedListingKeepsLastSerial()
{
    FakeClock clock;
    ScriptedBridge bridge(clock);
    bridge.addDevice("GOOD");
    bridge.addDevice("BAD").listStatus = platform::FtOtherError;
    D2XXAnsiUnit link(bridge, clock);

    QCOMPARE(link.GetFTDeviceSerialNo(0), platform::FtOk);
    QCOMPARE(link.GetFTDeviceSerialNo(1), platform::FtOtherError);
    QCOMPARE(link.UsbDeviceString(), QByteArray("GOOD"));
}

void TestD2XXAnsiUnit::serialParametersSetTheLine()
{
    FakeClock clock;
    ScriptedBridge bridge(clock);
    bridge.addDevice("A1");
    D2XXAnsiUnit link(bridge, clock);
    link.Open_USB_Device_By_Serial_Number("A1");
    // Drops the entry left by opening, so the comparison sees only what SetSerialParameters sends.
    bridge.calls.clear();

    link.SetSerialParameters();

    QCOMPARE(bridge.calls, (QStringList{"baud 9600", "data 8 2 0"}));
    QCOMPARE(link.UsbBaudRate(), 9600u);
    QCOMPARE(link.UsbWordLength(), quint8(8));
    QCOMPARE(link.UsbStopBits(), quint8(2));
    QCOMPARE(link.UsbParity(), quint8(0));
}

void TestD2XXAnsiUnit::longDelayWaitsTheTicksAndPumpsEvents_data()
{
    QTest::addColumn<quint32>("startTick");
    QTest::addColumn<quint32>("delay");

    QTest::newRow("one second") << 1000u << 1000u;
    // 0xFFFFFF00 is 256 ticks before the wrap, so the wait ends at tick 744. A plain "now <
    // deadline" test would end it at once.
    QTest::newRow("tick count wraps during the wait") << 0xFFFFFF00u << 1000u;
    // 0xFFFFFC18 plus 1000 is exactly 2^32, so the deadline becomes tick 0.
    QTest::newRow("deadline exactly at the wrap") << 0xFFFFFC18u << 1000u;
    QTest::newRow("zero returns at once") << 5000u << 0u;
}

void TestD2XXAnsiUnit::longDelayWaitsTheTicksAndPumpsEvents()
{
    QFETCH(quint32, startTick);
    QFETCH(quint32, delay);

    FakeClock clock(QDateTime(QDate(2026, 12, 15), QTime(10, 0)), startTick);
    ScriptedBridge bridge(clock);
    D2XXAnsiUnit link(bridge, clock);
    bool fired = false;
    quint32 firedAfter = 0;
    // A zero timer fires only when events are processed, so this shows whether LongDelay pumps
    // events and at which tick.
    QTimer::singleShot(0, [&] {
        fired = true;
        firedAfter = clock.tickCount() - startTick;
    });

    link.LongDelay(delay);

    // Unsigned subtraction works modulo 2^32, so 744 minus 0xFFFFFF00 still gives 1000.
    QCOMPARE(clock.tickCount() - startTick, delay);
    if (delay == 0) {
        QCOMPARE(clock.sleeps(), 0);
        QVERIFY(!fired);
        // The lambda holds references to locals, so the pending timer has to fire before this
        // method returns.
        QCoreApplication::processEvents();
    } else {
        QVERIFY(fired);
        QVERIFY(firedAfter < delay);
    }
}

QTEST_GUILESS_MAIN(TestD2XXAnsiUnit)
#include "tst_d2xx_ansi_unit.moc"
