// Which database the program uses at start, and how it ends when there is
// none it can use: through the real main window with fake platform parts.

#include "app_fixture.h"
#include "foreign_lock.h"
#include "support/test_environment.h"

#include "app/main_form.h"
#include "app/startup_messages.h"

#include "cvlib/cv_ini_file.h"
#include "records/record_fields.h"
#include "records/record_list_model.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using Kind = platform::MessageBoxes::Kind;
using Buttons = platform::MessageBoxes::Buttons;
using Answer = platform::MessageBoxes::Answer;

namespace {

QByteArray twoRecords()
{
    records::RecordFields fields;
    fields[records::RecordField::Date] = QStringLiteral("15 Dec 2026");
    fields[records::RecordField::Company] = QStringLiteral("Acme");
    fields[records::RecordField::Result] = QStringLiteral("Degaussed");
    return (records::makeRecordLine(1, fields) + QStringLiteral("\r\n") + records::makeRecordLine(2, fields)
            + QStringLiteral("\r\n"))
        .toUtf8();
}

bool runningAsRoot()
{
    return ::geteuid() == 0;
}


} // namespace

class TestMainFormStartup : public QObject {
    Q_OBJECT

private slots:
    void unsetPathUsesDefaultFileWithoutAsking_data();
    void unsetPathUsesDefaultFileWithoutAsking();
    void existingFileIsLoadedAndListed();
    void missingConfiguredFileAsksFirst();
    void missingConfiguredFileYesUsesDefault_data();
    void missingConfiguredFileYesUsesDefault();
    void missingConfiguredFileNoClosesAtActivation();
    void fileInUseClosesAfterTwoErrors_data();
    void fileInUseClosesAfterTwoErrors();
    void fileThatCannotBeCreatedClosesAfterTwoErrors_data();
    void fileThatCannotBeCreatedClosesAfterTwoErrors();
    void readOnlyFileClosesWithItsOwnMessage();
    void closingMessageIsShownOnceWhenTheWindowIsActivated();
    void usableDatabaseActivatesQuietly();
    void closingStopsTheClockAndReleasesTheLines();
};

void TestMainFormStartup::unsetPathUsesDefaultFileWithoutAsking_data()
{
    QTest::addColumn<bool>("writeSettings");
    QTest::addColumn<QString>("string1");
    QTest::newRow("first run, no settings file") << false << QString();
    QTest::newRow("String1 empty") << true << QString();
    QTest::newRow("String1 is Path") << true << QStringLiteral("Path");
}

void TestMainFormStartup::unsetPathUsesDefaultFileWithoutAsking()
{
    QFETCH(bool, writeSettings);
    QFETCH(QString, string1);
    InstalledFakes fakes;
    if (writeSettings)
        fakes.writeString1(string1);

    TMainForm form;

    QVERIFY(fakes.boxes.shown.isEmpty());
    QVERIFY(!form.DatabaseUnavailable);
    QCOMPARE(form.DatabasePath(), fakes.defaultDatabasePath());
    QVERIFY(QFileInfo(fakes.defaultDatabasePath()).isFile());
    QCOMPARE(readFile(fakes.defaultDatabasePath()), QByteArray());
    QCOMPARE(form.RecordLines.count(), 0);
    QCOMPARE(form.ListModel->rowCount(), 0);
    QCOMPARE(fakes.savedString1(), fakes.defaultDatabasePath());
    QVERIFY(form.LabelPrintEnabled);
    QVERIFY(form.TimerTime->isActive());
}

void TestMainFormStartup::existingFileIsLoadedAndListed()
{
    InstalledFakes fakes;
    const QString configured = fakes.folders.root() + QStringLiteral("/elsewhere.csv");
    QVERIFY(writeFile(configured, twoRecords()));
    fakes.writeString1(configured);

    TMainForm form;

    QVERIFY(fakes.boxes.shown.isEmpty());
    QCOMPARE(form.DatabasePath(), configured);
    QCOMPARE(form.RecordLines.count(), 2);
    QCOMPARE(form.ListModel->rowCount(), 2);
    QCOMPARE(readFile(configured), twoRecords());
    QCOMPARE(fakes.savedString1(), configured);
    QVERIFY(!QFileInfo::exists(fakes.defaultDatabasePath()));
}

void TestMainFormStartup::missingConfiguredFileAsksFirst()
{
    InstalledFakes fakes;
    const QString configured = QStringLiteral("/nowhere/gone.csv");
    fakes.writeString1(configured);
    fakes.boxes.answers.enqueue(Answer::Yes);

    TMainForm form;

    QCOMPARE(fakes.boxes.shown.size(), 1);
    QCOMPARE(fakes.boxes.shown[0].kind, Kind::Warning);
    QCOMPARE(fakes.boxes.shown[0].buttons, Buttons::YesNo);
    QCOMPARE(fakes.boxes.shown[0].text,
             QStringLiteral("The CSV Database File does not exist or cannot be located\r\n\r\n"
                            "If you want to create a new CSV file in the default location,\r\nclick Yes.\r\n\r\n"
                            "If you do not want to create a new CSV Database file click No.\r\n\r\n"
                            "If you previously had a CSV Database file and it is now not present,\r\nclick No\r\n\r\n"
                            "Ask your system administrator to locate the CSV Database file.\r\n\r\n"
                            "The CSV Database file was stored at this loaction:\r\n\r\n"
                            "/nowhere/gone.csv\r\n\r\n"));
}

void TestMainFormStartup::missingConfiguredFileYesUsesDefault_data()
{
    QTest::addColumn<QByteArray>("defaultFile"); // null: no file at the default path
    QTest::addColumn<int>("lines");
    QTest::newRow("no default file: created empty") << QByteArray() << 0;
    QTest::newRow("default file there: loaded, not emptied") << twoRecords() << 2;
}

void TestMainFormStartup::missingConfiguredFileYesUsesDefault()
{
    QFETCH(QByteArray, defaultFile);
    QFETCH(int, lines);
    InstalledFakes fakes;
    fakes.writeString1(QStringLiteral("/nowhere/gone.csv"));
    if (!defaultFile.isNull())
        QVERIFY(writeFile(fakes.defaultDatabasePath(), defaultFile));
    fakes.boxes.answers.enqueue(Answer::Yes);

    TMainForm form;

    QCOMPARE(fakes.boxes.shown.size(), 1);
    QVERIFY(!form.DatabaseUnavailable);
    QCOMPARE(form.DatabasePath(), fakes.defaultDatabasePath());
    QCOMPARE(readFile(fakes.defaultDatabasePath()), defaultFile.isNull() ? QByteArray() : defaultFile);
    QCOMPARE(form.RecordLines.count(), lines);
    QCOMPARE(form.ListModel->rowCount(), lines);
    QCOMPARE(fakes.savedString1(), fakes.defaultDatabasePath());
}

void TestMainFormStartup::missingConfiguredFileNoClosesAtActivation()
{
    InstalledFakes fakes;
    const QString configured = QStringLiteral("/nowhere/gone.csv");
    fakes.writeString1(configured);
    fakes.boxes.answers.enqueue(Answer::No);
    {
        TMainForm form;
        QSignalSpy closed(&form, &TMainForm::closed);
        QVERIFY(form.DatabaseUnavailable);
        QVERIFY(!QFileInfo::exists(fakes.defaultDatabasePath()));
        QVERIFY(!form.TimerTime->isActive());

        form.FormActivate();

        QCOMPARE(fakes.boxes.shown.size(), 2);
        QCOMPARE(fakes.boxes.shown[1].kind, Kind::Error);
        QCOMPARE(fakes.boxes.shown[1].buttons, Buttons::Ok);
        QCOMPARE(fakes.boxes.shown[1].text,
                 QStringLiteral("TOLM Logger will now close - missing database file.\r\n\r\n"
                                "The missing CSV Database File name is: \r\n\r\n/nowhere/gone.csv"));
        QCOMPARE(closed.count(), 1);
    }
    // The window has gone and its settings component has saved once more.
    QCOMPARE(fakes.savedString1(), configured);
}

void TestMainFormStartup::fileInUseClosesAfterTwoErrors_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("held by another program") << false;
}

void TestMainFormStartup::fileInUseClosesAfterTwoErrors()
{
    QFETCH(bool, readOnly);
    // Root may write a read-only file: an operator may not.
    if (readOnly && runningAsRoot()) {
        QCOMPARE(test_environment::runWithoutRootRights([this] { fileInUseClosesAfterTwoErrors(); }), 0);
        return;
    }
    InstalledFakes fakes;
    const QString configured = fakes.folders.root() + QStringLiteral("/busy.csv");
    QVERIFY(writeFile(configured, twoRecords()));
    fakes.writeString1(configured);
    std::optional<ForeignLock> lock;
    if (readOnly) {
        QVERIFY(QFile::setPermissions(configured, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    } else {
        lock.emplace(configured);
        QVERIFY(lock->locked());
    }

    TMainForm form;
    QVERIFY(form.DatabaseUnavailable);
    QCOMPARE(form.RecordLines.count(), 0);
    form.FormActivate();

    QCOMPARE(fakes.boxes.texts(),
             QStringList({QStringLiteral("The Database CSV File is being used by another application,\r\n"
                                         "the TOLM Logger program will now terminate. \r\n\r\n"
                                         "The CSV File name is: \r\n")
                              + configured
                              + QStringLiteral("\r\n\r\nPlease close the application that is using the log file\r\n"
                                               "and then re-launch TOLM Logger."),
                          startup_messages::closingMissingDatabase(configured)}));
    QCOMPARE(fakes.boxes.shown[0].kind, Kind::Error);
    QCOMPARE(readFile(configured), twoRecords());
}

void TestMainFormStartup::fileThatCannotBeCreatedClosesAfterTwoErrors_data()
{
    QTest::addColumn<bool>("writeProtected");
    QTest::newRow("a file stands where the folder should be") << false;
    QTest::newRow("write-protected folder") << true;
}

void TestMainFormStartup::fileThatCannotBeCreatedClosesAfterTwoErrors()
{
    QFETCH(bool, writeProtected);
    // Root may write into a write-protected folder: an operator may not.
    if (writeProtected && runningAsRoot()) {
        QCOMPARE(test_environment::runWithoutRootRights([this] { fileThatCannotBeCreatedClosesAfterTwoErrors(); }),
                 0);
        return;
    }
    InstalledFakes fakes;
    QVERIFY(QDir().mkpath(fakes.folders.root() + QStringLiteral("/TOLM")));
    if (writeProtected) {
        QVERIFY(QDir().mkpath(fakes.programFolder()));
        QVERIFY(QFile::setPermissions(fakes.programFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else {
        QVERIFY(writeFile(fakes.programFolder(), "not a folder"));
    }

    {
        TMainForm form;
        QVERIFY(form.DatabaseUnavailable);
        QCOMPARE(form.CvIniFile->String1(), fakes.defaultDatabasePath());
        form.FormActivate();
    }
    if (writeProtected)
        QFile::setPermissions(fakes.programFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ExeOwner);

    const QString path = fakes.defaultDatabasePath();
    QCOMPARE(fakes.boxes.texts(),
             QStringList({QStringLiteral("Unable to create the Database CSV file.\r\n\r\n"
                                         "the TOLM Logger program will now terminate. \r\n\r\n"
                                         "The CSV File name is: \r\n")
                              + path + QStringLiteral("\r\n\r\nPlease check that this path is not write protected."),
                          QStringLiteral("TOLM Logger will now close - missing database file.\r\n\r\n"
                                         "The missing CSV Database File name is: \r\n\r\n")
                              + path}));
    QCOMPARE(fakes.boxes.shown[0].kind, Kind::Error);
}

void TestMainFormStartup::readOnlyFileClosesWithItsOwnMessage()
{
    // Root may write a read-only file: an operator may not.
    if (runningAsRoot()) {
        QCOMPARE(test_environment::runWithoutRootRights([this] { readOnlyFileClosesWithItsOwnMessage(); }), 0);
        return;
    }
    InstalledFakes fakes;
    const QString configured = fakes.folders.root() + QStringLiteral("/read-only.csv");
    QVERIFY(writeFile(configured, twoRecords()));
    fakes.writeString1(configured);
    QVERIFY(QFile::setPermissions(configured, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    TMainForm form;
    QVERIFY(form.DatabaseUnavailable);
    form.FormActivate();

    QCOMPARE(fakes.boxes.texts(),
             QStringList({QStringLiteral("The Database CSV File cannot be written: it is read-only,\r\nor this user may "
                                         "not write to it. The TOLM Logger program will now terminate.\r\n\r\n"
                                         "The CSV File name is: \r\n")
                              + configured
                              + QStringLiteral("\r\n\r\nPlease allow this user to write to the file\r\nand then "
                                               "re-launch TOLM Logger."),
                          startup_messages::closingMissingDatabase(configured)}));
    QCOMPARE(fakes.boxes.shown[0].kind, Kind::Error);
    QCOMPARE(readFile(configured), twoRecords());
}

void TestMainFormStartup::closingMessageIsShownOnceWhenTheWindowIsActivated()
{
    InstalledFakes fakes;
    fakes.writeString1(QStringLiteral("/nowhere/gone.csv"));
    fakes.boxes.answers.enqueue(Answer::No);
    TMainForm form;
    QSignalSpy closed(&form, &TMainForm::closed);

    form.show();
    form.activateWindow();
    QTRY_COMPARE(closed.count(), 1);
    // Any later activation stays quiet.
    form.FormActivate();

    QCOMPARE(fakes.boxes.shown.size(), 2);
    QVERIFY(!form.isVisible());
}

void TestMainFormStartup::usableDatabaseActivatesQuietly()
{
    InstalledFakes fakes;
    TMainForm form;
    QSignalSpy closed(&form, &TMainForm::closed);

    form.FormActivate();

    QVERIFY(fakes.boxes.shown.isEmpty());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(form.windowTitle(), QStringLiteral(" TOLM Logger"));
    // No printer is installed: label printing goes off without a word.
    QVERIFY(!form.LabelPrintEnabled);
}

void TestMainFormStartup::closingStopsTheClockAndReleasesTheLines()
{
    InstalledFakes fakes;
    QVERIFY(QDir().mkpath(fakes.programFolder()));
    QVERIFY(writeFile(fakes.defaultDatabasePath(), twoRecords()));
    TMainForm form;
    QSignalSpy closed(&form, &TMainForm::closed);
    QCOMPARE(form.RecordLines.count(), 2);

    form.Exit1->trigger();

    QCOMPARE(closed.count(), 1);
    QVERIFY(!form.TimerTime->isActive());
    QCOMPARE(form.RecordLines.count(), 0);
    QCOMPARE(form.ListModel->rowCount(), 0);
    QCOMPARE(readFile(fakes.defaultDatabasePath()), twoRecords());
}

QTEST_MAIN(TestMainFormStartup)
#include "tst_main_form_startup.moc"
