// Records and their chain through the real program: what the operator is
// told when the chain cannot be written or has gone, what becomes of records
// still waiting for the file when the program closes, and that a second
// program is kept off the database. Fake platform parts; "--verify" is the
// real program.

#include "app_fixture.h"
#include "verify_run.h"

#include "support/failing_chain_writes.h"
#include "support/window_controls.h"

#include "app/main_form.h"
#include "app/program_windows.h"
#include "app/station_session.h"

#include "cvlib/cv_labeled_edit.h"
#include "fakes/fake_file_dialogs.h"
#include "records/record_chain.h"
#include "records/record_fields.h"
#include "records/record_list_model.h"
#include "records/record_verification.h"
#include "records/ui/database_form.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using namespace app;

using Kind = platform::MessageBoxes::Kind;
using Answer = platform::MessageBoxes::Answer;

namespace {

// The record line the main window stores for the media serial `serial`.
QByteArray expectedLine(int number, const QString& serial)
{
    // The fields storeRecord() leaves alone hold what the main window has in them without a
    // destruction run: dashes for date and time, and HDD as the medium. A change to those defaults
    // has to be followed here.
    records::RecordFields fields;
    fields[records::RecordField::Date] = QStringLiteral("- - - -");
    fields[records::RecordField::Time] = QStringLiteral("- - - -");
    fields[records::RecordField::MediaType] = QStringLiteral("HDD");
    fields[records::RecordField::MediaSN] = serial;
    fields[records::RecordField::Result] = QStringLiteral("Degaussed");
    // The tests compare the file byte for byte, so the line end is part of the expected line.
    return records::makeRecordLine(number, fields).toUtf8() + "\r\n";
}

void storeRecord(TMainForm& form, const QString& serial)
{
    // Goes through the session like an operator's entry. No number is passed, as the program gives
    // it, and fields() hands over the whole panel with its defaults and not just the two fields
    // set here.
    StationSession& session = form.session();
    session.setField(records::RecordField::MediaSN, serial);
    session.setField(records::RecordField::Result, QStringLiteral("Degaussed"));
    session.StoreData(session.fields());
}

// The main window becomes the active window, as when the operator comes to
// it; its activation handler runs.
void activate(TMainForm& form)
{
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

} // namespace

// Runs the program's windows against a database in the fake folders and disturbs it between two
// starts or two records: writes fail, files vanish, or the program ends without closing. start(),
// crash() and closeAndStartAgain() replace the windows while the fakes and their files stay, so a
// later start finds what the earlier one left. The outcome is read from the message boxes, the
// status bar, the files themselves and the verification.
class TestRecordSafekeeping : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The fakes come first and the file dialogs are added to them; both must be in place
        // before start() builds the windows that use them.
        m_fakes = std::make_unique<InstalledFakes>();
        m_dialogs = std::make_unique<FakeFileDialogs>();
        platform::services().fileDialogs = m_dialogs.get();
        start();
    }
    void cleanup()
    {
        // Also reached after a failed test, which may have left the chain writes failing. The
        // system's calls are put back before the windows go, as these may still write.
        records::databaseFileCalls() = records::DatabaseFileCalls::system();
        m_windows.reset();
        m_dialogs.reset();
        m_fakes.reset();
    }

    void aFailedChainWriteIsSaidAndRepaired();
    void aDamagedChainIsSaidAtStartAndLeftAlone();
    void aRecordACrashLeftUnchainedIsChainedLate();
    void aLostChainIsSaidAtStartAndInTheDatabaseWindow();
    void waitingRecordsOutliveTheClose();
    void aSecondProgramIsKeptOffTheDatabase();

private:
    void start()
    {
        // emplace() first destroys windows that are still there and then builds new ones.
        m_windows.emplace();
        form().show();
    }
    // The program ends without closing, as in a crash or a power cut.
    void crash() { m_windows.reset(); }
    void closeAndStartAgain()
    {
        // The close takes the program's normal way out; the reset then frees the database for the
        // next start. The boxes are cleared in between, so boxes() afterwards shows what the new
        // start said.
        form().close();
        m_windows.reset();
        m_fakes->boxes.shown.clear();
        start();
    }
    TMainForm& form() { return *m_windows->MainForm(); }
    StationSession& session() { return form().session(); }
    TDatabaseForm& window() { return *m_windows->DatabaseForm(); }
    QString database() const { return m_fakes->defaultDatabasePath(); }
    QString chain() const { return database() + QStringLiteral(".chain"); }
    // One line for each box, the kind before the text, as in "error: ...", so a comparison covers
    // both.
    QStringList boxes() const
    {
        QStringList lines;
        for (const FakeMessageBoxes::Shown& box : m_fakes->boxes.shown)
            lines.append(FakeMessageBoxes::line(box));
        return lines;
    }
    // The status bar's line about the chain; empty when none is shown.
    QString chainStatus()
    {
        const auto* label = form().findChild<QLabel*>(QStringLiteral("ChainStatusLabel"));
        // isHidden() asks about the label itself. isVisible() would also be false when merely the
        // window around it is not shown.
        return label && !label->isHidden() ? label->text() : QString();
    }
    // Opens the database window, runs `steps` in it and closes it again.
    void inDatabaseWindow(const std::function<void()>& steps)
    {
        bool active = false;
        // exec() blocks until the window closes, so the steps are queued beforehand and run from
        // its event loop.
        QTimer::singleShot(0, &window(), [this, steps, &active] {
            active = QTest::qWaitForWindowActive(&window());
            steps();
            controlOf<QPushButton>(window(), "ButtonClose")->click();
        });
        // Returns after the click on "ButtonClose" at the end of the queued steps.
        window().exec();
        // Checked out here because QVERIFY returns from the function it stands in: inside the
        // lambda a failure would skip the click on "ButtonClose", and exec() would not return.
        QVERIFY(active);
    }

    // The windows stand last and so are destroyed first, before the dialogs and fakes they use.
    std::unique_ptr<InstalledFakes> m_fakes;
    std::unique_ptr<FakeFileDialogs> m_dialogs;
    std::optional<ProgramWindows> m_windows;
};

void TestRecordSafekeeping::aFailedChainWriteIsSaidAndRepaired()
{
    storeRecord(form(), QStringLiteral("WD-1"));
    // From here on chain writes fail as on a full disk, while the database file can still be
    // written.
    failChainWrites();
    storeRecord(form(), QStringLiteral("WD-2"));
    records::databaseFileCalls() = records::DatabaseFileCalls::system();

    // Record 1 was chained before the failure, so one entry is waiting, that of record 2.
    QCOMPARE(chainStatus(), QStringLiteral("Record chain not written (") + chain()
                                + QStringLiteral(": No space left on device). 1 chain entry is kept and will be "
                                                 "written with the next record."));
    // The record itself is stored.
    QCOMPARE(boxes(), QStringList());
    QCOMPARE(readFile(database()), expectedLine(1, QStringLiteral("WD-1")) + expectedLine(2, QStringLiteral("WD-2")));

    // Storing record 3 writes the waiting entry too. The status line goes away, and the
    // verification finds all three records chained in order.
    storeRecord(form(), QStringLiteral("WD-3"));
    QCOMPARE(chainStatus(), QString());
    const records::chain::VerifyReport report = records::chain::verifyDatabase(database());
    QVERIFY2(report.ok(), qPrintable(report.summary()));
}

void TestRecordSafekeeping::aDamagedChainIsSaidAtStartAndLeftAlone()
{
    storeRecord(form(), QStringLiteral("WD-1"));
    // The program must have let go of its files before the chain is overwritten from outside.
    form().close();
    m_windows.reset();
    QVERIFY(writeFile(chain(), "damaged\n"));

    start();
    QCOMPARE(chainStatus(), QStringLiteral("Record chain not in use: ") + chain()
                                + QStringLiteral(" is left as it is (not a record chain); new records are not "
                                                 "chained. \"Verify Records\" in the database window shows what is "
                                                 "wrong."));
    storeRecord(form(), QStringLiteral("WD-2"));
    // Record 2 was stored without touching the chain: a damaged chain is kept byte for byte, as
    // writing to it could hide what happened.
    QCOMPARE(readFile(chain()), QByteArray("damaged\n"));
}

void TestRecordSafekeeping::aRecordACrashLeftUnchainedIsChainedLate()
{
    storeRecord(form(), QStringLiteral("WD-1"));
    storeRecord(form(), QStringLiteral("WD-2"));
    // Record 3 reaches the database but its chain entry does not, the state a crash between the
    // two writes leaves.
    failChainWrites();
    storeRecord(form(), QStringLiteral("WD-3"));
    // The writes still fail at this point, so the entry waiting in memory is lost with the windows
    // and cannot slip into the file on the way out.
    crash();
    records::databaseFileCalls() = records::DatabaseFileCalls::system();

    m_fakes->boxes.shown.clear();
    start();
    // Messages may also come when the window is activated, so the check that none was shown waits
    // for that.
    activate(form());
    QCOMPARE(boxes(), QStringList());
    QCOMPARE(chainStatus(),
             QStringLiteral("Record 3 had lost the chain entry in a crash and was chained late at this start."));

    const VerifyRun run = runVerify(m_fakes->folders.root(), {});
    QCOMPARE(run.output, QStringLiteral("record 3: chained late; its chain entry was lost in a crash and written at "
                                        "the next start\n")
                             + database()
                             + QStringLiteral(": all 3 records match the chain; 1 of them was chained late, after a "
                                              "crash (the first is record 3).\n"));
    // Late chaining has an exit code of its own, although the records match, so a script can tell
    // this case from the lost chain below, which gives 4.
    QCOMPARE(run.exitCode, 3);
}

void TestRecordSafekeeping::aLostChainIsSaidAtStartAndInTheDatabaseWindow()
{
    storeRecord(form(), QStringLiteral("WD-1"));
    storeRecord(form(), QStringLiteral("WD-2"));
    // Both records are chained and the program has closed normally, so nothing but the removal of
    // the file explains the missing chain.
    form().close();
    m_windows.reset();
    QVERIFY(QFile::remove(chain()));

    m_fakes->boxes.shown.clear();
    start();
    // The message still knows that 2 entries were written although the chain file has gone, so the
    // station must keep this count outside that file.
    const QString lost =
        QStringLiteral("error: The record chain of the database has gone or has been changed.\r\n\r\nThe CSV File "
                       "name is: \r\n")
        + database() + QStringLiteral("\r\n\r\nThe record chain file is: \r\n") + chain()
        + QStringLiteral("\r\n\r\nThis station wrote 2 chain entries for this database, but the record chain file is "
                         "missing. Without them the records cannot be proved unchanged.\r\n\r\nNew records are not "
                         "chained until this is settled: restore the record chain file from a backup and start TOLM "
                         "Logger again, or archive the database in the supervisor's database window to start a new "
                         "chain.");
    QCOMPARE(boxes(), QStringList{lost});
    QCOMPARE(chainStatus(), QStringLiteral("Record chain not in use: ") + chain()
                                + QStringLiteral(" has gone or has changed since this station wrote it; new records "
                                                 "are not chained."));
    // The records are never taken into a new chain as if they were old.
    storeRecord(form(), QStringLiteral("WD-3"));
    // Storing a record must not start a new chain by itself; that would cover up the loss of the
    // old one.
    QVERIFY(!QFile::exists(chain()));

    m_fakes->boxes.shown.clear();
    // No steps are needed: opening the window is enough to bring up the message again.
    inDatabaseWindow([] {});
    QCOMPARE(boxes(), QStringList{lost});

    const VerifyRun run = runVerify(m_fakes->folders.root(), {});
    QCOMPARE(run.output, database() + QStringLiteral(": The chain file ") + chain()
                             + QStringLiteral(" has gone, but this station kept a chain for this database and wrote 2 "
                                              "entries to it.\n"));
    QCOMPARE(run.exitCode, 4);

    // Archiving the database starts a new chain, and all is well again.
    const QString archive = m_fakes->folders.root() + QStringLiteral("/archive.csv");
    // The confirmation and the name of the archive file are asked for during the click below, so
    // both answers are queued first.
    m_fakes->boxes.answers.enqueue(Answer::Yes);
    m_dialogs->answers.enqueue(archive);
    inDatabaseWindow([this] { controlOf<QPushButton>(window(), "ButtonArchiveDatabase")->click(); });
    // Brings the main window to the front again before its status line is read.
    activate(form());
    QCOMPARE(chainStatus(), QString());
    closeAndStartAgain();
    // A further start shows that the new chain is accepted and the old loss is settled for good.
    QCOMPARE(boxes(), QStringList());
}

void TestRecordSafekeeping::waitingRecordsOutliveTheClose()
{
    storeRecord(form(), QStringLiteral("WD-1"));
    // The share holding the database goes away.
    const QString away = database() + QStringLiteral(".away");
    // Renaming takes the file away from its path but keeps its content for the return.
    QVERIFY(QFile::rename(database(), away));
    storeRecord(form(), QStringLiteral("WD-2"));
    storeRecord(form(), QStringLiteral("WD-3"));
    // The list counts records that are not yet in the file, so the operator sees all three.
    QCOMPARE(session().RecordLines().count(), 3);
    m_fakes->boxes.shown.clear();

    form().close();
    // The waiting records go to a file in the program's own folder, which can be written while the
    // database's place is away.
    const QString spool = m_fakes->programFolder() + QStringLiteral("/TOLM_Logger.spool");
    QCOMPARE(boxes(), QStringList{QStringLiteral("information: 2 records could not be written to the database:\r\n")
                                  + database()
                                  + QStringLiteral("\r\n\r\nThey are kept in this file:\r\n") + spool
                                  + QStringLiteral("\r\n\r\nTOLM Logger writes them to the database at its next "
                                                   "start.")});
    QVERIFY(QFile::exists(spool));

    // The share is back at the next start.
    QVERIFY(QFile::rename(away, database()));
    m_windows.reset();
    m_fakes->boxes.shown.clear();
    start();
    // The two records continue the numbering of the file, which ends at 1, and so become 2 and 3.
    QCOMPARE(boxes(), QStringList{QStringLiteral("information: 2 records kept when TOLM Logger last closed were now "
                                                 "written to the database as records 2 to 3:\r\n")
                                  + database()});
    QCOMPARE(readFile(database()), expectedLine(1, QStringLiteral("WD-1")) + expectedLine(2, QStringLiteral("WD-2"))
                                       + expectedLine(3, QStringLiteral("WD-3")));
    QCOMPARE(session().listModel().rowCount(), 3);
    // Once its records are in the database the spool must go, or the following start could add
    // them a second time.
    QVERIFY(!QFile::exists(spool));
    // The late records have been chained as well, not just appended to the file.
    QVERIFY(records::chain::verifyDatabase(database()).ok());
}

void TestRecordSafekeeping::aSecondProgramIsKeptOffTheDatabase()
{
    storeRecord(form(), QStringLiteral("WD-1"));
    m_fakes->boxes.shown.clear();
    {
        // A second main window plays the second program. It opens the same database path while the
        // first still holds it, and the block ends its life before the first goes on.
        TMainForm second;
        // The window is built all the same, and the session reports that it has no database.
        QVERIFY(second.session().DatabaseUnavailable());
    }
    QCOMPARE(boxes(), QStringList{QStringLiteral("error: The Database CSV File is being used by another application,"
                                                 "\r\nthe TOLM Logger program will now terminate. \r\n\r\nThe CSV File "
                                                 "name is: \r\n")
                                  + database()
                                  + QStringLiteral("\r\n\r\nPlease close the application that is using the log "
                                                   "file\r\nand then re-launch TOLM Logger.")});
    storeRecord(form(), QStringLiteral("WD-2"));
    // The first program goes on writing as before: record 2 follows record 1, and the refused
    // attempt left nothing in the file.
    QCOMPARE(readFile(database()), expectedLine(1, QStringLiteral("WD-1")) + expectedLine(2, QStringLiteral("WD-2")));

    // Once the first program has closed, the file is free.
    closeAndStartAgain();
    // Shows that a normal close gives up the hold on the database, so the refusal does not outlast
    // the program that caused it.
    QVERIFY(!session().DatabaseUnavailable());
    QCOMPARE(boxes(), QStringList());
}

QTEST_MAIN(TestRecordSafekeeping)
#include "tst_record_safekeeping.moc"
