// Which database the program uses at start, and how it ends when there is
// none it can use: the station session's start-up with fake platform parts,
// and the real main window's activation that closes the program.

#include "station_rig.h"
#include "foreign_lock.h"
#include "support/test_environment.h"
#include "support/window_controls.h"

#include "app/main_form.h"
#include "app/program_windows.h"
#include "app/startup_messages.h"

#include "cvlib/cv_checkbox.h"
#include "cvlib/cv_labeled_edit.h"
#include "printing/ui/form_label.h"
#include "records/record_fields.h"
#include "records/record_list_model.h"
#include "supervisor/ui/supervisor_form.h"

#include <QAction>
#include <QFileInfo>
#include <QMap>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace app;
using Kind = platform::MessageBoxes::Kind;
using Buttons = platform::MessageBoxes::Buttons;
using Answer = platform::MessageBoxes::Answer;

namespace {
// The bytes of a small database: two record lines numbered 1 and 2, each ended by CR LF. Tests
// write them to a file and compare the file with them again after start-up, so a truncation, a
// rewrite or a changed line end shows up as a difference.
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

// The permission bits of a file or folder do not stop root, so a write-protected set-up proves
// nothing for that user. Tests that depend on such bits ask this first and run themselves again
// without root rights.
bool runningAsRoot()
{
    return ::geteuid() == 0;
}


// The main window becomes the active window, as when the operator comes to
// it; its activation handler runs.
void activate(TMainForm& form)
{
    // The window has to be shown first, because a hidden window cannot become active.
    form.show();
    form.activateWindow();
    // The wait runs the event loop, so the activation handler can already close the window in
    // here. A window that closes itself may never be seen as active, which is why a failed wait is
    // only a warning and the caller's own checks decide.
    if (!QTest::qWaitForWindowActive(&form))
        qWarning("the main window did not become active");
}

// The settings file as section/key = value, whatever the order of its lines.
QMap<QString, QString> settingsValues(const QString& path)
{
    QMap<QString, QString> values;
    QString section;
    for (const QString& line : QString::fromUtf8(readFile(path)).split(u'\n')) {
        // A header such as "[Strings]" names the section for the lines after it, until the next
        // header. Cutting one character at each end leaves "Strings".
        if (line.startsWith(u'[') && line.endsWith(u']'))
            section = line.mid(1, line.size() - 2);
        else if (const qsizetype equals = line.indexOf(u'='); equals > 0)
            values.insert(section + u'/' + line.left(equals), line.mid(equals + 1));
    }
    return values;
}

} // namespace

// Qt Test runs the private slots, and a slot whose name ends in _data supplies the rows for its
// namesake. Each test builds its own fakes, so no settings, files or answers carry over. Tests of
// the session alone start it through StationRig. Those that need activation or closing build the
// real window on InstalledFakes, which is declared first so that it outlives the window.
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
    void settingsWrittenBeforeTheUpgradeReadTheSame();
};

// Three ways in which no path has been chosen yet. The flag is needed to tell a settings file that
// is absent from one that holds an empty String1, and the word "Path" counts as unset too.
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
    StationRig rig;
    const InstalledFakes& fakes = rig.fakes;
    // The setting has to be written before start(), because the session settles on its database in
    // that call.
    if (writeSettings)
        fakes.writeString1(string1);

    const StationSession& session = rig.start();

    QVERIFY(fakes.boxes.shown.isEmpty());
    QVERIFY(!session.DatabaseUnavailable());
    QCOMPARE(session.DatabasePath(), fakes.defaultDatabasePath());
    // isFile() proves that the file was really created. The comparison after it proves that it
    // starts with no bytes at all, so not even a heading line is written.
    QVERIFY(QFileInfo(fakes.defaultDatabasePath()).isFile());
    QCOMPARE(readFile(fakes.defaultDatabasePath()), QByteArray());
    QCOMPARE(session.RecordLines().count(), 0);
    QCOMPARE(session.listModel().rowCount(), 0);
    // The path that was chosen is saved, so the next start finds it configured and no longer
    // depends on the unset case.
    QCOMPARE(fakes.savedString1(), fakes.defaultDatabasePath());
    QVERIFY(session.LabelPrintEnabled());
    QVERIFY(session.clockRunning());
}

void TestMainFormStartup::existingFileIsLoadedAndListed()
{
    StationRig rig;
    const InstalledFakes& fakes = rig.fakes;
    // The file lies away from the default path, so the test can tell which of the two was opened.
    const QString configured = fakes.folders.root() + QStringLiteral("/elsewhere.csv");
    QVERIFY(writeFile(configured, twoRecords()));
    fakes.writeString1(configured);

    const StationSession& session = rig.start();

    QVERIFY(fakes.boxes.shown.isEmpty());
    QCOMPARE(session.DatabasePath(), configured);
    QCOMPARE(session.RecordLines().count(), 2);
    QCOMPARE(session.listModel().rowCount(), 2);
    // Loading must leave the bytes as they are, even though the file is opened for later writing
    // too.
    QCOMPARE(readFile(configured), twoRecords());
    QCOMPARE(fakes.savedString1(), configured);
    // A usable configured file must not leave an empty second database behind at the default path.
    QVERIFY(!QFileInfo::exists(fakes.defaultDatabasePath()));
}

void TestMainFormStartup::missingConfiguredFileAsksFirst()
{
    StationRig rig;
    InstalledFakes& fakes = rig.fakes;
    const QString configured = QStringLiteral("/nowhere/gone.csv");
    fakes.writeString1(configured);
    // The question is put while start() is running, when the test cannot step in, so the answer
    // waits in the queue beforehand.
    fakes.boxes.answers.enqueue(Answer::Yes);

    rig.start();

    // One box only: after Yes the session goes on with the default file and has nothing more to
    // say.
    QCOMPARE(fakes.boxes.shown.size(), 1);
    QCOMPARE(fakes.boxes.shown[0].kind, Kind::Warning);
    QCOMPARE(fakes.boxes.shown[0].buttons, Buttons::YesNo);
    // The text is compared whole, with its line ends, and has to finish with the configured path,
    // which tells the administrator which file to look for.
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
    // Yes means "use the default location", not "start afresh". If the file were created without
    // looking, this row would lose its two records.
    QTest::newRow("default file there: loaded, not emptied") << twoRecords() << 2;
}

void TestMainFormStartup::missingConfiguredFileYesUsesDefault()
{
    QFETCH(QByteArray, defaultFile);
    QFETCH(int, lines);
    StationRig rig;
    InstalledFakes& fakes = rig.fakes;
    fakes.writeString1(QStringLiteral("/nowhere/gone.csv"));
    // A null array means that no file is written, whereas an empty one that is not null would
    // create a file of no bytes.
    if (!defaultFile.isNull())
        QVERIFY(writeFile(fakes.defaultDatabasePath(), defaultFile));
    fakes.boxes.answers.enqueue(Answer::Yes);

    const StationSession& session = rig.start();

    QCOMPARE(fakes.boxes.shown.size(), 1);
    QVERIFY(!session.DatabaseUnavailable());
    QCOMPARE(session.DatabasePath(), fakes.defaultDatabasePath());
    QCOMPARE(readFile(fakes.defaultDatabasePath()), defaultFile.isNull() ? QByteArray() : defaultFile);
    QCOMPARE(session.RecordLines().count(), lines);
    QCOMPARE(session.listModel().rowCount(), lines);
    // The path that could not be found is replaced in the settings, so the same question does not
    // come back at the next start.
    QCOMPARE(fakes.savedString1(), fakes.defaultDatabasePath());
}

void TestMainFormStartup::missingConfiguredFileNoClosesAtActivation()
{
    // The fakes stand outside the inner block because the window saves its settings while it is
    // destroyed, and the saved value is read after that.
    InstalledFakes fakes;
    const QString configured = QStringLiteral("/nowhere/gone.csv");
    fakes.writeString1(configured);
    fakes.boxes.answers.enqueue(Answer::No);
    {
        // Start-up runs inside the constructor and uses up the queued No here. The window still
        // comes into being without a database, and the program ends only once it is activated.
        TMainForm form;
        QSignalSpy closed(&form, &TMainForm::closed);
        QVERIFY(form.session().DatabaseUnavailable());
        QVERIFY(!QFileInfo::exists(fakes.defaultDatabasePath()));
        QVERIFY(!form.session().clockRunning());

        activate(form);

        // The closing message comes from the activation, which may arrive through the event loop,
        // so the check retries. Box 0 is the question from start-up and box 1 the closing message.
        QTRY_COMPARE(fakes.boxes.shown.size(), 2);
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
        // The lock has to be held before the window is built, since the database is opened there.
        // It is declared before the window too, so it is released only after the window has gone.
        lock.emplace(configured);
        QVERIFY(lock->locked());
    }

    TMainForm form;
    QVERIFY(form.session().DatabaseUnavailable());
    // The file holds two records, yet none may be listed while another program has hold of it.
    QCOMPARE(form.session().RecordLines().count(), 0);
    activate(form);

    QTRY_COMPARE(fakes.boxes.shown.size(), 2);
    // The order counts: start-up first gives the cause, then the activation gives the closing
    // message. Both name the configured file.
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

// Two obstacles to creating the file: in the first row the folder itself cannot be made, in the
// second it exists but takes no new files.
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
        // The lambda calls this same function for the same row. Without root rights
        // runningAsRoot() is false, so the second pass goes on to the real checks, and 0 means
        // that it succeeded.
        QCOMPARE(test_environment::runWithoutRootRights([this] { fileThatCannotBeCreatedClosesAfterTwoErrors(); }),
                 0);
        return;
    }
    InstalledFakes fakes;
    QVERIFY(QDir().mkpath(fakes.folders.root() + QStringLiteral("/TOLM")));
    if (writeProtected) {
        QVERIFY(QDir().mkpath(fakes.programFolder()));
        // Read and execute without write: the folder can be entered and listed, but no file can be
        // created in it.
        QVERIFY(QFile::setPermissions(fakes.programFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else {
        QVERIFY(writeFile(fakes.programFolder(), "not a folder"));
    }

    {
        TMainForm form;
        QVERIFY(form.session().DatabaseUnavailable());
        // The default path is kept as the saved one although nothing could be created there, so
        // the closing message has a file name to show.
        QCOMPARE(form.session().savedDatabasePath(), fakes.defaultDatabasePath());
        activate(form);
        QTRY_COMPARE(fakes.boxes.shown.size(), 2);
    }
    // The owner gets the write right back only after the window has gone, so that saving at
    // destruction still meets the protected folder. Without that right, entries in the folder
    // could not be deleted later.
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
    // The owner can still read the file, so only the attempt to write can reveal the problem. That
    // separates this case from a file that is missing.
    QVERIFY(QFile::setPermissions(configured, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    TMainForm form;
    QVERIFY(form.session().DatabaseUnavailable());
    activate(form);

    QTRY_COMPARE(fakes.boxes.shown.size(), 2);
    // A read-only file must not be reported as being in use: the operator would look for a program
    // to close when the file's permissions are what needs changing.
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

    // The window is shown directly and not through activate(), because it closes itself here and
    // the signal is the thing to wait for.
    form.show();
    form.activateWindow();
    QTRY_COMPARE(closed.count(), 1);
    // Any later activation stays quiet.
    QEvent activation(QEvent::WindowActivate);
    // sendEvent() delivers the event before it returns, so a repeated message would already be
    // among the boxes counted next. The two expected are the question from start-up and one
    // closing message.
    QApplication::sendEvent(&form, &activation);

    QCOMPARE(fakes.boxes.shown.size(), 2);
    QVERIFY(!form.isVisible());
}

void TestMainFormStartup::usableDatabaseActivatesQuietly()
{
    // With no settings written and no answer queued, start-up has to manage with the default file
    // and without a question.
    InstalledFakes fakes;
    TMainForm form;
    QSignalSpy closed(&form, &TMainForm::closed);

    activate(form);

    QVERIFY(fakes.boxes.shown.isEmpty());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(form.windowTitle(), QStringLiteral(" TOLM Logger"));
    // No printer is installed: label printing goes off without a word.
    QVERIFY(!form.session().LabelPrintEnabled());
}

void TestMainFormStartup::closingStopsTheClockAndReleasesTheLines()
{
    InstalledFakes fakes;
    // The file is put at the default path with no settings file, so it is loaded without a
    // question.
    QVERIFY(QDir().mkpath(fakes.programFolder()));
    QVERIFY(writeFile(fakes.defaultDatabasePath(), twoRecords()));
    TMainForm form;
    QSignalSpy closed(&form, &TMainForm::closed);
    QCOMPARE(form.session().RecordLines().count(), 2);

    // trigger() runs the close before it returns, so nothing has to be waited for. The window
    // object lives on until the test ends, which allows a look at its session after the close.
    form.findChild<QAction*>(QStringLiteral("Exit1"))->trigger();

    QCOMPARE(closed.count(), 1);
    QVERIFY(!form.session().clockRunning());
    QCOMPARE(form.session().RecordLines().count(), 0);
    QCOMPARE(form.session().listModel().rowCount(), 0);
    // Only the lines in memory are released. The records in the file must survive the close.
    QCOMPARE(readFile(fakes.defaultDatabasePath()), twoRecords());
}


// A station updated to this version keeps its database path, label printer,
// supervisor choices and label layout: the settings file its earlier version
// wrote is read the same, and written back the same.
void TestMainFormStartup::settingsWrittenBeforeTheUpgradeReadTheSame()
{
    InstalledFakes fakes;
    const QString database = fakes.folders.root() + QStringLiteral("/station share/tolm_log.csv");
    QVERIFY(QDir().mkpath(QFileInfo(database).absolutePath()));
    QVERIFY(writeFile(database, twoRecords()));
    QVERIFY(QDir().mkpath(fakes.programFolder()));
    QByteArray before = readFile(QStringLiteral(TOLM_TEST_DATA "/settings_before_upgrade.ini"));
    // The sample settings hold a marker in place of the station's own folder. It becomes the fake
    // root, so the stored path leads to the file written above, blank in the folder name included.
    before.replace("{ROAMING}", fakes.folders.root().toUtf8());
    QVERIFY(writeFile(fakes.settingsPath(), before));
    const QMap<QString, QString> valuesBefore = settingsValues(fakes.settingsPath());
    // Confirms the set-up: if the sample did not name this very file, the session would open
    // another one and the later checks would say little.
    QCOMPARE(valuesBefore.value(QStringLiteral("Window_MainForm_CvIniFile_Strings/String1")), database);

    {
        // The inner block destroys the windows, and with them their settings are written back,
        // before the file is read for the second time.
        ProgramWindows windows;
        TMainForm& form = *windows.MainForm();
        activate(form);

        QCOMPARE(fakes.boxes.texts(), QStringList());
        QCOMPARE(form.session().DatabasePath(), database);
        QCOMPARE(form.session().RecordLines().count(), 2);
        QCOMPARE(form.session().labelPrinterName(), QStringLiteral("Label Printer 2"));
        QCOMPARE(windows.FormLabel()->printerName(), QStringLiteral("Label Printer 2"));
        QCOMPARE(controlOf<cvlib::TCvLabeledEdit>(*windows.FormLabel(), "CvEditLabelTopMargin")->text(), QStringLiteral("7"));
        QVERIFY(controlOf<cvlib::TCvCheckbox>(*windows.FormLabel(), "CvCheckMediaInfoRemarks")->isChecked());
        QCOMPARE(windows.SupervisorForm()->LineSpacing(), QStringLiteral("85"));
        QVERIFY(!windows.SupervisorForm()->Choices().mandatory[0]);
        // Remarks are not displayed.
        QVERIFY(form.findChild<QWidget*>(QStringLiteral("EditMediaInfoRemarks"))->isHidden());
        QVERIFY(!form.findChild<QWidget*>(QStringLiteral("EditMediaInfoSN"))->isHidden());
    }

    const QMap<QString, QString> valuesAfter = settingsValues(fakes.settingsPath());
    for (auto value = valuesBefore.cbegin(); value != valuesBefore.cend(); ++value)
        QCOMPARE(valuesAfter.value(value.key(), QStringLiteral("<missing>")), value.value());
}

QTEST_MAIN(TestMainFormStartup)
#include "tst_main_form_startup.moc"
