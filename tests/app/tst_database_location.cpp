// Archiving and moving the database through the real database window, shown
// modally as the supervisor window shows it, on the real main window with
// fake boxes and a scripted save dialog.

#include "app_fixture.h"
#include "support/window_controls.h"

#include "app/main_form.h"
#include "app/program_windows.h"
#include "app/station_session.h"

#include "cvlib/cv_labeled_edit.h"
#include "cvlib/ini_profile.h"
#include "fakes/fake_file_dialogs.h"
#include "records/central/central_settings.h"
#include "records/database_file_calls.h"
#include "records/record_chain.h"
#include "records/record_fields.h"
#include "records/record_list_model.h"
#include "records/record_verification.h"
#include "records/ui/database_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace app;

using Kind = platform::MessageBoxes::Kind;
using Answer = platform::MessageBoxes::Answer;

namespace {

// The first line of an archive. The database file has no such line, so an archive is expected to
// be this header followed by the bytes of the database.
const QByteArray Header = records::MakeFileHeader().toLatin1() + "\r\n";

// The expected boxes are written as FakeMessageBoxes::line gives them: the kind, a question mark
// if the box asks something, then the text. They are compared whole, line breaks included.
const QString ArchiveQuestion = QStringLiteral(
    "information?: This will archive the current database and\r\nstart a new database in a SAME location\r\nwith the "
    "SAME file name\r\n\r\nClick 'Yes' to start a new database.\r\n\r\nClick 'No' to abort this operation");
const QString MoveQuestion = QStringLiteral(
    "information?: This will archive the current database and\r\nstart a new database in a NEW location.\r\n\r\nClick "
    "'Yes' to start a new database.\r\n\r\nClick 'No' to abort this operation");
const QString SelectArchive = QStringLiteral("information: First Select a filename and location for the Archive File");
const QString SelectNewCsv = QStringLiteral("information: Now set a filename and location for the csv file.");
const QString ArchiveWriteError = QStringLiteral("error: Error Writing Archive File.\r\n\r\nPlease try again");

// The text names the database's own path however the archive name led there, so the rows with a
// link or a roundabout path expect the same box as the plain one.
QString archiveIsDatabase(const QString& database)
{
    return QStringLiteral("error: The Archive File cannot be the database file itself.\r\n\r\nThe CSV File name is: "
                          "\r\n")
        + database + QStringLiteral("\r\n\r\nPlease choose another filename for the Archive File.");
}

// Names the archive just written and not the name that was refused. Choosing the archive's
// checksum file therefore gives this same text.
QString newCsvIsArchive(const QString& archive)
{
    return QStringLiteral("error: The new csv file cannot be the Archive File just written.\r\n\r\nThe Archive File "
                          "name is: \r\n")
        + archive + QStringLiteral("\r\n\r\nPlease choose another filename for the csv file.");
}

QString keptAtOldLocation(const QString& database)
{
    return QStringLiteral("information: The database stays at its old location.\r\n\r\nA new empty csv file was "
                          "created at:\r\n\r\n")
        + database;
}

// The record line the main window stores for the media serial `serial`.
QByteArray expectedLine(int number, const QString& serial)
{
    // These values must match the ones storeRecord enters. Date and time are not entered there,
    // and the stored line then carries the dashes.
    records::RecordFields fields;
    fields[records::RecordField::Date] = QStringLiteral("- - - -");
    fields[records::RecordField::Time] = QStringLiteral("- - - -");
    fields[records::RecordField::Company] = QStringLiteral("Acme Data");
    fields[records::RecordField::MediaOwner] = QStringLiteral("First Bank");
    fields[records::RecordField::MediaType] = QStringLiteral("HDD");
    fields[records::RecordField::MediaSN] = serial;
    fields[records::RecordField::Result] = QStringLiteral("Degaussed");
    return records::makeRecordLine(number, fields).toUtf8() + "\r\n";
}

// Enters the four fields and stores them as the main window's session does. All four are set on
// each call, so the record does not depend on what an earlier store, an archive or a restart left
// in the fields.
void storeRecord(TMainForm& form, const QString& serial)
{
    StationSession& session = form.session();
    session.setField(records::RecordField::Company, QStringLiteral("Acme Data"));
    session.setField(records::RecordField::MediaOwner, QStringLiteral("First Bank"));
    session.setField(records::RecordField::MediaSN, serial);
    session.setField(records::RecordField::Result, QStringLiteral("Degaussed"));
    session.StoreData(session.fields());
}


} // namespace

// Each test row gets its own fakes, folders and windows from init(). A test queues the answers for
// boxes and save dialogs first, then clicks in the modal database window, and afterwards compares
// the boxes shown, the files, the session and the saved settings.
class TestDatabaseLocation : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_fakes = std::make_unique<InstalledFakes>();
        m_dialogs = std::make_unique<FakeFileDialogs>();
        // The services are given a plain pointer while m_dialogs keeps the ownership, so the
        // dialogs have to outlive the windows that may ask them. It is set after the fakes are
        // installed and before start() builds the windows.
        platform::services().fileDialogs = m_dialogs.get();
        m_archives = m_fakes->folders.root() + QStringLiteral("/archives");
        QVERIFY(QDir().mkpath(m_archives));
        start();
    }
    void cleanup()
    {
        // The windows go first because they still use the dialogs and the fakes while they are
        // being destroyed, for instance to save settings.
        m_windows.reset();
        m_dialogs.reset();
        m_fakes.reset();
    }

    void windowShowsTheCurrentLocation();
    void archiveStartsTheDatabaseAfresh();
    void archiveWithoutDatabaseFileCreatesAnEmptyOne();
    void recordWaitingForTheFileReachesTheArchive();
    void recordWaitingForTheFileIsNotCertified();
    void stoppedArchiveChangesNothing_data();
    void stoppedArchiveChangesNothing();
    void emptyDatabaseThatCannotBeCreatedClosesTheProgram();
    void moveUsesTheNewPlaceNowAndAtTheNextStart_data();
    void moveUsesTheNewPlaceNowAndAtTheNextStart();
    void moveWithoutNewPlaceKeepsTheDatabaseUsable_data();
    void moveWithoutNewPlaceKeepsTheDatabaseUsable();
    void moveRefusesTheArchiveAsTheNewDatabase();
    void chainRunsOnAcrossArchiveAndMove_data();
    void chainRunsOnAcrossArchiveAndMove();
    void verifyRecordsShowsTheOutcome();
    void archiveNamesBesideTheDatabaseAreRefused_data();
    void archiveNamesBesideTheDatabaseAreRefused();
    void anArchiveWhoseChecksumCannotBePlacedSaysSo();

private:
    // Program start: every window, the main window shown.
    void start()
    {
        m_windows.emplace();
        form().show();
    }
    // Stands for ending the program and starting it again. The old windows are destroyed before
    // new ones are built, while the fakes stay, so the files and the saved settings carry over as
    // they would between two runs.
    void restart()
    {
        m_windows.reset();
        start();
    }
    TMainForm& form() { return *m_windows->MainForm(); }
    StationSession& session() { return form().session(); }
    TDatabaseForm& window() { return *m_windows->DatabaseForm(); }
    // The default location, which is not always the current one: after a successful move this is
    // still the old path, and session().DatabasePath() gives the new one.
    QString database() const { return m_fakes->defaultDatabasePath(); }

    // Opens the database window modally, lets `steps` work in it, closes it.
    void inWindow(const std::function<void()>& steps)
    {
        // exec() blocks, so the work is queued beforehand and runs once the window's own event
        // loop is turning. The click on Close comes last and ends exec(); the steps must return
        // with the window still open, or the test would hang.
        QTimer::singleShot(0, &window(), [this, steps] {
            steps();
            controlOf<QPushButton>(window(), "ButtonClose")->click();
        });
        window().exec();
    }
    void clickArchive()
    {
        inWindow([this] { controlOf<QPushButton>(window(), "ButtonArchiveDatabase")->click(); });
    }
    void clickMove()
    {
        inWindow([this] { controlOf<QPushButton>(window(), "ButtonMoveDatabase")->click(); });
    }

    // The boxes shown so far as text, oldest first. Tests compare the whole list, so a box too
    // many, one missing or a changed order fails as well as a wrong text.
    QStringList boxes() const
    {
        QStringList lines;
        for (const FakeMessageBoxes::Shown& box : m_fakes->boxes.shown)
            lines.append(FakeMessageBoxes::line(box));
        return lines;
    }
    // Counts the rows of the list's model. Tests check it beside RecordLines().count(), because
    // the list and the session's records have to be emptied together.
    int listedRows() { return session().listModel().rowCount(); }
    // The answers are queued before the click that needs them, since the click does not return
    // until the whole operation is over.
    void answerBoxes(const QList<Answer>& answers)
    {
        for (const Answer answer : answers)
            m_fakes->boxes.answers.enqueue(answer);
    }
    // The save dialog's answers in turn; an empty name cancels.
    void answerDialogs(const QStringList& names)
    {
        for (const QString& name : names)
            m_dialogs->answers.enqueue(name);
    }

    // Three records stored by the main window; the boxes so far forgotten.
    QByteArray storeThree()
    {
        for (const char* serial : {"WD-1", "WD-2", "WD-3"})
            storeRecord(form(), QString::fromLatin1(serial));
        m_fakes->boxes.shown.clear();
        // Put together from the expected lines and not read from the file, so that a test can
        // check the database as well as the archive against it.
        return expectedLine(1, QStringLiteral("WD-1")) + expectedLine(2, QStringLiteral("WD-2"))
            + expectedLine(3, QStringLiteral("WD-3"));
    }

    // The members are destroyed in reverse order: the windows, then the dialogs, then the fakes.
    // That is the order cleanup() uses, so keep the declarations in this sequence.
    std::unique_ptr<InstalledFakes> m_fakes;
    std::unique_ptr<FakeFileDialogs> m_dialogs;
    // Optional so that a test can take the windows down and build them again halfway, as restart()
    // does.
    std::optional<ProgramWindows> m_windows;
    QString m_archives;
};

// Checks the fixed texts and properties first, then opens the window to see what showing it adds:
// its position and the current database path.
void TestDatabaseLocation::windowShowsTheCurrentLocation()
{
    TDatabaseForm& w = window();
    QCOMPARE(w.windowTitle(), QStringLiteral(" Database"));
    QCOMPARE(w.minimumSize(), QSize(615, 366));
    auto* location = controlOf<cvlib::TCvLabeledEdit>(w, "EditCurrentDataBaseLocation");
    auto* informationEdit = controlOf<QTextEdit>(w, "RichEditInformation");
    QCOMPARE(controlOf<QPushButton>(w, "ButtonArchiveDatabase")->text(), QStringLiteral("Archive Database"));
    QCOMPARE(controlOf<QPushButton>(w, "ButtonMoveDatabase")->text(), QStringLiteral("Move Database"));
    QCOMPARE(controlOf<QPushButton>(w, "ButtonClose")->text(), QStringLiteral("Close"));
    QCOMPARE(location->EditLabel()->text(), QStringLiteral("Current Database File Location"));
    QVERIFY(location->isReadOnly());
    QVERIFY(informationEdit->isReadOnly());
    const QString information = informationEdit->toPlainText();
    // The two parts are the text before and after the path of the user's folder. The path between
    // them depends on the account and is left out of the comparison.
    for (const char* part :
         {"Database Location\n\nThe database is a comma separated variable file (CSV) named 'tolm_log.csv'. It is usually "
          "stored in a folder on the local machine at this location:\n\n",
          "TOLM/TOLM_Logger/\n\nWhere: USER_NAME is the name of the user that the application is installed on.\n\n"
          "To change the location, click the 'Move Database' button below. First you will be asked to archive the "
          "current file. Then you will be asked for the new storage location.\n\nNOTE: The new folder can be a "
          "network location, however the user must have access to this location (without using a username and/or "
          "password) and this location must always be accessible. If the application is started and this location "
          "is not available, then the user will not be able to use the machine."})
        QVERIFY2(information.contains(QString::fromLatin1(part)), qPrintable(information));

    // Puts the window somewhere else first, so that finding it at (150, 50) later shows that
    // opening it sets the position.
    w.move(400, 300);
    QPoint shownAt;
    QString shownLocation;
    // The steps only collect values, and the comparisons follow once the window is closed. A null
    // point means that nothing has gone wrong yet; if the window does not become active, (-1, -1)
    // is kept and fails the comparison with (150, 50).
    inWindow([&] {
        if (!QTest::qWaitForWindowActive(&w))
            shownAt = QPoint(-1, -1);
        if (shownAt.isNull())
            shownAt = w.pos();
        shownLocation = location->text();
    });
    QCOMPARE(shownAt, QPoint(150, 50));
    QCOMPARE(shownLocation, database());
    QVERIFY(!w.isVisible());
    QVERIFY(m_fakes->boxes.shown.isEmpty());
}

// Follows a successful archive from the question to the next stored record: the copy with its
// checksum, the emptied database at the same path, and the numbering that starts again.
void TestDatabaseLocation::archiveStartsTheDatabaseAfresh()
{
    const QByteArray records = storeThree();
    QCOMPARE(readFile(database()), records);
    QCOMPARE(listedRows(), 3);
    // The space in the name is wanted: the checksum file has to name the archive in a way that
    // sha256sum can still read.
    const QString archive = m_archives + QStringLiteral("/archive 2026.csv");
    answerBoxes({Answer::Yes});
    answerDialogs({archive});

    clickArchive();

    QCOMPARE(boxes(), (QStringList{ArchiveQuestion,
                                   QStringLiteral("information: The database was archived to:\r\n\r\n") + archive
                                       + QStringLiteral("\r\n\r\nwith its checksum (.sha256) and record chain "
                                                        "(.chain) beside it.\r\n\r\nA new, empty database was "
                                                        "started at:\r\n\r\n")
                                       + database()
                                       + QStringLiteral("\r\n\r\nIts records are numbered from 1 again; its "
                                                        "record chain goes on from the archive's.")}));
    QCOMPARE(m_dialogs->asked.size(), 1);
    QCOMPARE(m_dialogs->asked[0].filter, QStringLiteral("CSV File (*.csv);;Text File (*.txt)"));
    QCOMPARE(m_dialogs->asked[0].defaultSuffix, QStringLiteral("csv"));
    // Offered beside the database, named after it and the day.
    QCOMPARE(m_dialogs->asked[0].suggestedPath,
             QFileInfo(database()).absolutePath() + QStringLiteral("/tolm_log-archive-")
                 + m_fakes->clock.now().date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".csv"));
    // Four lines, the header first; the database empty at the same place.
    QCOMPARE(readFile(archive), Header + records);
    // Existence is checked on its own because QFileInfo::size() also gives 0 for a file that is
    // not there.
    QVERIFY(QFileInfo::exists(database()));
    QCOMPARE(QFileInfo(database()).size(), 0);
    QCOMPARE(session().DatabasePath(), database());
    QCOMPARE(m_fakes->savedString1(), database());
    // The session's records and the rows on screen are separate checks; both must be empty once
    // the file is.
    QCOMPARE(session().RecordLines().count(), 0);
    QCOMPARE(listedRows(), 0);
    // The operator's entries are the next run's, not the archive's: they stay.
    QCOMPARE(form().findChild<QLineEdit*>(QStringLiteral("EditCompanyName"))->text(), QStringLiteral("Acme Data"));
    QCOMPARE(form().findChild<QLineEdit*>(QStringLiteral("EditMediaOwnerCompany"))->text(),
             QStringLiteral("First Bank"));

    // Anyone can check the copy later from its folder.
    QProcess check;
    // The checksum file names the archive without a folder, so sha256sum finds it only when it
    // runs in the archive's folder.
    check.setWorkingDirectory(m_archives);
    check.start(QStringLiteral("sha256sum"), {QStringLiteral("-c"), QStringLiteral("archive 2026.csv.sha256")});
    QVERIFY(check.waitForFinished(30000));
    QCOMPARE(check.exitCode(), 0);
    QCOMPARE(check.readAllStandardOutput(), QByteArray("archive 2026.csv: OK\n"));

    storeRecord(form(), QStringLiteral("WD-4"));
    // The fourth record stored in this test gets number 1, because numbering follows the new,
    // empty database.
    QCOMPARE(readFile(database()), expectedLine(1, QStringLiteral("WD-4")));
    QCOMPARE(listedRows(), 1);
    // Still the two boxes of the archive, so storing the record showed none.
    QCOMPARE(boxes().size(), 2);
}

void TestDatabaseLocation::archiveWithoutDatabaseFileCreatesAnEmptyOne()
{
    storeThree();
    // The file disappears while the session still holds its three records. Archiving then has
    // nothing to copy: no archive and no checksum may appear, but the list is emptied and a new
    // file is made.
    QVERIFY(QFile::remove(database()));
    const QString archive = m_archives + QStringLiteral("/archive.csv");
    answerBoxes({Answer::Yes});
    answerDialogs({archive});

    clickArchive();

    QCOMPARE(boxes(), (QStringList{ArchiveQuestion, QStringLiteral("information: There was no database file to "
                                                                   "archive.\r\n\r\nA new, empty database was "
                                                                   "started at:\r\n\r\n")
                                                        + database()}));
    QVERIFY(!QFileInfo::exists(archive));
    QVERIFY(!QFileInfo::exists(archive + QStringLiteral(".sha256")));
    QVERIFY(QFileInfo::exists(database()));
    QCOMPARE(QFileInfo(database()).size(), 0);
    QCOMPARE(session().RecordLines().count(), 0);
    QCOMPARE(listedRows(), 0);
    QVERIFY(!session().DatabaseUnavailable());
}

void TestDatabaseLocation::recordWaitingForTheFileReachesTheArchive()
{
    // Stored before the fault is set, so this record reaches the file and only the second one has
    // to wait.
    storeRecord(form(), QStringLiteral("WD-1"));
    // The file refuses the record for a while, as a full disk would.
    records::databaseFileCalls().write = [](int, const void*, size_t) -> ssize_t {
        // Fails the way write(2) does, with -1 and the reason in errno, so the code that stores
        // the record meets an ordinary system error.
        errno = ENOSPC;
        return -1;
    };
    storeRecord(form(), QStringLiteral("WD-2"));
    // The table of calls is shared, so the real ones go back before the archive needs them. No
    // comparison stands between the fault and this line, so a failing check cannot leave the fault
    // in place for later tests.
    records::databaseFileCalls() = records::DatabaseFileCalls::system();
    // The starting point of the test: record 2 is held in memory, while the file has record 1
    // alone.
    QCOMPARE(session().Database().pendingCount(), 1);
    QCOMPARE(readFile(database()), expectedLine(1, QStringLiteral("WD-1")));
    m_fakes->boxes.shown.clear();
    const QString archive = m_archives + QStringLiteral("/archive.csv");
    answerBoxes({Answer::Yes});
    answerDialogs({archive});

    clickArchive();

    QCOMPARE(boxes().size(), 2);
    QCOMPARE(boxes().first(), ArchiveQuestion);
    // The archive must hold both records in their order, not just what the file contained when the
    // button was clicked.
    QCOMPARE(readFile(archive),
             Header + expectedLine(1, QStringLiteral("WD-1")) + expectedLine(2, QStringLiteral("WD-2")));
    QCOMPARE(session().Database().pendingCount(), 0);
    // The waiting record went to the archive, not into the new database.
    storeRecord(form(), QStringLiteral("WD-3"));
    QCOMPARE(readFile(database()), expectedLine(1, QStringLiteral("WD-3")));
}

// The certificate vouches for the file: a record the list shows but the
// file does not hold yet is refused, the ones before it are not.
void TestDatabaseLocation::recordWaitingForTheFileIsNotCertified()
{
    // Record 1 is in the file before writing starts to fail. The test needs one record of each
    // sort: one stored and one waiting.
    storeRecord(form(), QStringLiteral("WD-1"));
    records::databaseFileCalls().write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    storeRecord(form(), QStringLiteral("WD-2"));
    records::databaseFileCalls() = records::DatabaseFileCalls::system();
    QCOMPARE(session().Database().pendingCount(), 1);
    m_fakes->boxes.shown.clear();

    auto* list = form().findChild<QTableView*>(QStringLiteral("ListBox"));
    auto* certificate = form().findChild<QPushButton*>(QStringLiteral("ButtonCertificate"));
    QVERIFY(list && certificate);
    cvlib::IniProfile settings(session().settingsFilePath());
    QVERIFY(records::central::saveStationName(settings, QStringLiteral("Bay 3")));
    // Selects a row with a real click in its first cell, queues the file name and a No, then
    // presses the button. The No is for the question shown once a certificate has been made. The
    // queues are filled first because the button's work is done within the click.
    const auto certifyRow = [&](int row, const QString& file) {
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        answerDialogs({m_archives + u'/' + file});
        answerBoxes({Answer::No});
        QTest::mouseClick(certificate, Qt::LeftButton);
    };
    // The newest record is at the top of the list, so row 0 is record 2, the waiting one, and row
    // 1 below is record 1.
    certifyRow(0, QStringLiteral("waiting.pdf"));
    QCOMPARE(boxes(), QStringList{QStringLiteral(
                          "error: Record 2 cannot be certified: the record chain does not prove it. The check of the "
                          "chain (TOLM_Logger --verify) finds: record 2 is not yet written to the database file. No "
                          "certificate was made.")});
    QVERIFY(!QFileInfo::exists(m_archives + QStringLiteral("/waiting.pdf")));

    m_fakes->boxes.shown.clear();
    certifyRow(1, QStringLiteral("stored.pdf"));
    QCOMPARE(boxes().size(), 1);
    QVERIFY2(boxes().first().startsWith(QStringLiteral("information?: The certificate of 1 record")),
             qPrintable(boxes().first()));
    // Record 1 can be certified although record 2 is still waiting, so a waiting record does not
    // block those stored before it.
    QVERIFY(QFileInfo::exists(m_archives + QStringLiteral("/stored.pdf")));
}

// Whatever stops the archive, no record moves: the database file, the list,
// the entries and the settings are as they were and no archive appears.
void TestDatabaseLocation::stoppedArchiveChangesNothing_data()
{
    // {root} is the test's own folder, {db} the database.
    QTest::addColumn<bool>("move");
    QTest::addColumn<Answer>("answer");
    // The name given to the save dialog. When it is empty the test queues no name at all, which
    // covers both a dialog that is cancelled and one that is never reached.
    QTest::addColumn<QString>("archive");
    // The last box shown. Where the supervisor backs out, it is the box that came before the step
    // he stopped at.
    QTest::addColumn<QString>("lastBox");

    // The placeholders are needed because Qt Test calls a data function before init(), when no
    // fakes and so no real paths exist yet. The test replaces them.
    const QString refused = archiveIsDatabase(QStringLiteral("{db}"));
    QTest::newRow("No to the question") << false << Answer::No << QString() << ArchiveQuestion;
    QTest::newRow("dialog cancelled") << false << Answer::Yes << QString() << ArchiveQuestion;
    QTest::newRow("archive over the database") << false << Answer::Yes << QStringLiteral("{db}") << refused;
    // The path reduces to {root}/TOLM/TOLM_Logger/tolm_log.csv, the database itself, so comparing
    // the two names as text would not be enough to refuse it.
    QTest::newRow("archive over the database, by another path")
        << false << Answer::Yes << QStringLiteral("{root}/TOLM/../TOLM/TOLM_Logger/./tolm_log.csv") << refused;
    // The name differs from the database's altogether; the link has to be followed to see that
    // both are one file.
    QTest::newRow("archive over a link to the database")
        << false << Answer::Yes << QStringLiteral("{root}/link.csv") << refused;
    // plain-file is an ordinary file, so nothing can be created beneath it.
    QTest::newRow("archive folder is a file")
        << false << Answer::Yes << QStringLiteral("{root}/plain-file/archive.csv") << ArchiveWriteError;
    // No one can create a file directly under /proc, not even root, so this row fails to write
    // whichever user runs the tests.
    QTest::newRow("archive under /proc") << false << Answer::Yes << QStringLiteral("/proc/archive.csv")
                                         << ArchiveWriteError;
    // A move shows one more box, SelectArchive, between the question and the first dialog. That is
    // why cancelling the dialog ends on SelectArchive here but on ArchiveQuestion above.
    QTest::newRow("move: No to the question") << true << Answer::No << QString() << MoveQuestion;
    QTest::newRow("move: dialog cancelled") << true << Answer::Yes << QString() << SelectArchive;
    QTest::newRow("move: archive over the database") << true << Answer::Yes << QStringLiteral("{db}") << refused;
    QTest::newRow("move: archive cannot be written")
        << true << Answer::Yes << QStringLiteral("{root}/plain-file/archive.csv") << ArchiveWriteError;
}

void TestDatabaseLocation::stoppedArchiveChangesNothing()
{
    QFETCH(bool, move);
    QFETCH(Answer, answer);
    QFETCH(QString, archive);
    QFETCH(QString, lastBox);
    const QString root = m_fakes->folders.root();
    // The plain file and the link are made for every row, whether or not the row uses them.
    QVERIFY(writeFile(root + QStringLiteral("/plain-file"), "x"));
    QVERIFY(QFile::link(database(), root + QStringLiteral("/link.csv")));
    archive.replace(QStringLiteral("{root}"), root).replace(QStringLiteral("{db}"), database());
    lastBox.replace(QStringLiteral("{db}"), database());
    const QByteArray records = storeThree();
    // Entered again after the three stores, so that an entry is certainly there for the comparison
    // after the archive was stopped.
    session().setField(records::RecordField::Company, QStringLiteral("Acme Data"));
    answerBoxes({answer});
    if (!archive.isEmpty())
        answerDialogs({archive});

    if (move)
        clickMove();
    else
        clickArchive();

    QCOMPARE(boxes().constLast(), lastBox);
    // After a Yes the dialog comes exactly once: a refused name ends the operation and does not
    // bring the dialog back. After a No it does not come at all.
    QCOMPARE(m_dialogs->asked.size(), answer == Answer::Yes ? 1 : 0);
    QCOMPARE(readFile(database()), records);
    QCOMPARE(session().RecordLines().count(), 3);
    QCOMPARE(listedRows(), 3);
    QCOMPARE(session().field(records::RecordField::Company), QStringLiteral("Acme Data"));
    QCOMPARE(session().DatabasePath(), database());
    QCOMPARE(m_fakes->savedString1(), database());
    QVERIFY(!session().DatabaseUnavailable());
    // Hidden files are listed as well, so a temporary file with a leading dot would be noticed.
    QCOMPARE(QDir(m_archives).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The database goes on as before.
    storeRecord(form(), QStringLiteral("WD-4"));
    // The new record is number 4 and follows the three old lines, which shows that neither the
    // numbering nor the file was started afresh.
    QCOMPARE(readFile(database()), records + expectedLine(4, QStringLiteral("WD-4")));
}

// The database's folder is gone by the time the archive runs (a network
// share that went away): the database cannot be made again, so the program
// closes at the main window's next activation.
void TestDatabaseLocation::emptyDatabaseThatCannotBeCreatedClosesTheProgram()
{
    const QString share = m_fakes->folders.root() + QStringLiteral("/share");
    const QString db = share + QStringLiteral("/tolm_log.csv");
    QVERIFY(QDir().mkpath(share));
    // The database must exist when the windows are built, so that the program starts normally and
    // the trouble begins only later.
    QVERIFY(writeFile(db, QByteArray()));
    // The windows save the settings as they go.
    m_windows.reset();
    // Written while no windows exist, since they could overwrite it with their own path. start()
    // then reads it as the saved location.
    m_fakes->writeString1(db);
    start();
    QCOMPARE(session().DatabasePath(), db);
    answerBoxes({Answer::Yes});
    answerDialogs({m_archives + QStringLiteral("/archive.csv")});
    // Removes the folder at the moment the dialog is asked, after the start and the Yes but before
    // the archive runs. Any sooner and a different step would meet the missing folder.
    m_dialogs->onAsk = [share](const FakeFileDialogs::Asked&) { QDir(share).removeRecursively(); };

    // Watches from before the click, because closing the database window can activate the main
    // window and so end the program within clickArchive().
    QSignalSpy closed(&form(), &TMainForm::closed);

    clickArchive();

    // Only the first two boxes are compared here, since the closing message may or may not have
    // been shown by now.
    QCOMPARE(boxes().mid(0, 2),
             (QStringList{ArchiveQuestion,
                          QStringLiteral("error: Unable to create the CSV file.\r\n\r\nThe CSV File name is: \r\n") + db
                              + QStringLiteral("\r\n\r\nPlease check that this path is not write protected.\r\nIf a "
                                               "network drive location is being used,\r\ncheck that this user is "
                                               "permitted to access it.")}));
    QVERIFY(session().DatabaseUnavailable());
    // The main window's next activation ends the program.
    if (closed.isEmpty()) {
        // Reached if the activation has not happened yet. Another window takes the focus and the
        // main window takes it back, which forces the activation that the closing depends on.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        form().activateWindow();
        QTRY_COMPARE(closed.count(), 1);
    }
    // Whichever way the activation came, the form closes once and says so in one further box, the
    // third.
    QCOMPARE(closed.count(), 1);
    QCOMPARE(boxes().size(), 3);
    QCOMPARE(boxes().constLast(),
             QStringLiteral("error: TOLM Logger will now close - missing database file.\r\n\r\nThe missing CSV "
                            "Database File name is: \r\n\r\n")
                 + db);
}

void TestDatabaseLocation::moveUsesTheNewPlaceNowAndAtTheNextStart_data()
{
    // A file already at the new location must end up just as empty as a newly made one.
    QTest::addColumn<bool>("overExistingFile");
    QTest::newRow("new file") << false;
    QTest::newRow("existing file, emptied") << true;
}

void TestDatabaseLocation::moveUsesTheNewPlaceNowAndAtTheNextStart()
{
    QFETCH(bool, overExistingFile);
    const QByteArray records = storeThree();
    const QString archive = m_archives + QStringLiteral("/archive.csv");
    const QString newFolder = m_fakes->folders.root() + QStringLiteral("/network share");
    const QString newDatabase = newFolder + QStringLiteral("/tolm_log.csv");
    QVERIFY(QDir().mkpath(newFolder));
    if (overExistingFile)
        QVERIFY(writeFile(newDatabase, "1, something else, \r\n"));
    answerBoxes({Answer::Yes});
    // The first dialog asks for the archive and the second for the new database, so the order of
    // the names matters.
    answerDialogs({archive, newDatabase});

    QString shownLocation;
    // The location is read after the click and before the window closes, which shows that the open
    // window follows the move by itself.
    inWindow([&] {
        controlOf<QPushButton>(window(), "ButtonMoveDatabase")->click();
        shownLocation = controlOf<QLineEdit>(window(), "EditCurrentDataBaseLocation")->text();
    });

    QCOMPARE(boxes(), (QStringList{MoveQuestion, SelectArchive, SelectNewCsv,
                                   QStringLiteral("information: A new csv file was created at:\r\n\r\n")
                                       + newDatabase}));
    QCOMPARE(m_dialogs->asked.size(), 2);
    QCOMPARE(readFile(archive), Header + records);
    // The old file must be gone, so that the records are not left behind in a second place that
    // looks like the database.
    QVERIFY(!QFileInfo::exists(database()));
    QCOMPARE(QFileInfo(newDatabase).size(), 0);
    QCOMPARE(session().DatabasePath(), newDatabase);
    QCOMPARE(shownLocation, newDatabase);
    // The new path is already saved at this point, before the restart below relies on it.
    QCOMPARE(m_fakes->savedString1(), newDatabase);
    QCOMPARE(session().RecordLines().count(), 0);
    QCOMPARE(listedRows(), 0);
    storeRecord(form(), QStringLiteral("WD-4"));
    QCOMPARE(readFile(newDatabase), expectedLine(1, QStringLiteral("WD-4")));

    // The next start finds the database in its new place without a question.
    restart();
    QCOMPARE(session().DatabasePath(), newDatabase);
    // The one record stored after the move is read back from the new file, so the count is 1 and
    // not the three that were archived.
    QCOMPARE(session().RecordLines().count(), 1);
    // The move itself showed four boxes. The same number after the restart means that the start
    // added none.
    QCOMPARE(m_fakes->boxes.shown.size(), 4);
    QVERIFY(!session().DatabaseUnavailable());
}

// The supervisor found no new place, or the new file could not be made: the
// records are in the archive, and the database starts afresh where it was,
// so the next store has a file to go to.
void TestDatabaseLocation::moveWithoutNewPlaceKeepsTheDatabaseUsable_data()
{
    QTest::addColumn<QString>("newDatabase");
    // An empty name cancels the dialog.
    QTest::newRow("second dialog cancelled") << QString();
    QTest::newRow("new file cannot be made") << QStringLiteral("/no/such/folder/db.csv");
}

void TestDatabaseLocation::moveWithoutNewPlaceKeepsTheDatabaseUsable()
{
    QFETCH(QString, newDatabase);
    // The row gives only the end of the path; the test's own folder is put in front. An empty name
    // stays empty, or it would no longer mean a cancelled dialog.
    if (!newDatabase.isEmpty())
        newDatabase.prepend(m_fakes->folders.root());
    const QByteArray records = storeThree();
    const QString archive = m_archives + QStringLiteral("/archive.csv");
    answerBoxes({Answer::Yes});
    answerDialogs({archive, newDatabase});

    clickMove();

    // A cancelled dialog gives four boxes: these three and the note that the database stays. A
    // file that cannot be made gives six, with two error boxes before that note.
    QStringList expected{MoveQuestion, SelectArchive, SelectNewCsv};
    if (!newDatabase.isEmpty()) {
        expected.append(QStringLiteral("error: Unable to create the CSV file.\r\n\r\nCSV File Name:\r\n\r\n")
                        + newDatabase + QStringLiteral("\r\n\r\n"));
        expected.append(QStringLiteral("error: Failed to create a new csv at:\r\n\r\n") + newDatabase);
    }
    expected.append(keptAtOldLocation(database()));
    QCOMPARE(boxes(), expected);
    QCOMPARE(readFile(archive), Header + records);
    QVERIFY(QFileInfo::exists(database()));
    QCOMPARE(QFileInfo(database()).size(), 0);
    QCOMPARE(session().DatabasePath(), database());
    // The new path must not reach the settings when the move fails, or the next start would look
    // for the database there.
    QCOMPARE(m_fakes->savedString1(), database());
    QCOMPARE(session().RecordLines().count(), 0);
    QCOMPARE(listedRows(), 0);
    QVERIFY(!session().DatabaseUnavailable());

    storeRecord(form(), QStringLiteral("WD-4"));
    // The store shows no box of its own, so the database is in working order straight after the
    // failed move.
    QCOMPARE(boxes().size(), expected.size());
    QCOMPARE(readFile(database()), expectedLine(1, QStringLiteral("WD-4")));
}

// Creating the new database over the archive, or over its checksum file,
// is refused and the dialog asked again.
void TestDatabaseLocation::moveRefusesTheArchiveAsTheNewDatabase()
{
    const QByteArray records = storeThree();
    const QString archive = m_archives + QStringLiteral("/archive.csv");
    const QString newDatabase = m_archives + QStringLiteral("/new.csv");
    answerBoxes({Answer::Yes});
    // Four dialogs are answered: the archive is written under the first name, the second and third
    // are refused, and the fourth is taken. The third name is the checksum file reached through
    // "..", so the folders have to be resolved before comparing.
    answerDialogs({archive, archive, m_archives + QStringLiteral("/../archives/archive.csv.sha256"),
                          newDatabase});

    clickMove();

    QCOMPARE(boxes(), (QStringList{MoveQuestion, SelectArchive, SelectNewCsv, newCsvIsArchive(archive),
                                   newCsvIsArchive(archive),
                                   QStringLiteral("information: A new csv file was created at:\r\n\r\n")
                                       + newDatabase}));
    QCOMPARE(readFile(archive), Header + records);
    QProcess check;
    check.setWorkingDirectory(m_archives);
    // Checks the archive against its checksum file after the refusals; had either file been
    // emptied, sha256sum would not end with 0.
    check.start(QStringLiteral("sha256sum"), {QStringLiteral("-c"), QStringLiteral("archive.csv.sha256")});
    QVERIFY(check.waitForFinished(30000));
    QCOMPARE(check.exitCode(), 0);
    QCOMPARE(session().DatabasePath(), newDatabase);
}

void TestDatabaseLocation::chainRunsOnAcrossArchiveAndMove_data()
{
    QTest::addColumn<bool>("move");
    QTest::newRow("archive in place") << false;
    QTest::newRow("archive and move") << true;
}

// Compares the chain's state before the archive with that of the database that follows. Both rows
// expect the same link between them, whether the database stays or moves.
void TestDatabaseLocation::chainRunsOnAcrossArchiveAndMove()
{
    QFETCH(bool, move);
    storeThree();
    // Read before the archive, because the chain file at this path is afterwards either a new one
    // or gone.
    records::chain::ChainState before;
    QCOMPARE(records::chain::readChainState(records::chain::chainPathFor(database()), before),
             records::chain::ReadStatus::Ok);
    QCOMPARE(before.count, 3);

    const QString archive = m_archives + QStringLiteral("/archive.csv");
    const QString newDatabase = m_fakes->folders.root() + QStringLiteral("/moved.csv");
    answerBoxes({Answer::Yes});
    if (move) {
        answerDialogs({archive, newDatabase});
        clickMove();
    } else {
        answerDialogs({archive});
        clickArchive();
    }
    storeRecord(form(), QStringLiteral("WD-4"));

    // The archive keeps its chain and checks out whole; the database that
    // follows starts its chain from the archive's last value.
    QVERIFY(records::chain::verifyDatabase(archive).ok());
    records::chain::ChainState after;
    QCOMPARE(records::chain::readChainState(records::chain::chainPathFor(session().DatabasePath()), after),
             records::chain::ReadStatus::Ok);
    QCOMPARE(after.start, before.last);
    // The count starts again with the new database: 3 before, then 1 for the record stored after
    // the archive. Its start value ties it to the archived chain.
    QCOMPARE(after.count, 1);
    QCOMPARE(after.adopted, 0);
    QVERIFY(records::chain::verifyDatabase(session().DatabasePath()).ok());
    // The chain file goes with its database: it is still at the default path after archiving in
    // place and no longer there after a move.
    QCOMPARE(QFileInfo::exists(records::chain::chainPathFor(database())), !move);
}

void TestDatabaseLocation::verifyRecordsShowsTheOutcome()
{
    storeThree();
    QCOMPARE(controlOf<QPushButton>(window(), "ButtonVerifyRecords")->text(), QStringLiteral("Verify Records"));
    inWindow([this] { controlOf<QPushButton>(window(), "ButtonVerifyRecords")->click(); });
    QCOMPARE(boxes(), QStringList{QStringLiteral("information: ") + database()
                                  + QStringLiteral(": all 3 records match the chain.")});

    // A result changed in a spreadsheet.
    QByteArray bytes = readFile(database());
    // Only the line of record 2 contains this serial, and the new one has the same length. One
    // record is therefore changed, and the others keep their bytes and their places.
    bytes.replace("WD-2", "WD-9");
    QVERIFY(writeFile(database(), bytes));
    m_fakes->boxes.shown.clear();
    inWindow([this] { controlOf<QPushButton>(window(), "ButtonVerifyRecords")->click(); });
    QCOMPARE(boxes(), QStringList{QStringLiteral("error: ") + database()
                                  + QStringLiteral(": 1 of 3 records do not match the chain; the first concerns "
                                                   "record 2.\r\n\r\nrecord 2: changed since it was stored")});
    // Verifying reports the difference and leaves the file as it is; the changed record is not put
    // right.
    QCOMPARE(readFile(database()), bytes);
}

void TestDatabaseLocation::archiveNamesBesideTheDatabaseAreRefused_data()
{
    // Appended to the database's path to form the archive name, for example tolm_log.csv.chain
    // beside tolm_log.csv.
    QTest::addColumn<QString>("suffix");
    QTest::newRow("the database's chain") << QStringLiteral(".chain");
    QTest::newRow("the chain's checksum") << QStringLiteral(".chain.sha256");
    QTest::newRow("the database's checksum") << QStringLiteral(".sha256");
}

// An archive named after the chain would replace the live chain with the
// copy, and the archive would then go as if it were the chain.
void TestDatabaseLocation::archiveNamesBesideTheDatabaseAreRefused()
{
    QFETCH(QString, suffix);
    const QByteArray lines = storeThree();
    const QString chain = database() + QStringLiteral(".chain");
    // Kept to show afterwards that the chain was not touched, byte for byte.
    const QByteArray chainBefore = readFile(chain);
    answerBoxes({Answer::Yes});
    answerDialogs({database() + suffix});

    clickArchive();

    QCOMPARE(boxes(), (QStringList{ArchiveQuestion,
                                   QStringLiteral("error: The Archive File, and the .sha256 and .chain files written "
                                                  "beside it, cannot take the name of the database's record chain or "
                                                  "of the files kept beside the database.\r\n\r\nThe CSV File name "
                                                  "is: \r\n")
                                       + database()
                                       + QStringLiteral("\r\n\r\nPlease choose another filename for the Archive "
                                                        "File.")}));
    QCOMPARE(readFile(database()), lines);
    QCOMPARE(readFile(chain), chainBefore);
    // The refused name must not exist afterwards, with one exception: for .chain it is the
    // database's live chain, which has to be there and is compared above.
    QVERIFY(!QFile::exists(database() + suffix) || suffix == QStringLiteral(".chain"));
    QVERIFY(records::chain::verifyDatabase(database()).ok());
}

void TestDatabaseLocation::anArchiveWhoseChecksumCannotBePlacedSaysSo()
{
    // The archive itself can be written here and only the file beside it fails. The test shows
    // that the database is emptied only when everything belonging to the archive is in place.
    const QByteArray lines = storeThree();
    const QString archive = m_archives + QStringLiteral("/archive.csv");
    // Something of the checksum's name that a file cannot replace.
    QVERIFY(QDir().mkpath(archive + QStringLiteral(".sha256/kept")));
    answerBoxes({Answer::Yes});
    answerDialogs({archive});

    clickArchive();

    QCOMPARE(boxes(), (QStringList{ArchiveQuestion,
                                   QStringLiteral("error: The Archive File was written to:\r\n") + archive
                                       + QStringLiteral("\r\n\r\nbut this file could not be put beside it (Is a "
                                                        "directory):\r\n")
                                       + archive
                                       + QStringLiteral(".sha256\r\n\r\nThe database was not changed. Please try "
                                                        "again.")}));
    // The archive already written stays and is complete, while the database and the list keep the
    // same three records, so a second try has the same data to archive.
    QCOMPARE(readFile(archive), Header + lines);
    QCOMPARE(readFile(database()), lines);
    QCOMPARE(listedRows(), 3);
}

// Makes a full widget application, because these tests show real windows and wait for them to
// become active.
QTEST_MAIN(TestDatabaseLocation)
#include "tst_database_location.moc"
