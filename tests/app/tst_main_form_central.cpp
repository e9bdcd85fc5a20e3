// The station's link to the central database, on the station session with
// fake platform parts and a PostgreSQL server of the test's own.
#include "station_rig.h"
#include "fakes/fake_password_store.h"
#include "records/central/pg_test_server.h"

#include "support/test_environment.h"
#include "support/window_controls.h"

#include "app/database_location.h"
#include "app/main_form.h"
#include "app/main_form_central.h"
#include "app/program_windows.h"
#include "fakes/fake_file_dialogs.h"
#include "records/central/central_messages.h"
#include "records/central/ui/central_database_form.h"
#include "records/record_chain.h"
#include "records/record_verification.h"
#include "records/ui/database_form.h"
#include "cvlib/ini_profile.h"
#include "records/central/central_replicator.h"
#include "records/central/central_settings.h"
#include "records/record_database.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace app;

using records::RecordField;
using records::central::CentralSettings;

// One server serves all the tests. Each test that stores records on it uses its own database
// ("site", "archives" or "anew"), so the row counts of one test do not mix with those of another.
class TestMainFormCentral : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void offWithoutSettings();
    void storedRecordsReachTheServerAndOtherStationsAnswer();
    void theDatabaseWindowKeepsTheServerInTheLoop();
    void verifyRecordsSeesAChainMadeAnewOverAChangedRecord();

private:
    CentralSettings settings() const;
    qint64 rowsOnServer(const QString& station, const QString& database = QStringLiteral("site"));

    // A test that stops the server starts it again before it ends, because the next one expects it
    // to be running.
    PgTestServer m_server;
};

void TestMainFormCentral::initTestCase()
{
    TOLM_REQUIRE_ENVIRONMENT(PgTestServer::unavailableReason());
    QVERIFY2(m_server.create(), qPrintable(m_server.error()));
    QVERIFY2(m_server.createDatabase(QStringLiteral("site")), qPrintable(m_server.error()));
    QVERIFY2(m_server.createDatabase(QStringLiteral("archives")), qPrintable(m_server.error()));
    QVERIFY2(m_server.createDatabase(QStringLiteral("anew")), qPrintable(m_server.error()));
}

// Describes "Station 1" on the "site" database. Tests change just the database or station name in
// their copy, so the rest stays the same for everyone.
CentralSettings TestMainFormCentral::settings() const
{
    CentralSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = m_server.port();
    settings.databaseName = QStringLiteral("site");
    settings.userName = PgTestServer::stationUser();
    settings.stationName = QStringLiteral("Station 1");
    settings.tlsMode = records::central::TlsMode::Disable;
    return settings;
}

// Counts one station's rows through the admin connection, past the program's own status text. It
// returns -1 if the connection or the query fails, so a failed check cannot pass for a true count
// of 0. The tests call it again and again until the number fits.
qint64 TestMainFormCentral::rowsOnServer(const QString& station, const QString& database)
{
    // The database is part of the connection name, so checks on different databases do not share a
    // connection.
    QSqlDatabase db = m_server.adminConnection(QStringLiteral("check-") + database, database);
    if (!db.isOpen())
        return -1;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT count(*) FROM tolm_records WHERE station = ?"));
    query.addBindValue(station);
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

void TestMainFormCentral::offWithoutSettings()
{
    StationRig rig;
    FakePasswordStore store;
    platform::services().centralPasswordStore = &store;
    StationSession& session = rig.start();
    MainFormCentral central(session);
    central.start();
    session.setField(RecordField::MediaSN, QStringLiteral("SN-OFF"));
    session.setField(RecordField::Result, QStringLiteral("Degaussed"));
    // Storing and looking up work on the local database alone here; the central part is started
    // but has no settings to go by.
    session.StoreData(session.fields());
    session.ShowDestroyedBefore();
    // An empty status means the link is off, as opposed to "up to date" or a number waiting.
    QCOMPARE(session.centralStatus(), QString());
    QCOMPARE(session.RecordLines().count(), 1);
}

void TestMainFormCentral::storedRecordsReachTheServerAndOtherStationsAnswer()
{
    StationRig rig;
    InstalledFakes& fakes = rig.fakes;
    FakePasswordStore store;
    // The password comes from the store and not from the settings file, so both have to be in
    // place before the link starts.
    store.plant(PgTestServer::stationPassword().toUtf8());
    platform::services().centralPasswordStore = &store;
    QDir().mkpath(fakes.programFolder());
    {
        // The block ends the profile's life before the session is started and reads the settings.
        cvlib::IniProfile file(fakes.settingsPath());
        QVERIFY(records::central::saveCentralSettings(file, settings()));
    }

    // Another station has destroyed SN-ELSEWHERE already.
    const QString otherPath = fakes.folders.root() + QStringLiteral("/other.csv");
    {
        records::RecordLines lines;
        records::RecordDatabase other(otherPath);
        // The order matters: the file is created, then its chain attached, and only then can a
        // record be stored and chained.
        QVERIFY(other.createEmpty().ok);
        QVERIFY(other.attachChain(lines).ok);
        records::RecordFields fields;
        fields[records::RecordField::Date] = QStringLiteral("01 Dec 2026");
        fields[records::RecordField::MediaSN] = QStringLiteral("SN-ELSEWHERE");
        fields[records::RecordField::Result] = QStringLiteral("Crushed");
        QVERIFY(other.storeRecord(lines, fields).ok);
        // Only the station name differs, so both stations write to the same database on the
        // server.
        CentralSettings otherSettings = settings();
        otherSettings.stationName = QStringLiteral("Station 2");
        // Works straight on the other station's file without a session. It has to live until the
        // row has arrived, so the wait stands inside the block; leaving the block ends Station 2's
        // link, and only its row remains.
        records::central::CentralReplicator replicator(otherSettings, PgTestServer::stationPassword(), otherPath);
        QTRY_COMPARE_WITH_TIMEOUT(rowsOnServer(QStringLiteral("Station 2")), 1, 10000);
    }

    StationSession& session = rig.start();
    MainFormCentral central(session);
    central.start();
    // Station 2's row does not matter to this status: nothing of this station's own is waiting.
    QTRY_COMPARE_WITH_TIMEOUT(session.centralStatus(), QStringLiteral("Central database: up to date"), 10000);

    session.setField(RecordField::Company, QStringLiteral("Acme Data"));
    session.setField(RecordField::MediaSN, QStringLiteral("SN-HERE"));
    session.setField(RecordField::Result, QStringLiteral("Degaussed"));
    // The status is read right after this call, before the event loop has run again, so it must
    // already count the new record.
    session.StoreData(session.fields());
    // Not up to date before the record has reached the server.
    QCOMPARE(session.centralStatus(), QStringLiteral("Central database: 1 record waiting"));
    QTRY_COMPARE_WITH_TIMEOUT(rowsOnServer(QStringLiteral("Station 1")), 1, 10000);
    // Waited for separately, because the row can be on the server a moment before the station has
    // heard of it.
    QTRY_COMPARE_WITH_TIMEOUT(session.centralStatus(), QStringLiteral("Central database: up to date"), 10000);
    // The window of the central database shows the same text as the session, not one of its own.
    QCOMPARE(central.window()->LabelReplication->text(), session.centralStatus());

    // Not known here, known at the other station: the note comes when the
    // answer does.
    session.setField(RecordField::MediaSN, QStringLiteral("SN-ELSEWHERE"));
    session.ShowDestroyedBefore();
    // The local search finds nothing and the server is asked without holding up the operator, so
    // the note is still empty when the call returns.
    QCOMPARE(session.destroyedBeforeNote(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(session.destroyedBeforeNote(),
                              QStringLiteral("Media S/N SN-ELSEWHERE was destroyed at station Station 2: record 1, "
                                             "01 Dec 2026"),
                              10000);

    // This station's own record of this database is the local note alone.
    session.setField(RecordField::MediaSN, QStringLiteral("SN-HERE"));
    session.ShowDestroyedBefore();
    const QString localNote = session.destroyedBeforeNote();
    // Only the beginning is compared; the test does not fix how the local note goes on.
    QVERIFY(localNote.startsWith(QStringLiteral("Media S/N SN-HERE was destroyed before: record 1")));
    // The server holds SN-HERE too, as this station's own row. Half a second of real time gives
    // its answer the chance to arrive, and the note must stay as it was.
    QTest::qWait(500);
    QCOMPARE(session.destroyedBeforeNote(), localNote);

    // The server goes away: the station stores on and counts what waits.
    QVERIFY(m_server.stop());
    session.setField(RecordField::MediaSN, QStringLiteral("SN-LATER"));
    session.StoreData(session.fields());
    // The two lines are SN-HERE and SN-LATER: storing does not depend on the server.
    QCOMPARE(session.RecordLines().count(), 2);
    // The status may say more after the count while the server is away, so only its start is
    // compared.
    QTRY_VERIFY2_WITH_TIMEOUT(session.centralStatus().startsWith(QStringLiteral("Central database: 1 record waiting")),
                              qPrintable(session.centralStatus()), 10000);
    // Leaves the server running for the tests that follow.
    QVERIFY(m_server.start());
}

void TestMainFormCentral::theDatabaseWindowKeepsTheServerInTheLoop()
{
    InstalledFakes fakes;
    FakePasswordStore store;
    store.plant(PgTestServer::stationPassword().toUtf8());
    platform::services().centralPasswordStore = &store;
    FakeFileDialogs dialogs;
    platform::services().fileDialogs = &dialogs;
    QDir().mkpath(fakes.programFolder());
    {
        CentralSettings site = settings();
        // A database of its own, so the four rows counted at the end are this test's and no one
        // else's.
        site.databaseName = QStringLiteral("archives");
        cvlib::IniProfile file(fakes.settingsPath());
        QVERIFY(records::central::saveCentralSettings(file, site));
    }
    // The program as it starts.
    ProgramWindows windows;
    StationSession& session = windows.MainForm()->session();
    MainFormCentral central(session);
    // Ties the database window to the central link, so its buttons for verifying and archiving
    // take the server into account.
    central.attachDatabaseWindow(windows.DatabaseForm());
    central.start();
    const auto storeRecord = [&](const QString& serial) {
        session.setField(RecordField::MediaSN, serial);
        session.setField(RecordField::Result, QStringLiteral("Degaussed"));
        session.StoreData(session.fields());
    };
    storeRecord(QStringLiteral("SN-1"));
    storeRecord(QStringLiteral("SN-2"));
    // Both records must have arrived before the comparison, or the number of matches expected
    // below would not be certain.
    QTRY_COMPARE_WITH_TIMEOUT(session.centralStatus(), QStringLiteral("Central database: up to date"), 10000);

    // "Verify Records" also compares with the server's copies.
    TDatabaseForm& window = *windows.DatabaseForm();
    // Presses one button in the modal window. exec() returns only when the window is closed, so
    // the timer is set first; inside the window's loop it clicks the button and, once that click
    // has been dealt with, "Close".
    const auto inWindow = [&](QPushButton* button) {
        QTimer::singleShot(0, &window, [&window, button] {
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::mouseClick(controlOf<QPushButton>(window, "ButtonClose"), Qt::LeftButton);
        });
        window.exec();
    };
    inWindow(controlOf<QPushButton>(window, "ButtonVerifyRecords"));
    // The expected text is put together from the local check's summary, an empty line and the
    // server's part, which names the 2 stored records. The last box is taken because earlier ones
    // may stand before it in the list.
    QCOMPARE(fakes.boxes.texts().last(), records::chain::verifyDatabase(session.DatabasePath()).summary()
                                             + QStringLiteral("\r\n\r\n")
                                             + records::central::messages::CentralMatches().arg(2).arg(0));

    // Archived while a record waits for the server: it still arrives.
    QVERIFY(m_server.stop());
    storeRecord(QStringLiteral("SN-3"));
    // Makes sure that the record is known to be waiting before its database is archived.
    QTRY_VERIFY_WITH_TIMEOUT(session.centralStatus().startsWith(QStringLiteral("Central database: 1 record waiting")),
                             10000);
    // Both answers are queued before the window opens: Yes for the question and a path for the
    // file dialog. Nobody could give them while the click is being handled.
    fakes.boxes.answers.enqueue(platform::MessageBoxes::Answer::Yes);
    dialogs.answers.enqueue(fakes.folders.root() + QStringLiteral("/archive-1.csv"));
    inWindow(controlOf<QPushButton>(window, "ButtonArchiveDatabase"));
    // Archiving leaves the station with an empty database, though SN-3 has not reached the server
    // yet.
    QCOMPARE(session.RecordLines().count(), 0);
    QVERIFY(m_server.start());
    storeRecord(QStringLiteral("SN-4"));
    // The four are SN-1 and SN-2 from before, SN-3 from the archived database and SN-4 from the
    // new one. Without SN-3 the count would stop at 3.
    QTRY_COMPARE_WITH_TIMEOUT(rowsOnServer(QStringLiteral("Station 1"), QStringLiteral("archives")), 4, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(session.centralStatus(), QStringLiteral("Central database: up to date"), 10000);
}

// A database given a chain made anew, over a changed record and with what
// the station remembered of the old chain deleted, checks clean on its own;
// "Verify Records" still finds the change through the server's copy.
void TestMainFormCentral::verifyRecordsSeesAChainMadeAnewOverAChangedRecord()
{
    InstalledFakes fakes;
    FakePasswordStore store;
    store.plant(PgTestServer::stationPassword().toUtf8());
    platform::services().centralPasswordStore = &store;
    QDir().mkpath(fakes.programFolder());
    {
        CentralSettings site = settings();
        site.databaseName = QStringLiteral("anew");
        cvlib::IniProfile file(fakes.settingsPath());
        QVERIFY(records::central::saveCentralSettings(file, site));
    }
    // These three outlive the first run of the program; they are needed to change its files and to
    // recognise the old chain in the final message.
    QString databasePath;
    QString memoryPath;
    QByteArray firstStart;
    {
        // The first run lives in a block of its own, so its windows, session and link are gone
        // before the files are changed underneath.
        ProgramWindows windows;
        StationSession& session = windows.MainForm()->session();
        MainFormCentral central(session);
        central.start();
        for (const QString& serial : {QStringLiteral("SN-1"), QStringLiteral("SN-2"), QStringLiteral("SN-3")}) {
            session.setField(RecordField::MediaSN, serial);
            session.setField(RecordField::Result, QStringLiteral("Degaussed"));
            session.StoreData(session.fields());
        }
        // The server needs the records as they were first stored; they are what the changed file
        // is compared with later.
        QTRY_COMPARE_WITH_TIMEOUT(session.centralStatus(), QStringLiteral("Central database: up to date"), 10000);
        databasePath = session.DatabasePath();
        memoryPath = ChainMemoryPath();
        // The start of the first chain, taken now because the chain file is overwritten below.
        firstStart = session.Database().chainState().start;
    }

    QFile database(databasePath);
    QVERIFY(database.open(QIODevice::ReadOnly));
    QByteArray text = database.readAll();
    database.close();
    // Without this check a different file layout would make the replacement do nothing, and the
    // test would look for a change never made.
    QVERIFY(text.contains(", SN-2, "));
    // The separators on both sides make sure that the whole field is replaced, and not part of a
    // longer serial number.
    text.replace(", SN-2, ", ", SN-22, ");
    records::chain::ChainState chain{records::chain::newChainStart(), 0, 0, QByteArray()};
    // The first line of a new chain is linked to the chain's start.
    chain.last = chain.start;
    QByteArray chainText = chain.headerText();
    // The lines are chained in file order behind the header. The split leaves an empty piece after
    // the last line end, which must not get a link, and chopped(1) takes off the one character
    // standing before each '\n'.
    for (const QByteArray& line : text.split('\n')) {
        if (!line.isEmpty())
            chainText += chain.chainLine(line.chopped(1));
    }
    QVERIFY(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(database.write(text), text.size());
    database.close();
    QFile chainFile(records::chain::chainPathFor(databasePath));
    QVERIFY(chainFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The full length is checked, because a chain file cut short would make the local check fail
    // for another reason.
    QCOMPARE(chainFile.write(chainText), chainText.size());
    chainFile.close();
    QVERIFY(QFile::remove(memoryPath));
    // The point of the preparation: the local check alone finds nothing wrong, so whatever is
    // reported below comes from the comparison with the server.
    QVERIFY(records::chain::verifyDatabase(databasePath).ok());

    // The second run uses the same fakes and so the same folders, and meets the changed database
    // as its own.
    ProgramWindows windows;
    StationSession& session = windows.MainForm()->session();
    MainFormCentral central(session);
    central.attachDatabaseWindow(windows.DatabaseForm());
    central.start();
    TDatabaseForm& window = *windows.DatabaseForm();
    // Set before exec(), which does not return until "Close" has been clicked.
    QTimer::singleShot(0, &window, [&window] {
        QTest::mouseClick(controlOf<QPushButton>(window, "ButtonVerifyRecords"), Qt::LeftButton);
        QTest::mouseClick(controlOf<QPushButton>(window, "ButtonClose"), Qt::LeftButton);
    });
    window.exec();
    const QString said = fakes.boxes.texts().last();
    // Record 2 is the changed one, SN-2 turned into SN-22. The message names the old chain by the
    // first 16 characters of its start. It is searched for within the box, which may hold other
    // text as well.
    QVERIFY2(said.contains(records::central::messages::CentralEarlierDifferentRecord().arg(2).arg(
                 QString::fromLatin1(firstStart.left(16)))),
             qPrintable(said));
}

QTEST_MAIN(TestMainFormCentral)
#include "tst_main_form_central.moc"
