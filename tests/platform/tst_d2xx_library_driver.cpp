/*
 * Checks D2xxLibraryDriver against a fake library that logs its calls, from loading by name to
 * closing the device. Both the driver and m_fake load the same library file: the driver makes the
 * calls, and the fake's extra entry points set the reply, inject failures and return the log. Each
 * test therefore compares what the driver returned with what reached the library. init must run
 * first, as it resolves those entry points and clears what the previous test left.
 */
#include "platform/d2xx_library_driver.h"
#include "support/test_environment.h"

#include <QLibrary>
#include <QtTest>

using platform::D2xxLibraryDriver;
using platform::FtOk;

class TestD2xxLibraryDriver : public QObject {
    Q_OBJECT

private slots:
    void init();
    void missingLibraryGivesNoDriver();
    void libraryLackingAnEntryPointGivesNoDriver();
    void listsDevicesWithTheDocumentedArguments();
    void exchangeCallsTheLibraryInOrderOnTheOpenHandle();
    void statusesOfTheLibraryPassThrough();
    void callsWithoutAnOpenDeviceNeverReachTheLibrary();

private:
    // Copies the text at once, because the fake's pointer is not valid beyond its next logged
    // call.
    QString log() const { return QString::fromLatin1(m_log()); }
    std::unique_ptr<D2xxLibraryDriver> loadFake();

    // The system maps a library once per process, so this object and the driver under test reach
    // the same log and failures.
    QLibrary m_fake{QStringLiteral(FAKE_FTD2XX_PATH)};
    const char* (*m_log)() = nullptr;
    void (*m_reset)(const char*) = nullptr;
    void (*m_fail)(const char*, unsigned) = nullptr;
};

// Qt Test calls init before each test function, so every test starts with an empty log, no
// failures and a full reply.
void TestD2xxLibraryDriver::init()
{
    QVERIFY2(m_fake.load(), qPrintable(m_fake.errorString()));
    m_log = reinterpret_cast<const char* (*)()>(m_fake.resolve("fake_ftd2xx_log"));
    m_reset = reinterpret_cast<void (*)(const char*)>(m_fake.resolve("fake_ftd2xx_reset"));
    m_fail = reinterpret_cast<void (*)(const char*, unsigned)>(m_fake.resolve("fake_ftd2xx_fail"));
    // All three pointers must be found; a null one would be called in the next line or later in a
    // test.
    QVERIFY(m_log && m_reset && m_fail);
    m_reset("~,TOLM,D,M20,12345,2.1,20,1200\r\n");
}

// Prints the loader's reason and returns null on failure, so callers must check the driver before
// using it.
std::unique_ptr<D2xxLibraryDriver> TestD2xxLibraryDriver::loadFake()
{
    QString error;
    auto driver = D2xxLibraryDriver::load({QStringLiteral(FAKE_FTD2XX_PATH)}, &error);
    if (!driver)
        qWarning() << error;
    return driver;
}

void TestD2xxLibraryDriver::missingLibraryGivesNoDriver()
{
    // With the real library present, loading by the default names would succeed and the checks
    // below would not hold, so the names are tried first.
    for (const QString& name : D2xxLibraryDriver::defaultLibraryNames()) {
        QLibrary installed(name);
        if (installed.load()) {
            // The trial load is undone so that it does not keep the real library in the process.
            installed.unload();
            TOLM_REQUIRE_ENVIRONMENT(QStringLiteral("FTDI's D2XX library is installed on this computer"));
        }
    }
    QString error;
    QCOMPARE(D2xxLibraryDriver::load(D2xxLibraryDriver::defaultLibraryNames(), &error), nullptr);
    QVERIFY2(error.contains(QLatin1String("libftd2xx")), qPrintable(error));
    QVERIFY(!D2xxLibraryDriver::isAvailable());
    // An empty list of names is an ordinary failure: there is nothing to try and no driver.
    QCOMPARE(D2xxLibraryDriver::load({}, &error), nullptr);
}

void TestD2xxLibraryDriver::libraryLackingAnEntryPointGivesNoDriver()
{
    QString error;
    QCOMPARE(D2xxLibraryDriver::load({QStringLiteral(FAKE_FTD2XX_WITHOUT_CLOSE_PATH)}, &error), nullptr);
    QVERIFY2(error.contains(QLatin1String("lacks FT_Close")), qPrintable(error));

    // A later name in the list is tried when an earlier one is unusable.
    auto driver = D2xxLibraryDriver::load(
        {QStringLiteral("libftd2xx-not-here.so"), QStringLiteral(FAKE_FTD2XX_WITHOUT_CLOSE_PATH),
         QStringLiteral(FAKE_FTD2XX_PATH)},
        &error);
    QVERIFY(driver);
    // Only the file names are compared, so the directory part of the path may be written
    // differently.
    QCOMPARE(QFileInfo(driver->libraryPath()).fileName(), QFileInfo(QStringLiteral(FAKE_FTD2XX_PATH)).fileName());
}

void TestD2xxLibraryDriver::listsDevicesWithTheDocumentedArguments()
{
    auto driver = loadFake();
    QVERIFY(driver);

    quint32 count = 0;
    QCOMPARE(driver->deviceCount(count), FtOk);
    QCOMPARE(count, 2u);

    char serial[50];
    // Filling the buffer with x makes a missing terminator visible: the QByteArray below would run
    // on past FT0002.
    std::memset(serial, 'x', sizeof serial);
    QCOMPARE(driver->serialNumberByIndex(1, serial, sizeof serial), FtOk);
    QCOMPARE(QByteArray(serial), QByteArray("FT0002"));

    // Four bytes hold three characters and the NUL, so FT0001 is cut to FT0. The fake copies seven
    // bytes whatever the size, so the cut has to happen in the driver.
    char small[4];
    QCOMPARE(driver->serialNumberByIndex(0, small, sizeof small), FtOk);
    QCOMPARE(QByteArray(small), QByteArray("FT0"));

    // An index past the last device is not caught by the driver: the library is asked, and its
    // status 2 comes back.
    QCOMPARE(driver->serialNumberByIndex(5, serial, sizeof serial), 2u);

    QCOMPARE(log(), QStringLiteral("FT_ListDevices count flags=80000000 arg2=null\n"
                                   "FT_ListDevices index=1 flags=40000001\n"
                                   "FT_ListDevices index=0 flags=40000001\n"
                                   "FT_ListDevices index=5 flags=40000001\n"));
}

void TestD2xxLibraryDriver::exchangeCallsTheLibraryInOrderOnTheOpenHandle()
{
    auto driver = loadFake();
    QVERIFY(driver);

    // A failed open leaves nothing to release, so the log below has no FT_Close before the next
    // open, and the same driver can go on.
    QCOMPARE(driver->openBySerialNumber("FT0009"), 2u);
    QCOMPARE(driver->openBySerialNumber("FT0002"), FtOk);
    QCOMPARE(driver->resetDevice(), FtOk);
    QCOMPARE(driver->setBaudRate(9600), FtOk);
    QCOMPARE(driver->setDataCharacteristics(8, 2, 0), FtOk);
    // The two times differ so that swapped read and write arguments would show in the log.
    QCOMPARE(driver->setTimeouts(800, 200), FtOk);
    QCOMPARE(driver->setRts(), FtOk);
    QCOMPARE(driver->setDtr(), FtOk);
    quint32 written = 0;
    QCOMPARE(driver->write("~\r", 2, written), FtOk);
    QCOMPARE(written, 2u);
    char buffer[1000];
    quint32 received = 0;
    QCOMPARE(driver->read(buffer, sizeof buffer, received), FtOk);
    // The buffer is not terminated, so the length must come from received.
    QCOMPARE(QByteArray(buffer, received), QByteArray("~,TOLM,D,M20,12345,2.1,20,1200\r\n"));
    QCOMPARE(driver->close(), FtOk);

    QCOMPARE(log(), QStringLiteral("FT_OpenEx FT0009 flags=1\n"
                                   "FT_OpenEx FT0002 flags=1\n"
                                   "FT_ResetDevice FT0002\n"
                                   "FT_SetBaudRate FT0002 9600\n"
                                   "FT_SetDataCharacteristics FT0002 8 2 0\n"
                                   "FT_SetTimeouts FT0002 800 200\n"
                                   "FT_SetRts FT0002\n"
                                   "FT_SetDtr FT0002\n"
                                   "FT_Write FT0002 ~\r\n"
                                   "FT_Read FT0002 1000\n"
                                   "FT_Close FT0002\n"));
}

void TestD2xxLibraryDriver::statusesOfTheLibraryPassThrough()
{
    auto driver = loadFake();
    QVERIFY(driver);

    m_fail("FT_ListDevices", 4);
    // The start value 77 shows that a failed count leaves the caller's variable alone, unlike a
    // failed read, which sets received from 99 to 0.
    quint32 count = 77;
    QCOMPARE(driver->deviceCount(count), 4u);
    QCOMPARE(count, 77u);

    m_fail("FT_SetRts", 18);
    m_fail("FT_Read", 4);
    QCOMPARE(driver->openBySerialNumber("FT0001"), FtOk);
    // A failed call does not close the device: the read below still reaches the library and
    // returns that function's own status.
    QCOMPARE(driver->setRts(), 18u);
    char buffer[10];
    quint32 received = 99;
    QCOMPARE(driver->read(buffer, sizeof buffer, received), 4u);
    QCOMPARE(received, 0u);
}

void TestD2xxLibraryDriver::callsWithoutAnOpenDeviceNeverReachTheLibrary()
{
    auto driver = loadFake();
    QVERIFY(driver);

    // Starts at 5 so that the zero after the refused write proves the driver set it.
    quint32 done = 5;
    char buffer[4];
    QCOMPARE(driver->resetDevice(), platform::FtInvalidHandle);
    QCOMPARE(driver->write("x", 1, done), platform::FtInvalidHandle);
    QCOMPARE(done, 0u);
    QCOMPARE(driver->read(buffer, sizeof buffer, done), platform::FtInvalidHandle);
    QCOMPARE(driver->close(), platform::FtInvalidHandle);

    // A second open releases the device opened first.
    QCOMPARE(driver->openBySerialNumber("FT0001"), FtOk);
    QCOMPARE(driver->openBySerialNumber("FT0002"), FtOk);
    // Destroying the driver must close the device still open, which gives the last line of the
    // log.
    driver.reset();
    // The log starts with the first open, so none of the four calls refused above reached the
    // library. FT0001 is closed before FT0002 is opened, not after.
    QCOMPARE(log(), QStringLiteral("FT_OpenEx FT0001 flags=1\n"
                                   "FT_Close FT0001\n"
                                   "FT_OpenEx FT0002 flags=1\n"
                                   "FT_Close FT0002\n"));
}

QTEST_GUILESS_MAIN(TestD2xxLibraryDriver)
#include "tst_d2xx_library_driver.moc"
