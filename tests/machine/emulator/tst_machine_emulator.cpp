/*
 * Drives emulated machines through the emulated bridge driver on a fake clock, so waits of many
 * seconds pass at once and reply times can be checked to the millisecond. Before each test
 * function and data row, init() builds a new clock, emulator, driver and default machine. A test
 * then sets the machine's identity, timing or faults and talks to it in a fixed order: open, send,
 * read, close. It checks what came through the driver (status, bytes, time taken) and what the
 * machine object noted, such as commands, runs and bytes still pending.
 */
#include "fakes/fake_clock.h"
#include "machine/emulator/emulated_bridge_driver.h"
#include "machine/emulator/machine_emulator.h"

#include <QElapsedTimer>
#include <QtTest>

using machine::emulator::EmulatedBridgeDriver;
using machine::emulator::EmulatedMachine;
using machine::emulator::MachineEmulator;
using platform::FtOk;
using platform::FtStatus;

namespace {

// What one driver read gave. tookMs is time on the fake clock, so it can be compared exactly.
struct ReadResult {
    FtStatus status = FtOk;
    QByteArray bytes;
    quint32 tookMs = 0;
};

} // namespace

class TestMachineEmulator : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void identifiesItself_data();
    void identifiesItself();
    void readReturnsAtTheCountOrTheTimeOut_data();
    void readReturnsAtTheCountOrTheTimeOut();
    void answersTheRemoteCheck();
    void runsOnItsOwnStartCommandOnly_data();
    void runsOnItsOwnStartCommandOnly();
    void resultComesAfterTheDestroyTimeAndCyclesCount();
    void replyLaterThanTheWaitIsNotSeen();
    void commandsOverAWrongLineAreNotUnderstood();
    void resetDropsArrivedBytesOnly();

    void silentMachineAnswersNothing();
    void rawReplyIsSentExactly();
    void statusBytesComeBeforeTheResultLine();
    void lineSplitOverSeveralReads();
    void malformedLines_data();
    void malformedLines();
    void droppedConnectionFailsEveryCall();
    void unpluggedDuringARead();

    void listsConnectedBridgesInOrder();
    void scriptedListingFailures();

private:
    // Opens the bridge and prepares the line as every exchange does.
    void open(const QByteArray& usbSerial, quint32 readMs);
    void send(const QByteArray& command);
    // The default count is larger than the replies used here, so such a read lasts its whole
    // time-out; pass the exact length to have it return on arrival.
    ReadResult read(quint32 count = 1000);
    // One complete exchange on the default machine: open, send, read once, close.
    ReadResult exchange(const QByteArray& command, quint32 readMs, quint32 count = 1000);

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<MachineEmulator> m_emulator;
    std::unique_ptr<EmulatedBridgeDriver> m_driver;
    // Belongs to m_emulator and is set anew by init(). Some tests add a second machine and go on
    // using this pointer, so addMachine() must leave earlier machines where they are.
    EmulatedMachine* m_machine = nullptr;
};

void TestMachineEmulator::init()
{
    m_clock = std::make_unique<FakeClock>();
    m_emulator = std::make_unique<MachineEmulator>(*m_clock);
    m_driver = std::make_unique<EmulatedBridgeDriver>(*m_emulator);
    m_machine = &m_emulator->addMachine("FT1A2B3C");
}

// Runs in the reverse order of init(): the driver was built on the emulator and the emulator on
// the clock, so each goes before what it was given. A test may therefore end with the bridge still
// open.
void TestMachineEmulator::cleanup()
{
    m_driver.reset();
    m_emulator.reset();
    m_clock.reset();
}

// The reset comes right after opening, so bytes left from an earlier exchange are gone before a
// new command is sent. The line settings must follow each opening because they are not kept from
// the last one, and the machine answers only when they are right.
void TestMachineEmulator::open(const QByteArray& usbSerial, quint32 readMs)
{
    QCOMPARE(m_driver->openBySerialNumber(usbSerial.constData()), FtOk);
    QCOMPARE(m_driver->resetDevice(), FtOk);
    QCOMPARE(m_driver->setBaudRate(9600), FtOk);
    QCOMPARE(m_driver->setDataCharacteristics(8, 2, 0), FtOk);
    QCOMPARE(m_driver->setTimeouts(readMs, readMs), FtOk);
    QCOMPARE(m_driver->setRts(), FtOk);
    QCOMPARE(m_driver->setDtr(), FtOk);
}

// Checks only that the bridge took the bytes. A machine that is silent, or does not know the
// command, still passes here and shows itself in the next read.
void TestMachineEmulator::send(const QByteArray& command)
{
    quint32 written = 0;
    QCOMPARE(m_driver->write(command.constData(), command.size(), written), FtOk);
    QCOMPARE(written, quint32(command.size()));
}

ReadResult TestMachineEmulator::read(quint32 count)
{
    ReadResult result;
    // The reply is cut by the received count and not at a terminator, so zero bytes inside a reply
    // are kept.
    QByteArray buffer(count, '\0');
    quint32 received = 0;
    const quint32 start = m_clock->tickCount();
    result.status = m_driver->read(buffer.data(), count, received);
    // Unsigned subtraction gives the right span even if the tick count wraps round.
    result.tookMs = m_clock->tickCount() - start;
    result.bytes = buffer.left(received);
    return result;
}

// Reads once and closes, so a reply later than readMs is not returned. The status of the read is
// handed back unchecked; tests that care compare it themselves.
ReadResult TestMachineEmulator::exchange(const QByteArray& command, quint32 readMs, quint32 count)
{
    open(m_machine->usbSerial(), readMs);
    send(command);
    const ReadResult result = read(count);
    m_driver->close();
    return result;
}

void TestMachineEmulator::identifiesItself_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("degausser") << QByteArray("D") << QByteArray("M20") << QByteArray("12345")
                               << QByteArray("~,TOLM,D,M20,12345,2.1,20,1200\r\n");
    // 4294967295 is the largest 32-bit unsigned value, so the serial must not be put through a
    // signed 32-bit number on its way into the line.
    QTest::newRow("crusher, serial not set") << QByteArray("C") << QByteArray("CR1") << QByteArray("4294967295")
                                             << QByteArray("~,TOLM,C,CR1,4294967295,2.1,20,1200\r\n");
    // The quotes are part of the model as set, and are sent as they stand.
    QTest::newRow("degauss and crush, quoted model")
        << QByteArray("B") << QByteArray("\"EC 2\"") << QByteArray("7")
        << QByteArray("~,TOLM,B,\"EC 2\",7,2.1,20,1200\r\n");
}

void TestMachineEmulator::identifiesItself()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, model);
    QFETCH(QByteArray, serial);
    QFETCH(QByteArray, line);
    m_machine->identity.type = type;
    m_machine->identity.model = model;
    m_machine->identity.serial = serial;

    // Asking for exactly the line's length ends the read as soon as the line is there.
    QCOMPARE(exchange("~\r", 800, line.size()).bytes, line);
    QCOMPARE(m_machine->commands(), QList<QByteArray>{"~\r"});
    QCOMPARE(m_machine->opens(), 1);
    QCOMPARE(m_machine->closes(), 1);
    QVERIFY(!m_machine->isOpen());
}

// A read ends when the count is reached or when the time-out has run, whichever is first. A
// 32-byte reply to a read of 1000 bytes therefore costs the full 800 ms, while a count of 6 is met
// when the reply arrives at 50 ms and gives "~,TOLM".
void TestMachineEmulator::readReturnsAtTheCountOrTheTimeOut_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<quint32>("count");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("tookMs");

    const QByteArray line = "~,TOLM,D,M20,12345,2.1,20,1200\r\n";
    QTest::newRow("silent: the whole time-out") << true << 1000u << QByteArray() << 800u;
    QTest::newRow("short reply: the whole time-out") << false << 1000u << line << 800u;
    QTest::newRow("count reached: on arrival") << false << quint32(line.size()) << line << 50u;
    QTest::newRow("count below the reply: on arrival") << false << 6u << QByteArray("~,TOLM") << 50u;
}

void TestMachineEmulator::readReturnsAtTheCountOrTheTimeOut()
{
    QFETCH(bool, silent);
    QFETCH(quint32, count);
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, tookMs);
    m_machine->faults.silent = silent;

    QElapsedTimer realTime;
    realTime.start();
    const ReadResult result = exchange("~\r", 800, count);
    QCOMPARE(result.status, FtOk);
    QCOMPARE(result.bytes, bytes);
    QCOMPARE(result.tookMs, tookMs);
    // The waits must pass on the fake clock only; a real 800 ms wait would fail here.
    QVERIFY(realTime.elapsed() < 100);
}

// The reply text is read anew for each command, so changes between exchanges take effect at once.
// notRemoteReply is what the machine says while remote is false.
void TestMachineEmulator::answersTheRemoteCheck()
{
    QCOMPARE(exchange("M\r", 200).bytes, QByteArray("Remote\r\n"));
    m_machine->remote = false;
    QCOMPARE(exchange("M\r", 200).bytes, QByteArray("Local\r\n"));
    m_machine->notRemoteReply = "Busy\r\n";
    QCOMPARE(exchange("M\r", 200).bytes, QByteArray("Busy\r\n"));
}

// Type B starts on RE, RC and RD, types C and D on "#". A start command of another type, or of an
// unknown one, gets no reply at all.
void TestMachineEmulator::runsOnItsOwnStartCommandOnly_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("runs");

    QTest::newRow("B erase") << QByteArray("B") << QByteArray("RE\r") << true;
    QTest::newRow("B crush") << QByteArray("B") << QByteArray("RC\r") << true;
    QTest::newRow("B erase and crush") << QByteArray("B") << QByteArray("RD\r") << true;
    QTest::newRow("B ignores #") << QByteArray("B") << QByteArray("#\r") << false;
    QTest::newRow("C") << QByteArray("C") << QByteArray("#\r") << true;
    QTest::newRow("C ignores RC") << QByteArray("C") << QByteArray("RC\r") << false;
    QTest::newRow("D") << QByteArray("D") << QByteArray("#\r") << true;
    QTest::newRow("unknown type ignores #") << QByteArray("X") << QByteArray("#\r") << false;
}

void TestMachineEmulator::runsOnItsOwnStartCommandOnly()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, command);
    QFETCH(bool, runs);
    m_machine->identity.type = type;
    // Three seconds of run fit inside the 4000 ms read, so an empty reply means the command was
    // ignored and not that the result was late.
    m_machine->identity.destroyTimeS = 3;

    const ReadResult result = exchange(command, 4000);
    // The last field is the cycle count after the run: 1200 before, 1201 in the result.
    QCOMPARE(result.bytes, runs ? QByteArray("@,0,350,8500,1201\r\n") : QByteArray());
    QCOMPARE(m_machine->runs(), runs ? 1 : 0);
    QCOMPARE(m_machine->commands(), QList<QByteArray>{command});
}

void TestMachineEmulator::resultComesAfterTheDestroyTimeAndCyclesCount()
{
    m_machine->identity.destroyTimeS = 20;
    m_machine->result = {"0", "351", "8600"};
    open(m_machine->usbSerial(), 500);
    const quint32 start = m_clock->tickCount();
    send("#\r");

    // Half-second reads, as a run polls: nothing until the machine is done.
    QByteArray collected;
    // Forty reads of 500 ms make up the 20 seconds. The fortieth brings the line, and since the
    // line is shorter than the count, that read also lasts its full time and the total is exactly
    // 20000 ms.
    while (collected.isEmpty()) {
        const ReadResult result = read();
        QCOMPARE(result.status, FtOk);
        collected = result.bytes;
        if (collected.isEmpty())
            QCOMPARE(result.tookMs, 500u);
    }
    QCOMPARE(collected, QByteArray("@,0,351,8600,1201\r\n"));
    QCOMPARE(m_clock->tickCount() - start, 20000u);
    m_driver->close();

    // The scale shortens the run to 20 s * 0.1 = 2000 ms. The result line is 19 bytes long, so a
    // read of 19 returns at 2000 ms and does not wait for its 2100 ms time-out.
    m_machine->timing.timeScale = 0.1;
    open(m_machine->usbSerial(), 2100);
    send("#\r");
    const ReadResult second = read(19);
    QCOMPARE(second.bytes, QByteArray("@,0,351,8600,1202\r\n"));
    QCOMPARE(second.tookMs, 2000u);
    m_driver->close();

    // Both runs are counted in the identification line too: 1200 + 2 = 1202.
    QCOMPARE(exchange("~\r", 800).bytes, QByteArray("~,TOLM,D,M20,12345,2.1,20,1202\r\n"));
    QCOMPARE(m_machine->runs(), 2);
}

// The sleep and the read together cover 1000 + 800 = 1800 ms. A reply due at 1900 ms misses that,
// one due at 1700 ms has already arrived when the read ends.
void TestMachineEmulator::replyLaterThanTheWaitIsNotSeen()
{
    m_machine->timing.replyDelayMs = 1900;
    open(m_machine->usbSerial(), 800);
    send("~\r");
    m_clock->sleepMs(1000);
    QCOMPARE(read().bytes, QByteArray());
    m_driver->close();
    // The late reply still comes, into a closed bridge; the next exchange's
    // reset clears it away.
    m_clock->sleepMs(1000);

    m_machine->timing.replyDelayMs = 1700;
    open(m_machine->usbSerial(), 800);
    send("~\r");
    m_clock->sleepMs(1000);
    // Exactly one line is expected: had the first reply outlived the reset in open(), it would
    // stand in front of this one.
    QCOMPARE(read().bytes, QByteArray("~,TOLM,D,M20,12345,2.1,20,1200\r\n"));
}

// Sets the line by hand, because open() would set it right. Only the stop bits differ, 0 in place
// of 2, and that is enough for the machine to stay quiet.
void TestMachineEmulator::commandsOverAWrongLineAreNotUnderstood()
{
    QCOMPARE(m_driver->openBySerialNumber("FT1A2B3C"), FtOk);
    QCOMPARE(m_driver->setBaudRate(9600), FtOk);
    QCOMPARE(m_driver->setDataCharacteristics(8, 0, 0), FtOk);
    QCOMPARE(m_driver->setTimeouts(800, 800), FtOk);
    send("~\r");
    QCOMPARE(read().bytes, QByteArray());
    // The bytes still reach the machine and are listed, though it does not act on them.
    QCOMPARE(m_machine->commands(), QList<QByteArray>{"~\r"});
    QCOMPARE(m_machine->line.stopBits, quint8(0));
    m_driver->close();

    // Settings do not carry over from one opening to the next.
    QCOMPARE(m_driver->openBySerialNumber("FT1A2B3C"), FtOk);
    QCOMPARE(m_machine->line.baudRate, 0u);
}

// The status bytes have arrived within 100 ms and are dropped by the reset. The result is still to
// come, so it stays pending and is read once 100 + 900 ms have made up the one-second run.
void TestMachineEmulator::resetDropsArrivedBytesOnly()
{
    m_machine->faults.statusBytes = "busy\r\n";
    m_machine->identity.destroyTimeS = 1;
    open(m_machine->usbSerial(), 10);
    send("#\r");
    m_clock->sleepMs(100);
    QCOMPARE(m_driver->resetDevice(), FtOk);
    QCOMPARE(m_machine->pendingBytes(), qsizetype(QByteArray("@,0,350,8500,1201\r\n").size()));
    m_clock->sleepMs(900);
    QCOMPARE(read().bytes, QByteArray("@,0,350,8500,1201\r\n"));
}

void TestMachineEmulator::silentMachineAnswersNothing()
{
    m_machine->faults.silent = true;
    for (const QByteArray& command : {QByteArray("~\r"), QByteArray("M\r"), QByteArray("#\r")}) {
        const ReadResult result = exchange(command, 500);
        QCOMPARE(result.status, FtOk);
        QCOMPARE(result.bytes, QByteArray());
        QCOMPARE(result.tookMs, 500u);
    }
    QCOMPARE(m_machine->commands(), (QList<QByteArray>{"~\r", "M\r", "#\r"}));
    // Rules out a reply that is only late: the "#" run would outlast the 500 ms read, but nothing
    // is waiting to be sent.
    QCOMPARE(m_machine->pendingBytes(), 0);
}

void TestMachineEmulator::rawReplyIsSentExactly()
{
    // The length is given because the reply holds a zero byte, at which a plain C string would
    // end.
    const QByteArray raw("\x40\x2C\x00\x31\x0D\x0A\x8F", 7);
    m_machine->faults.rawReplies.insert("~\r", raw);
    m_machine->faults.rawReplies.insert("#\r", "@,x\r\n");
    m_machine->identity.destroyTimeS = 2;

    ReadResult result = exchange("~\r", 800);
    QCOMPARE(result.bytes, raw);
    // The read of 2500 ms outlasts the two-second run, so the raw line is seen in place of the
    // normal result.
    result = exchange("#\r", 2500);
    QCOMPARE(result.bytes, QByteArray("@,x\r\n"));
    // Other commands keep their normal replies.
    QCOMPARE(exchange("M\r", 200).bytes, QByteArray("Remote\r\n"));
}

void TestMachineEmulator::statusBytesComeBeforeTheResultLine()
{
    m_machine->faults.statusBytes = "ST,1\r\nready\n";
    m_machine->identity.destroyTimeS = 2;
    open(m_machine->usbSerial(), 500);
    send("#\r");
    QCOMPARE(read().bytes, QByteArray("ST,1\r\nready\n"));
    // The reads are joined because the test is about the order of the bytes, not about which read
    // brings the result. Four more reads reach 2500 ms, past the end of the two-second run.
    QByteArray rest;
    for (int i = 0; i < 4; ++i)
        rest += read().bytes;
    QCOMPARE(rest, QByteArray("@,0,350,8500,1201\r\n"));
}

void TestMachineEmulator::lineSplitOverSeveralReads()
{
    // Boundaries are offsets from the start of the line and need not be in order. 7 and 12 cut the
    // 19 bytes into pieces of 7, 5 and 7.
    m_machine->faults.chunkBoundaries = {12, 7};
    m_machine->identity.destroyTimeS = 1;
    open(m_machine->usbSerial(), 500);
    send("#\r");
    // The whole run is over before the first read, so the pieces come apart because of the
    // boundaries and not because of the time.
    m_clock->sleepMs(1000);

    QList<QByteArray> reads;
    for (int i = 0; i < 4; ++i)
        reads << read().bytes;
    QCOMPARE(reads, (QList<QByteArray>{"@,0,350", ",8500", ",1201\r\n", ""}));
}

// An empty prefix keeps the machine's own. A negative field count change takes fields off the end,
// so -2 leaves "2.1" as the last one; a positive one adds "0" fields. Garbage goes in at its byte
// offset: 2 puts it right behind "~,".
void TestMachineEmulator::malformedLines_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("identificationPrefix");
    QTest::addColumn<QByteArray>("resultPrefix");
    QTest::addColumn<int>("fieldCountChange");
    QTest::addColumn<QByteArray>("garbage");
    QTest::addColumn<int>("garbageOffset");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("identification, wrong prefix") << QByteArray("~\r") << QByteArray("~,tolm") << QByteArray() << 0
                                                  << QByteArray() << 0 << QByteArray("~,tolm,D,M20,12345,2.1,20,1200\r\n");
    QTest::newRow("identification, too few fields") << QByteArray("~\r") << QByteArray() << QByteArray() << -2
                                                    << QByteArray() << 0 << QByteArray("~,TOLM,D,M20,12345,2.1\r\n");
    QTest::newRow("identification, garbage") << QByteArray("~\r") << QByteArray() << QByteArray() << 0
                                             << QByteArray("\x01\x8F", 2) << 2
                                             << QByteArray("~,\x01\x8FTOLM,D,M20,12345,2.1,20,1200\r\n");
    QTest::newRow("result, too many fields") << QByteArray("#\r") << QByteArray() << QByteArray() << 1 << QByteArray()
                                             << 0 << QByteArray("@,0,350,8500,1201,0\r\n");
    QTest::newRow("result, too few fields") << QByteArray("#\r") << QByteArray() << QByteArray() << -1 << QByteArray()
                                            << 0 << QByteArray("@,0,350,8500\r\n");
    QTest::newRow("result, wrong prefix") << QByteArray("#\r") << QByteArray() << QByteArray("!") << 0 << QByteArray()
                                          << 0 << QByteArray("!,0,350,8500,1201\r\n");
    // An offset past the end puts the garbage behind the line break. Zero bytes need explicit
    // lengths, here 19 for the line and 2 for the garbage.
    QTest::newRow("result, garbage at the end") << QByteArray("#\r") << QByteArray() << QByteArray() << 0
                                                << QByteArray("\x00\x00", 2) << 999
                                                << QByteArray("@,0,350,8500,1201\r\n\x00\x00", 21);
}

void TestMachineEmulator::malformedLines()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, identificationPrefix);
    QFETCH(QByteArray, resultPrefix);
    QFETCH(int, fieldCountChange);
    QFETCH(QByteArray, garbage);
    QFETCH(int, garbageOffset);
    QFETCH(QByteArray, line);
    if (!identificationPrefix.isEmpty())
        m_machine->faults.identificationPrefix = identificationPrefix;
    if (!resultPrefix.isEmpty())
        m_machine->faults.resultPrefix = resultPrefix;
    m_machine->faults.fieldCountChange = fieldCountChange;
    m_machine->faults.garbage = garbage;
    m_machine->faults.garbageOffset = garbageOffset;
    // A result comes only after the run, which must end within the 1500 ms read below.
    if (command == "#\r")
        m_machine->identity.destroyTimeS = 1;

    QCOMPARE(exchange(command, 1500).bytes, line);
}

// The command that triggers the drop is still written and listed; the calls after it fail. The
// read fails at once, without using up its time-out, and close() reports an error yet leaves the
// machine closed.
void TestMachineEmulator::droppedConnectionFailsEveryCall()
{
    m_machine->faults.dropOnNextCommand = true;
    open(m_machine->usbSerial(), 500);
    send("#\r");
    QVERIFY(!m_machine->connected());
    QCOMPARE(m_machine->commands(), QList<QByteArray>{"#\r"});

    const ReadResult result = read();
    QCOMPARE(result.status, platform::FtIoError);
    QCOMPARE(result.tookMs, 0u);
    // Starts at 9 to show that a failed write sets the count to 0.
    quint32 written = 9;
    QCOMPARE(m_driver->write("~\r", 2, written), platform::FtIoError);
    QCOMPARE(written, 0u);
    QCOMPARE(m_driver->resetDevice(), platform::FtIoError);
    QCOMPARE(m_driver->setRts(), platform::FtIoError);
    QVERIFY(m_driver->close() != FtOk);
    QVERIFY(!m_machine->isOpen());

    quint32 count = 9;
    // Listing does not need the lost machine: the call succeeds and finds no bridge.
    QCOMPARE(m_driver->deviceCount(count), FtOk);
    QCOMPARE(count, 0u);
    QCOMPARE(m_driver->openBySerialNumber("FT1A2B3C"), platform::FtDeviceNotFound);

    m_machine->reconnect();
    // The drop happens once, so commands work again after reconnecting. The count is still 1200,
    // as the interrupted start command did not count as a cycle.
    QCOMPARE(exchange("~\r", 800).bytes, QByteArray("~,TOLM,D,M20,12345,2.1,20,1200\r\n"));
}

void TestMachineEmulator::unpluggedDuringARead()
{
    m_machine->identity.destroyTimeS = 5;
    open(m_machine->usbSerial(), 500);
    send("#\r");
    // The fake clock starts at 1000, so this pulls the plug 2000 ms into the run. Reads of 500 ms
    // end at 1500, 2000, 2500 and 3000, which makes the fourth the one that fails.
    m_clock->onAdvance = [this](quint32) {
        if (m_clock->tickCount() >= 1000 + 2000)
            m_machine->disconnect();
    };
    FtStatus status = FtOk;
    int reads = 0;
    // The limit of 20 reads ends the loop if the failure never comes.
    while (status == FtOk && reads < 20) {
        status = read().status;
        ++reads;
    }
    QCOMPARE(status, platform::FtIoError);
    QCOMPARE(reads, 4);
}

void TestMachineEmulator::listsConnectedBridgesInOrder()
{
    EmulatedMachine& second = m_emulator->addMachine("FT-SECOND-WITH-A-LONG-SERIAL");
    quint32 count = 0;
    QCOMPARE(m_driver->deviceCount(count), FtOk);
    QCOMPARE(count, 2u);

    char serial[50];
    QCOMPARE(m_driver->serialNumberByIndex(0, serial, sizeof serial), FtOk);
    QCOMPARE(QByteArray(serial), QByteArray("FT1A2B3C"));
    // Six bytes hold five characters and the terminator, so the long serial is cut to "FT-SE" and
    // the call still succeeds.
    char small[6];
    QCOMPARE(m_driver->serialNumberByIndex(1, small, sizeof small), FtOk);
    QCOMPARE(QByteArray(small), QByteArray("FT-SE"));
    QCOMPARE(m_driver->serialNumberByIndex(2, serial, sizeof serial), platform::FtDeviceNotFound);

    // Indexes count connected bridges only, so the second machine moves up to index 0.
    m_machine->disconnect();
    QCOMPARE(m_driver->deviceCount(count), FtOk);
    QCOMPARE(count, 1u);
    QCOMPARE(m_driver->serialNumberByIndex(0, serial, sizeof serial), FtOk);
    QCOMPARE(QByteArray(serial), second.usbSerial());

    // Opening one bridge releases the other.
    m_machine->reconnect();
    QCOMPARE(m_driver->openBySerialNumber("FT1A2B3C"), FtOk);
    QCOMPARE(m_driver->openBySerialNumber(second.usbSerial().constData()), FtOk);
    QVERIFY(!m_machine->isOpen());
    QVERIFY(second.isOpen());
    QCOMPARE(m_driver->openMachine(), &second);
}

// Listing and opening fail separately, and for one machine at a time: the machine whose serial
// cannot be listed still opens, and the one that cannot be opened is still listed.
void TestMachineEmulator::scriptedListingFailures()
{
    EmulatedMachine& second = m_emulator->addMachine("FT2");
    m_emulator->countStatus = platform::FtIoError;
    quint32 count = 7;
    QCOMPARE(m_driver->deviceCount(count), platform::FtIoError);
    // Unlike a failed write, a failed count leaves the caller's variable untouched.
    QCOMPARE(count, 7u);
    m_emulator->countStatus = FtOk;

    m_machine->faults.serialListingStatus = platform::FtOtherError;
    second.faults.openStatus = platform::FtDeviceNotOpened;
    char serial[50];
    QCOMPARE(m_driver->serialNumberByIndex(0, serial, sizeof serial), platform::FtOtherError);
    QCOMPARE(m_driver->serialNumberByIndex(1, serial, sizeof serial), FtOk);
    QCOMPARE(m_driver->openBySerialNumber("FT2"), platform::FtDeviceNotOpened);
    QCOMPARE(m_driver->openMachine(), nullptr);
    // A refused opening is not counted and leaves no machine open.
    QCOMPARE(second.opens(), 0);
    QCOMPARE(m_driver->openBySerialNumber("FT1A2B3C"), FtOk);
}

QTEST_GUILESS_MAIN(TestMachineEmulator)
#include "tst_machine_emulator.moc"
