/*
 * Drives the serial port driver against a real second process, the machine emulator, which answers
 * on a pseudo-terminal. A test starts an emulator, hands its device path to a driver, and then
 * opens, prepares, writes, reads and closes as an exchange with a machine does. The tests cover
 * listing and naming of devices, replies, the length of time-outs, and devices that disappear.
 * Each emulator is declared before its driver, so it is destroyed after it and the terminal
 * outlives the driver's use of it.
 */
#include "platform/serial_port_driver.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <thread>

#include <signal.h>

using platform::FtOk;
using platform::SerialPortDriver;

namespace {

// The emulator's answer to "~\r" with its default model: 32 bytes, line break included.
const QByteArray IdentificationLine = "~,TOLM,D,M20,12345,2.1,20,1200\r\n";
// Passed to every emulator. It is well below the read time-outs used here, so a reply that has
// arrived in full can be told from a read that ran to its end.
constexpr int ReplyDelayMs = 40;

// The emulator program serving one machine on a pseudo-terminal.
class EmulatorProcess {
public:
    // Starts the emulator and learns its device path from the first line it prints. False when it
    // does not start, prints nothing for five seconds, or names a path that does not exist.
    bool start(const QStringList& arguments)
    {
        m_process.start(QStringLiteral(TOLM_MACHINE_EMULATOR_PATH),
                        QStringList{QStringLiteral("--reply-delay"), QString::number(ReplyDelayMs)} + arguments);
        if (!m_process.waitForStarted(5000))
            return false;
        // One arrival of data may bring only part of the line, so it waits until a whole line is
        // there.
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(5000))
                return false;
        }
        m_devicePath = QString::fromLocal8Bit(m_process.readLine().trimmed());
        return QFileInfo::exists(m_devicePath);
    }
    // Asks the emulator to end and uses force after three seconds. Waiting afterwards means that
    // no emulator is left running into the next test.
    ~EmulatorProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000))
                m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    // Ends the emulator without giving it a chance to tidy up, like pulling the plug. The wait
    // makes sure its side of the terminal is closed before the test goes on.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    QString devicePath() const { return m_devicePath; }
    qint64 processId() const { return m_process.processId(); }

private:
    QProcess m_process;
    QString m_devicePath;
};

// A symbolic link to `target` whose path is `length` bytes long, like the
// names under /dev/serial/by-id; empty when it cannot be made.
QString longLinkTo(const QTemporaryDir& dir, const QString& target, int length, char fill = 'x')
{
    const QString stem = dir.filePath(QStringLiteral("usb-FTDI_FT232R_USB_UART_"));
    // The ending is 11 characters long, and the fill makes up the rest: for a length of 120 and a
    // stem of 50 that is 59 characters. Two links with different fills have the same length,
    // beginning and ending, so only the middle tells them apart.
    const QString link = stem + QString(length - stem.size() - 11, QLatin1Char(fill)) + QStringLiteral("-if00-port0");
    return QFile::link(target, link) ? link : QString();
}

} // namespace

class TestSerialPortDriver : public QObject {
    Q_OBJECT

private slots:
    void listsExtraDevicesBySerialNumber();
    void namedDevicesAreListedUnderShortNames();
    void identifiesTheMachineOverThePseudoTerminal();
    void readTimeOutHoldsExactly_data();
    void readTimeOutHoldsExactly();
    void vanishedDeviceGivesFailuresNotACrash();
    void deviceVanishingDuringAReadEndsTheRead();
    void callsWithoutAnOpenDeviceFail();

private:
    // Opens the device and prepares the line as an exchange does. The
    // statuses of RTS and DTR are returned; a pseudo-terminal refuses both.
    void openAndPrepare(SerialPortDriver& driver, const QByteArray& serial, quint32 readMs);
};

void TestSerialPortDriver::openAndPrepare(SerialPortDriver& driver, const QByteArray& serial, quint32 readMs)
{
    QCOMPARE(driver.openBySerialNumber(serial.constData()), FtOk);
    QCOMPARE(driver.resetDevice(), FtOk);
    QCOMPARE(driver.setBaudRate(9600), FtOk);
    QCOMPARE(driver.setDataCharacteristics(8, 2, 0), FtOk);
    // The one figure serves for both time-outs.
    QCOMPARE(driver.setTimeouts(readMs, readMs), FtOk);
    QVERIFY(driver.setRts() != FtOk);
    QVERIFY(driver.setDtr() != FtOk);
}

void TestSerialPortDriver::listsExtraDevicesBySerialNumber()
{
    EmulatorProcess emulator;
    QVERIFY(emulator.start({}));

    // The second device does not exist, so it is neither counted nor opened. The emulator's path
    // is then added again without a serial number, which gives a second entry for the same
    // terminal.
    SerialPortDriver driver({{emulator.devicePath(), "EMU-1"}, {QStringLiteral("/dev/no-such-device"), "GONE"}});
    driver.addExtraDevice(emulator.devicePath());

    quint32 count = 0;
    QCOMPARE(driver.deviceCount(count), FtOk);
    QVERIFY(count >= 2);
    // Any FTDI bridges of this computer come first; the extra devices that
    // exist follow in the order given.
    char serial[50];
    // Counted from the end, because real bridges may come first. With none attached the count is
    // 2: index 0 is EMU-1 and index 1 the name made up for the path.
    QCOMPARE(driver.serialNumberByIndex(count - 2, serial, sizeof serial), FtOk);
    QCOMPARE(QByteArray(serial), QByteArray("EMU-1"));
    QCOMPARE(driver.serialNumberByIndex(count - 1, serial, sizeof serial), FtOk);
    // Copied at once, since the next call gets the same buffer.
    const QByteArray listedName(serial);
    QCOMPARE(driver.serialNumberByIndex(count, serial, sizeof serial), platform::FtDeviceNotFound);

    QCOMPARE(driver.openBySerialNumber("GONE"), platform::FtDeviceNotFound);
    QCOMPARE(driver.openBySerialNumber(listedName.constData()), FtOk);
    QCOMPARE(driver.close(), FtOk);
}

// A device named without a serial number is listed under a name short
// enough for the link's 49 characters, whatever the length of its path:
// the same name in every listing and every driver, a different one for
// every path.
void TestSerialPortDriver::namedDevicesAreListedUnderShortNames()
{
    EmulatorProcess emulator;
    QVERIFY(emulator.start({}));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString longLink = longLinkTo(dir, emulator.devicePath(), 120);
    const QString otherLink = longLinkTo(dir, emulator.devicePath(), 120, 'y');
    QVERIFY(!longLink.isEmpty() && !otherLink.isEmpty());
    const QStringList paths{emulator.devicePath(), longLink, otherLink};

    // Each call builds a new driver, so comparing two calls shows that the names depend on the
    // paths and not on what one driver remembers.
    const auto listedNames = [&paths] {
        SerialPortDriver driver;
        for (const QString& path : paths)
            driver.addExtraDevice(path);
        quint32 count = 0;
        QList<QByteArray> names;
        // The empty list makes the comparison of sizes below fail, which is how a listing that
        // went wrong shows up.
        if (driver.deviceCount(count) != FtOk || count < quint32(paths.size()))
            return names;
        for (quint32 i = count - quint32(paths.size()); i < count; ++i) {
            // Much larger than the 50 bytes used elsewhere, so a name that is too long shows its
            // real length.
            char serial[256];
            names.append(driver.serialNumberByIndex(i, serial, sizeof serial) == FtOk ? QByteArray(serial) : "?");
        }
        return names;
    };
    const QList<QByteArray> names = listedNames();
    QCOMPARE(names.size(), paths.size());
    for (const QByteArray& name : names)
        QVERIFY2(!name.isEmpty() && name.size() <= 49, name.constData());
    // All three paths lead to the same terminal and still need different names, so the path as
    // given counts and not the device behind a link.
    QVERIFY(names[0] != names[1] && names[1] != names[2] && names[0] != names[2]);
    QCOMPARE(listedNames(), names);

    SerialPortDriver driver;
    // This driver knows only the long link, while the name used to open it came from a listing of
    // three devices.
    driver.addExtraDevice(longLink);
    openAndPrepare(driver, names[1], 800);
    quint32 written = 0;
    QCOMPARE(driver.write("~\r", 2, written), FtOk);
    char buffer[1000];
    quint32 received = 0;
    QCOMPARE(driver.read(buffer, IdentificationLine.size(), received), FtOk);
    QCOMPARE(QByteArray(buffer, received), IdentificationLine);
    QCOMPARE(driver.close(), FtOk);
}

void TestSerialPortDriver::identifiesTheMachineOverThePseudoTerminal()
{
    EmulatorProcess emulator;
    QVERIFY(emulator.start({}));
    SerialPortDriver driver({{emulator.devicePath(), "EMU-1"}});

    // Two exchanges in a row, each opening and closing the device.
    for (const auto& [command, reply] : {std::pair<QByteArray, QByteArray>{"~\r", IdentificationLine},
                                         std::pair<QByteArray, QByteArray>{"M\r", "Remote\r\n"}}) {
        openAndPrepare(driver, "EMU-1", 800);
        quint32 written = 0;
        QCOMPARE(driver.write(command.constData(), command.size(), written), FtOk);
        QCOMPARE(written, quint32(command.size()));
        char buffer[1000];
        quint32 received = 0;
        // The count equals the length of the reply, so the read is complete with the last byte and
        // need not wait for the time-out.
        QCOMPARE(driver.read(buffer, reply.size(), received), FtOk);
        QCOMPARE(QByteArray(buffer, received), reply);
        QCOMPARE(driver.close(), FtOk);
    }
}

void TestSerialPortDriver::readTimeOutHoldsExactly_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("endsAtTimeOut");

    // A count of 1000 can never be filled by a reply of 60 bytes, so the read has to last the full
    // time. Only a count of exactly 60 lets it end early.
    QTest::newRow("silent device") << true << 1000 << true;
    QTest::newRow("reply shorter than the count") << false << 1000 << true;
    QTest::newRow("count equal to the reply") << false << 60 << false;
}

void TestSerialPortDriver::readTimeOutHoldsExactly()
{
    QFETCH(bool, silent);
    QFETCH(int, count);
    QFETCH(bool, endsAtTimeOut);
    constexpr qint64 TimeOutMs = 300;
    // Slack for a busy computer; the read itself adds well under a
    // millisecond.
    constexpr qint64 SlackMs = 150;

    // A model name that makes the identification line 60 bytes long.
    const QByteArray model(60 - IdentificationLine.size() + 3, 'X');
    // The usual line has 32 bytes, 3 of them the model name. So 60 - 32 + 3 = 31 letters X bring
    // it to 60.
    const QByteArray reply = "~,TOLM,D," + model + ",12345,2.1,20,1200\r\n";
    QCOMPARE(reply.size(), 60);

    EmulatorProcess emulator;
    QStringList arguments{QStringLiteral("--model"), QString::fromLatin1(model)};
    if (silent)
        arguments << QStringLiteral("--silent");
    QVERIFY(emulator.start(arguments));
    SerialPortDriver driver({{emulator.devicePath(), "EMU-1"}});
    openAndPrepare(driver, "EMU-1", TimeOutMs);

    quint32 written = 0;
    QCOMPARE(driver.write("~\r", 2, written), FtOk);
    QElapsedTimer timer;
    // Started after the write, so the emulator's delay before its reply falls inside the measured
    // time.
    timer.start();
    char buffer[1000];
    quint32 received = 0;
    // Running into the time-out is no error: the status is FtOk, and the number of bytes received
    // tells how much came.
    QCOMPARE(driver.read(buffer, count, received), FtOk);
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(QByteArray(buffer, received), silent ? QByteArray() : reply);
    if (endsAtTimeOut) {
        // Between 300 and 450 ms: ending early would be as wrong as ending late.
        QVERIFY2(elapsed >= TimeOutMs && elapsed < TimeOutMs + SlackMs, qPrintable(QString::number(elapsed)));
    } else {
        // Below 40 + 150 = 190 ms, which a read that waited for its 300 ms could not reach.
        QVERIFY2(elapsed < ReplyDelayMs + SlackMs, qPrintable(QString::number(elapsed)));
    }
    QCOMPARE(driver.close(), FtOk);
}

void TestSerialPortDriver::vanishedDeviceGivesFailuresNotACrash()
{
    EmulatorProcess emulator;
    QVERIFY(emulator.start({}));
    const QString path = emulator.devicePath();
    SerialPortDriver driver({{path, "EMU-1"}});
    openAndPrepare(driver, "EMU-1", 200);

    emulator.kill();

    quint32 written = 0;
    char buffer[1000];
    quint32 received = 0;
    QElapsedTimer timer;
    timer.start();
    // Once the other end is gone, write and read both report an input or output error and set
    // their byte counts to 0.
    QCOMPARE(driver.write("~\r", 2, written), platform::FtIoError);
    QCOMPARE(written, 0u);
    QCOMPARE(driver.read(buffer, sizeof buffer, received), platform::FtIoError);
    QCOMPARE(received, 0u);
    QVERIFY(driver.resetDevice() != FtOk);
    // Failures come at once, not after the read time-out.
    QVERIFY(timer.elapsed() < 200);
    driver.close();

    // The terminal's device is gone once the emulator has ended; unless
    // another terminal has taken the same number meanwhile, the bridge is no
    // longer listed.
    if (!QFileInfo::exists(path)) {
        quint32 count = 0;
        QCOMPARE(driver.deviceCount(count), FtOk);
        char serial[50];
        // Real bridges may still be listed, so each entry is checked for the name and the count
        // alone proves nothing.
        for (quint32 i = 0; i < count; ++i) {
            QCOMPARE(driver.serialNumberByIndex(i, serial, sizeof serial), FtOk);
            QVERIFY(QByteArray(serial) != "EMU-1");
        }
        QCOMPARE(driver.openBySerialNumber("EMU-1"), platform::FtDeviceNotFound);
    }
}

void TestSerialPortDriver::deviceVanishingDuringAReadEndsTheRead()
{
    EmulatorProcess emulator;
    QVERIFY(emulator.start({QStringLiteral("--silent")}));
    SerialPortDriver driver({{emulator.devicePath(), "EMU-1"}});
    // Three seconds is far longer than the read should last, so an early end can only come from
    // the lost device.
    openAndPrepare(driver, "EMU-1", 3000);

    // Fetched before the thread starts, so the thread needs nothing but a number and never touches
    // the QProcess object.
    const auto pid = static_cast<pid_t>(emulator.processId());
    // The read blocks this thread, so another one has to end the emulator, 150 ms into the wait.
    std::thread unplug([pid] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ::kill(pid, SIGKILL);
    });
    QElapsedTimer timer;
    timer.start();
    char buffer[1000];
    quint32 received = 0;
    const platform::FtStatus status = driver.read(buffer, sizeof buffer, received);
    const qint64 elapsed = timer.elapsed();
    // Joined before any check: a failed check returns from the test, and destroying a thread that
    // has not been joined ends the whole program.
    unplug.join();
    QCOMPARE(status, platform::FtIoError);
    QCOMPARE(received, 0u);
    // The limit lies between the kill at 150 ms and the time-out at 3000 ms, with room for a slow
    // computer.
    QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
}

void TestSerialPortDriver::callsWithoutAnOpenDeviceFail()
{
    SerialPortDriver driver;
    // Starts at a value other than 0, so the check after the write shows that the driver itself
    // sets the count when it fails.
    quint32 done = 7;
    char buffer[4];
    QCOMPARE(driver.resetDevice(), platform::FtInvalidHandle);
    QCOMPARE(driver.setBaudRate(9600), platform::FtInvalidHandle);
    QCOMPARE(driver.setDataCharacteristics(8, 2, 0), platform::FtInvalidHandle);
    QCOMPARE(driver.setTimeouts(800, 800), platform::FtInvalidHandle);
    QCOMPARE(driver.setRts(), platform::FtInvalidHandle);
    QCOMPARE(driver.setDtr(), platform::FtInvalidHandle);
    QCOMPARE(driver.write("x", 1, done), platform::FtInvalidHandle);
    QCOMPARE(done, 0u);
    QCOMPARE(driver.read(buffer, sizeof buffer, done), platform::FtInvalidHandle);
    QCOMPARE(driver.close(), platform::FtInvalidHandle);
    // Opening needs no open device, so an unknown serial number is reported as not found and not
    // as an invalid handle.
    QCOMPARE(driver.openBySerialNumber("NO-SUCH-BRIDGE"), platform::FtDeviceNotFound);
}

QTEST_GUILESS_MAIN(TestSerialPortDriver)
#include "tst_serial_port_driver.moc"
