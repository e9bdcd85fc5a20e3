// Discovery end to end in real time: the machine emulator program on a
// pseudo-terminal, the serial-port bridge driver, the link and the discovery
// exactly as the program runs them.

#include "support/test_environment.h"

#include "machine/d2xx_ansi_unit.h"
#include "machine/machine_discovery.h"
#include "platform/clock.h"
#include "platform/serial_port_driver.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using machine::DiscoveryResult;
using Outcome = machine::DiscoveryResult::Outcome;

namespace {

// The emulator program serving one machine; its first output line is the
// terminal's device path.
class EmulatorProcess {
public:
    bool start(const QStringList& arguments)
    {
        m_process.start(QStringLiteral(TOLM_MACHINE_EMULATOR_PATH), arguments);
        if (!m_process.waitForStarted(5000))
            return false;
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(5000))
                return false;
        }
        m_devicePath = QString::fromLocal8Bit(m_process.readLine().trimmed());
        return QFileInfo::exists(m_devicePath);
    }
    ~EmulatorProcess()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    QString devicePath() const { return m_devicePath; }

private:
    QProcess m_process;
    QString m_devicePath;
};

struct Outcomes {
    DiscoveryResult result;
    qint64 tookMs = 0;
};

// Bridges of this computer would be asked before the emulator's terminal.
bool onlyTheEmulatorIsListed(platform::SerialPortDriver& driver)
{
    quint32 count = 0;
    return driver.deviceCount(count) == platform::FtOk && count == 1;
}

// One discovery as "Find Machine" runs it, with the real clock.
Outcomes discover(platform::BridgeDriver& driver)
{
    platform::SystemClock clock;
    machine::D2XXAnsiUnit link(driver, clock);
    QElapsedTimer timer;
    timer.start();
    Outcomes outcomes{machine::MachineDiscovery(link).FindFTDI(), 0};
    outcomes.tookMs = timer.elapsed();
    return outcomes;
}

const char* const OtherBridgesAttached = "FTDI bridges attached to this computer would be asked before the emulator";

} // namespace

class TestDiscoveryPty : public QObject {
    Q_OBJECT

private slots:
    void identifiesTheEmulatedMachine_data();
    void identifiesTheEmulatedMachine();
    void silentMachineIsNoMachine();
};

void TestDiscoveryPty::identifiesTheEmulatedMachine_data()
{
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<bool>("throughLongLink");
    QTest::newRow("listed by its serial number") << QByteArray("TOLMPTY1") << false;
    QTest::newRow("named by its device path") << QByteArray() << false;
    // The stable names under /dev/serial/by-id are far longer than the 49
    // characters the link keeps of a serial number.
    QTest::newRow("named by a long link to the device") << QByteArray() << true;
}

void TestDiscoveryPty::identifiesTheEmulatedMachine()
{
    QFETCH(QByteArray, serial);
    QFETCH(bool, throughLongLink);

    EmulatorProcess emulator;
    QVERIFY(emulator.start({"--type", "C", "--model", "CR-7", "--serial", "90210", "--firmware", "1.4",
                            "--destroy-time", "30", "--cycles", "77"}));
    QString path = emulator.devicePath();
    QTemporaryDir dir;
    if (throughLongLink) {
        QVERIFY(dir.isValid());
        const QString stem = dir.filePath(QStringLiteral("usb-FTDI_FT232R_USB_UART_A5XK3RJT-if00-port0-"));
        path = stem + QString(100 - stem.size(), QLatin1Char('0'));
        QVERIFY(QFile::link(emulator.devicePath(), path));
    }

    platform::SerialPortDriver driver;
    driver.addExtraDevice(path, serial);
    if (!onlyTheEmulatorIsListed(driver))
        TOLM_REQUIRE_ENVIRONMENT(QString::fromLatin1(OtherBridgesAttached));
    char listedSerial[256];
    QCOMPARE(driver.serialNumberByIndex(0, listedSerial, sizeof listedSerial), platform::FtOk);
    const Outcomes outcomes = discover(driver);

    QCOMPARE(outcomes.result.outcome, Outcome::Found);
    QCOMPARE(outcomes.result.MachineUsbSerial, QByteArray(listedSerial));
    if (!serial.isEmpty())
        QCOMPARE(outcomes.result.MachineUsbSerial, serial);
    const machine::MachineIdentity& identity = outcomes.result.identity;
    QCOMPARE(identity.typeCode, 'C');
    QCOMPARE(identity.typeText, QStringLiteral("Crusher"));
    QCOMPARE(identity.model, QStringLiteral("CR-7"));
    QCOMPARE(identity.serial, QStringLiteral("90210"));
    QCOMPARE(identity.firmware, QStringLiteral("1.4"));
    QCOMPARE(identity.destroyTime, 30);
    QCOMPARE(identity.cycles, QStringLiteral("77"));
    // The reply is read only after the full second's wait.
    QVERIFY2(outcomes.tookMs >= 1000, qPrintable(QString::number(outcomes.tookMs)));
}

void TestDiscoveryPty::silentMachineIsNoMachine()
{
    EmulatorProcess emulator;
    QVERIFY(emulator.start({"--silent"}));

    platform::SerialPortDriver driver;
    driver.addExtraDevice(emulator.devicePath(), "TOLMPTY1");
    if (!onlyTheEmulatorIsListed(driver))
        TOLM_REQUIRE_ENVIRONMENT(QString::fromLatin1(OtherBridgesAttached));
    const Outcomes outcomes = discover(driver);

    QCOMPARE(outcomes.result.outcome, Outcome::NoMachine);
    QVERIFY(outcomes.result.MachineUsbSerial.isEmpty());
    // The one-second wait, then the read's 800 ms time-out.
    QVERIFY2(outcomes.tookMs >= 1800, qPrintable(QString::number(outcomes.tookMs)));
}

QTEST_GUILESS_MAIN(TestDiscoveryPty)
#include "tst_discovery_pty.moc"
