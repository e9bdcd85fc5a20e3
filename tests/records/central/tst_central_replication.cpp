/*
 * Runs the sending of a station's records to a PostgreSQL server against a test server and checks
 * what arrives, what is reported and what is left waiting. Typically a test fills a Station (a
 * record file with its chain file), starts a CentralReplicator on the file's path, and then polls
 * both the server through scalar() and the replicator through status(), because the sending goes
 * on in the background. Records stored later go to the file first and are then announced with
 * recordStored(). One server serves the whole run; init() starts it again before each test and
 * gives the test an empty database.
 */
#include "pg_test_server.h"
#include "support/test_environment.h"

#include "cvlib/ini_profile.h"
#include "records/central/central_connection.h"
#include "records/central/central_lookup.h"
#include "records/central/record_feed.h"
#include "records/central/record_rows.h"
#include "records/central/central_messages.h"
#include "records/central/archive_queue.h"
#include "records/central/central_replicator.h"
#include "records/station_key.h"
#include "records/central/central_schema.h"
#include "records/central/central_settings.h"
#include "records/database_archive.h"
#include "records/record_database.h"
#include "records/record_split.h"

#include "platform/text_codec.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <thread>

using namespace records;
using namespace records::central;

namespace {

// The contents follow from the number and the station alone, so a test can tell from a row which
// record it is. Number 3 of station A gives Time 07:03:00, MediaSN SN-A-3 and MediaOwner "Owner é
// 0". Only the serial number stays unique over long runs; the time repeats after 60 records.
RecordFields recordFor(int number, const QString& station = QStringLiteral("A"))
{
    RecordFields fields;
    // Starts at 1, so field 0 stays unset. Each other field first gets a text with its own index
    // in it, which makes two columns swapped on the way to the server show up as a mismatch.
    for (int f = 1; f < kRecordFieldCount; ++f)
        fields.values[f] = QStringLiteral("%1-f%2-r%3").arg(station).arg(f).arg(number);
    fields[RecordField::Date] = QStringLiteral("15 Dec 2026");
    fields[RecordField::Time] = QStringLiteral("07:%1:00").arg(number % 60, 2, 10, QLatin1Char('0'));
    fields[RecordField::MediaSN] = QStringLiteral("SN-%1-%2").arg(station).arg(number);
    // Modulo 3 lets owners repeat, so one search can find several records: of four records,
    // numbers 1 and 4 share "Owner é 1". The accented letter also has to survive the encoding and
    // be matched in either case.
    fields[RecordField::MediaOwner] = QStringLiteral("Owner \u00e9 %1").arg(number % 3);
    fields[RecordField::Result] = QStringLiteral("Degaussed");
    // Quotes, backslashes, tabs and COPY's own null marker arrive as typed,
    // and change nothing else.
    fields[RecordField::MediaRemarks] =
        QStringLiteral("O'Brien \\x00 \\N\t\\'); DROP TABLE tolm_records; -- %1").arg(number);
    return fields;
}

// A station's database file with its chain.
struct Station {
    explicit Station(const QString& folder, const QString& name) : database(folder + "/" + name + ".csv")
    {
        // Syncing is off because tests store up to 30000 records one by one. The chain is attached
        // while `lines` is still empty, so it covers the records from the first one on.
        database.setSyncEnabled(false);
        database.createEmpty();
        database.attachChain(lines);
    }
    // Numbering goes on from what `lines` holds: with 3 records stored, store(2) adds the contents
    // of 4 and 5, and after lines.clear() it begins at 1 again. Nothing here tells a replicator;
    // the test calls recordStored() itself.
    void store(int count, const QString& station = QStringLiteral("A"))
    {
        for (int i = 0; i < count; ++i)
            database.storeRecord(lines, recordFor(int(lines.count()) + 1, station));
    }
    // Declared before the database, so it is destroyed after the database that was given it.
    RecordLines lines;
    RecordDatabase database;
};

// A database as earlier versions left it: its chain starts from the one
// seed all of them shared. `first` numbers the records' contents.
void writeOldSeedDatabase(const QString& path, int count, int first)
{
    // The start of a chain is what the server keeps as the generation. Two files written here
    // therefore look like one and the same database, although their records may differ.
    chain::ChainState state{chain::ChainSeed(), 0, 0, chain::ChainSeed()};
    QByteArray database;
    QByteArray chainText = state.headerText();
    for (int number = 1; number <= count; ++number) {
        // The record number runs from 1 whatever `first` is: with first = 100, record 5 carries
        // the contents of 104 and so the serial number SN-A-104.
        const QByteArray line = platform::encodeLine(makeRecordLine(number, recordFor(first + number - 1)));
        // The line end belongs to the file only; the chain is worked out over the encoded line
        // without it.
        database += line + "\r\n";
        chainText += state.chainLine(line);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(database);
    QFile chainFile(chain::chainPathFor(path));
    QVERIFY(chainFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    chainFile.write(chainText);
}

// The chain file's lines; entry n is line 2 + n.
QByteArrayList chainLinesOf(const QString& databasePath)
{
    // Indices 0 to 2 hold the header, so the entry of record 1 is at index 3. A file that can't be
    // opened gives an empty list, which the callers' indexing does not expect.
    QFile file(chain::chainPathFor(databasePath));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QByteArrayList();
}

// Replaces the whole chain file. Joining is the exact reverse of the split in chainLinesOf(), a
// last line break included, so the bytes a test did not touch stay as they were.
void writeChainLines(const QString& databasePath, const QByteArrayList& lines)
{
    QFile file(chain::chainPathFor(databasePath));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join('\n'));
}

// The process's processor time so far, all threads, in milliseconds.
qint64 processorMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // User and system time are added up before the division, so parts of a millisecond from both
    // still count. The sum covers this process alone, not the server's processes, and is meant for
    // the difference between two calls.
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase() once at the
// start and init() and cleanup() around each test and each data row. A slot ending in _data only
// supplies the rows for the test of the same name.
class TestCentralReplication : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recordsArriveInOrderWithEveryField();
    void recordStoredWhileServerStoppedArrivesLater();
    void serverStoppedInTheMiddleOfABatch();
    void aStartWithoutTheServerCountsOnlyWhatIsWaiting();
    void closingDoesNotWaitForAHungServer();
    void twoStationsAtOnce();
    void aBatchPartlyThereAlreadyIsStoredOnce();
    void aBatchReadAgainIsReadTheSame();
    void archiveKeepsGenerationsApart();
    void anArchivesWaitingRecordsStillArrive();
    void theDefaultsCheckTheSiteServer();
    void aNewDatabaseInThePlaceOfAnotherIsSentWhole();
    void anotherRecordUnderTheSameNumberStopsTheSending_data();
    void anotherRecordUnderTheSameNumberStopsTheSending();
    void aRecordGoesOnlyWithItsOwnChainValue();
    void aRecordWaitingForItsChainEntryCostsNoTime();
    void failuresAreReportedAndTheStationWorksOn_data();
    void failuresAreReportedAndTheStationWorksOn();
    void passwordStaysOutOfSettingsAndOutput();
    void testConnectionSaysWhatHappened();
    void otherStationsRecordsAreFoundAndSearched();
    void theStationsPublicKeyIsKeptOnTheServer();
    void aKeyThatCannotBeGivenHoldsNoRecordBack();

private:
    CentralSettings settingsFor(const QString& station) const;
    std::unique_ptr<CentralReplicator> replicatorFor(const QString& station, const QString& path,
                                                     int batchSize = 100,
                                                     const QString& password = PgTestServer::stationPassword(),
                                                     const QString& markPath = QString());
    qint64 scalar(const QString& statement);

    PgTestServer m_server;
    // Shared by the whole run and not emptied between tests, so each test needs file names of its
    // own. Tests with data rows put the row's value in the name.
    QTemporaryDir m_folder;
    // Set by init() and read by settingsFor() and scalar(), which keeps the replicators and the
    // checks on the same database.
    QString m_database;
    int m_databaseNumber = 0;
};

void TestCentralReplication::initTestCase()
{
    TOLM_REQUIRE_ENVIRONMENT(PgTestServer::unavailableReason());
    QVERIFY2(m_server.create(), qPrintable(m_server.error()));
}

void TestCentralReplication::init()
{
    // Each test has a database of its own, so the schema is made afresh.
    m_database = QStringLiteral("stations_%1").arg(++m_databaseNumber);
    // Called before each test even when the server is running, so start() has to accept that. It
    // matters after a test that failed between stopping the server and starting it again.
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
    QVERIFY2(m_server.createDatabase(m_database), qPrintable(m_server.error()));
}

void TestCentralReplication::cleanup()
{
    // The connection named "check" belongs to the finished test's database, so it has to go before
    // scalar() asks for the next one. Qt wants no query left on a connection being removed, which
    // holds here because the tests' queries are local to them.
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

// Two calls differ in the station name alone, so tests can play several stations against one
// database. The password is no part of the settings and is handed over separately. Encryption is
// off here; theDefaultsCheckTheSiteServer() puts it back for itself.
CentralSettings TestCentralReplication::settingsFor(const QString& station) const
{
    CentralSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = m_server.port();
    settings.databaseName = m_database;
    settings.userName = PgTestServer::stationUser();
    settings.stationName = station;
    settings.tlsMode = TlsMode::Disable;
    return settings;
}

// Constructing the replicator is enough to start the sending, and destroying it ends the sending.
// The pauses are short so that a test which stops the server sees the next attempts well within
// its polling time.
std::unique_ptr<CentralReplicator> TestCentralReplication::replicatorFor(const QString& station, const QString& path,
                                                                         int batchSize, const QString& password,
                                                                         const QString& markPath)
{
    ReplicationTuning tuning;
    tuning.markPath = markPath;
    tuning.batchSize = batchSize;
    tuning.firstPauseMs = 50;
    tuning.longestPauseMs = 400;
    tuning.connectTimeoutSeconds = 2;
    return std::make_unique<CentralReplicator>(settingsFor(station), password, path, tuning);
}

// Returns the first column of the first row, or -1 when the server is down, the statement fails or
// there is no row. That lets tests poll through a restart, or before the replicator has made the
// tables, and keeps "no table yet" apart from a count of 0. The connection stays open under the
// name "check" after a success.
qint64 TestCentralReplication::scalar(const QString& statement)
{
    QSqlDatabase db = m_server.adminConnection(QStringLiteral("check"), m_database);
    if (!db.isOpen())
        return -1;
    QSqlQuery query(db);
    if (!query.exec(statement) || !query.next()) {
        // A connection that broke when the server stopped would fail every later query too.
        // Closing it lets the next poll begin with a new one.
        db.close();
        return -1;
    }
    // An SQL NULL, such as max() over no rows, comes out as 0 here and not as -1.
    return query.value(0).toLongLong();
}

void TestCentralReplication::theStationsPublicKeyIsKeptOnTheServer()
{
    Station station(m_folder.path(), QStringLiteral("keyed"));
    station.store(2);
    const QString keyPath = m_folder.filePath(QStringLiteral("keyed-station-key.pem"));
    ReplicationTuning tuning;
    tuning.firstPauseMs = 50;
    tuning.longestPauseMs = 400;
    tuning.connectTimeoutSeconds = 2;
    // The path is set although no file is there yet: the replicator has to pick up a key that is
    // made while it runs.
    tuning.stationKeyPath = keyPath;
    const QString keyed = QStringLiteral("SELECT count(*) FROM tolm_station_keys WHERE station = 'B'");

    // No key made yet: the records go, and no key is asked for.
    auto replicator = std::make_unique<CentralReplicator>(settingsFor(QStringLiteral("B")),
                                                          PgTestServer::stationPassword(), station.database.path(),
                                                          tuning);
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().waiting, 0, 10000);
    // Zero also proves that the key table exists, since a missing table would give -1.
    QCOMPARE(scalar(keyed), 0);

    // The first certificate makes the key; the next record takes it along,
    // once, exactly as the station holds it.
    const records::StationKey::Result made = records::StationKey::loadOrCreate(keyPath);
    QVERIFY2(!made.key.isNull(), qPrintable(made.problem));
    const records::PublicKey key = made.key.publicKey();
    // The key alone sends nothing in this test; a new record is stored and announced so that the
    // replicator has a reason to turn to the server again.
    station.store(1);
    replicator->recordStored();
    QTRY_COMPARE_WITH_TIMEOUT(scalar(keyed), 1, 10000);
    // The comparison is made on the server, so a count of 1 means fingerprint and key text match
    // exactly. The key is quoted with $k$ because its text has line breaks, which then need no
    // escaping.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tolm_station_keys WHERE station = 'B'"
                                   " AND fingerprint = '%1' AND public_key = $k$%2$k$")
                        .arg(QString::fromLatin1(key.fingerprint()), QString::fromLatin1(key.pem()))),
             1);
    // A new replicator starts without knowing that the key was given before. The count has to stay
    // at 1 all the same. The old one is destroyed first, so that two never work for station B at
    // once.
    replicator.reset();
    replicator = std::make_unique<CentralReplicator>(settingsFor(QStringLiteral("B")),
                                                     PgTestServer::stationPassword(), station.database.path(),
                                                     tuning);
    // The connection is awaited before the waiting count, so that a count of 0 from before the
    // first contact can't satisfy the check.
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().connected, true, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().waiting, 0, 10000);
    QCOMPARE(scalar(keyed), 1);
    QCOMPARE(replicator->status().lastError, QString());
}

void TestCentralReplication::aKeyThatCannotBeGivenHoldsNoRecordBack()
{
    Station station(m_folder.path(), QStringLiteral("badly-keyed"));
    station.store(3);
    ReplicationTuning tuning;
    tuning.firstPauseMs = 50;
    tuning.longestPauseMs = 400;
    tuning.connectTimeoutSeconds = 2;
    tuning.stationKeyPath = m_folder.filePath(QStringLiteral("badly-keyed-station-key.pem"));
    // The key is made in full first, so that the permissions set next are the only thing wrong
    // with it.
    QVERIFY(!records::StationKey::loadOrCreate(tuning.stationKeyPath).key.isNull());
    // Gives mode 0604: others may read the private key, and that alone makes load() report a
    // problem.
    QVERIFY(QFile::setPermissions(tuning.stationKeyPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    // The text is taken from load() itself, so the message expected below follows its wording.
    const QString problem = records::StationKey::load(tuning.stationKeyPath).problem;
    QVERIFY(!problem.isEmpty());

    auto replicator = std::make_unique<CentralReplicator>(settingsFor(QStringLiteral("B")),
                                                          PgTestServer::stationPassword(), station.database.path(),
                                                          tuning);
    // The records are checked before the error: all three have to arrive although the key can't be
    // read. The error then stays in the status with nothing waiting.
    QTRY_COMPARE_WITH_TIMEOUT(scalar(QStringLiteral("SELECT count(*) FROM tolm_records WHERE station = 'B'")), 3,
                              10000);
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().lastError, messages::StationKeyUnreadable().arg(problem), 10000);
    QCOMPARE(replicator->status().waiting, 0);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tolm_station_keys")), 0);
}

void TestCentralReplication::recordsArriveInOrderWithEveryField()
{
    Station station(m_folder.path(), QStringLiteral("order"));
    station.store(7);
    // A batch size of 3 splits the seven records into 3, 3 and 1, so the order is tested across
    // batches and not just inside one.
    auto replicator = replicatorFor(QStringLiteral("Station A"), station.database.path(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), 7, 10000);
    QTRY_COMPARE(replicator->status().waiting, 0);
    QCOMPARE(scalar(QStringLiteral("SELECT max(version) FROM tolm_schema_migrations")), latestSchemaVersion());

    QFile chainFile(chain::chainPathFor(station.database.path()));
    QVERIFY(chainFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> chainLines = chainFile.readAll().split('\n');

    // Uses the connection that scalar() left open under this name, so at least one successful
    // scalar() call has to come before it.
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("check")));
    // Sorting by arrival first is what tests the order: a later batch stored before an earlier one
    // would put the record numbers out of sequence. The number only decides between rows with the
    // same arrival time. The checks below go by column position, so the list has to keep the order
    // of the record fields.
    QVERIFY(query.exec(QStringLiteral(
        "SELECT station, generation, record_number, record_date, record_time, date_text, time_text, machine, model,"
        " machine_sn, fw, cycles, company, operator, supervisor, site, media_owner, media_department, media_type,"
        " media_sn, media_capacity, media_pn, media_class, media_remarks, capacitor_voltage, magnetic_field_gauss,"
        " result, line, chain_value FROM tolm_records ORDER BY received_at, record_number")));
    for (int i = 0; i < 7; ++i) {
        QVERIFY(query.next());
        // The expected fields are read back from the stored line, not from recordFor(), so the
        // test asks whether the server holds what the station's own file holds.
        const RecordFields expected = viewerFields(station.lines.line(i));
        QCOMPARE(query.value(0).toString(), QStringLiteral("Station A"));
        QCOMPARE(query.value(1).toByteArray(), station.database.chainState().start);
        QCOMPARE(query.value(2).toLongLong(), i + 1);
        QCOMPARE(query.value(3).toDate(), QDate(2026, 12, 15));
        QCOMPARE(query.value(4).toTime(), QTime(7, (i + 1) % 60, 0));
        // Field f is in column 4 + f: field 1 is date_text in column 5, and field 22 is result in
        // column 26. The parsed date and time in columns 3 and 4 were checked apart from this.
        for (int f = 1; f < kRecordFieldCount; ++f)
            QCOMPARE(query.value(4 + f).toString(), expected.values[f]);
        QCOMPARE(query.value(27).toByteArray(), station.lines.rawLine(i).toByteArray());
        // The chain value is the last word of an entry. Record 1 (i = 0) has its entry at index 3,
        // after the header.
        QCOMPARE(query.value(28).toByteArray(), chainLines[3 + i].split(' ').last());
    }

    // The report view joins date and time into one timestamp. Record 3, with its 07:03:00, is the
    // only one of the seven that fits.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tolm_records_report WHERE destroyed_at ="
                                   " timestamp '2026-12-15 07:03:00' AND media_sn = 'SN-A-3'")),
             1);
}

void TestCentralReplication::recordStoredWhileServerStoppedArrivesLater()
{
    Station station(m_folder.path(), QStringLiteral("stopped"));
    station.store(3);
    auto replicator = replicatorFor(QStringLiteral("A"), station.database.path());
    QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), 3, 10000);

    QVERIFY(m_server.stop());
    station.store(2);
    replicator->recordStored();
    // Five records are in the file and three are known to be on the server, which leaves 2. The
    // replicator has to work this out without reaching the server.
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().waiting, 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().lastError, messages::Unreachable().arg("127.0.0.1").arg(m_server.port()), 10000);
    QCOMPARE(messages::waitingText(2), QStringLiteral("Central database: 2 records waiting"));

    // No recordStored() follows, so the two records arrive only if the replicator tries again by
    // itself.
    QVERIFY(m_server.start());
    QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), 5, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().waiting, 0, 5000);
    // Polled rather than compared once, because the error may be cleared a little after the
    // waiting count has dropped to 0.
    QTRY_VERIFY(replicator->status().lastError.isEmpty());
}

void TestCentralReplication::serverStoppedInTheMiddleOfABatch()
{
    // With batches of 2000 this makes 15 of them, which leaves time to see the first arrive and
    // stop the server before the last.
    constexpr int count = 30000;
    Station station(m_folder.path(), QStringLiteral("midbatch"));
    station.store(count);
    auto replicator = replicatorFor(QStringLiteral("A"), station.database.path(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records") > 0, 20000);
    // Stopped while later batches are still to come.
    QVERIFY(scalar("SELECT count(*) FROM tolm_records") < count);
    // In this mode PostgreSQL drops its connections without finishing their work and recovers from
    // its log at the next start. A batch that was committed is kept, an open one is lost entirely,
    // and the replicator has to find out which it was.
    QVERIFY(m_server.stop(QStringLiteral("immediate")));
    QVERIFY(m_server.start());
    QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), count, 60000);
    // The count alone would miss one record stored twice and another lost. The distinct count
    // rules out doubles, and the sum, 450015000 for 1 to 30000, shows that the numbers are the
    // expected ones.
    QCOMPARE(scalar("SELECT count(DISTINCT record_number) FROM tolm_records"), count);
    QCOMPARE(scalar("SELECT sum(record_number) FROM tolm_records"), qint64(count) * (count + 1) / 2);
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().waiting, 0, 5000);
}

void TestCentralReplication::aStartWithoutTheServerCountsOnlyWhatIsWaiting()
{
    Station station(m_folder.path(), QStringLiteral("restarted"));
    const QString mark = m_folder.path() + QStringLiteral("/restarted.mark");
    const QString stationPassword = PgTestServer::stationPassword();
    station.store(6);
    {
        auto replicator = replicatorFor(QStringLiteral("A"), station.database.path(), 100, stationPassword, mark);
        // Waits for the replicator's own count instead of asking the server: the rows can be there
        // before the replicator has its answer, and only after the answer can the mark say 6.
        QTRY_COMPARE_WITH_TIMEOUT(replicator->status().onServer, 6, 10000);
    }
    QVERIFY(m_server.stop());
    station.store(2);

    // The program starts again while the server is out of reach.
    auto replicator = replicatorFor(QStringLiteral("A"), station.database.path(), 100, stationPassword, mark);
    // The first failed attempt is awaited so that the count below comes from a replicator that has
    // really tried.
    QTRY_VERIFY_WITH_TIMEOUT(!replicator->status().lastError.isEmpty(), 10000);
    // Eight records in the file less the six in the mark. Without the mark it would have to call
    // all eight waiting.
    QCOMPARE(replicator->status().waiting, 2);
    // Another station name, or a new database, knows nothing of the mark.
    auto other = replicatorFor(QStringLiteral("B"), station.database.path(), 100, stationPassword, mark);
    QTRY_VERIFY_WITH_TIMEOUT(!other->status().lastError.isEmpty(), 10000);
    QCOMPARE(other->status().waiting, 8);
    // Has to be gone before the server is back. Otherwise station B would send its eight records
    // as well and the total would not stop at 8.
    other.reset();

    QVERIFY(m_server.start());
    QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), 8, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().waiting, 0, 5000);
}

void TestCentralReplication::closingDoesNotWaitForAHungServer()
{
    Station station(m_folder.path(), QStringLiteral("hung"));
    // At 500 records a batch this is 40 batches, so the sending is most likely still under way
    // when the server is paused.
    station.store(20000);
    auto replicator = replicatorFor(QStringLiteral("A"), station.database.path(), 500);
    QTRY_VERIFY_WITH_TIMEOUT(replicator->status().onServer > 0, 10000);
    auto lookup = std::make_unique<CentralLookup>(settingsFor(QStringLiteral("A")), PgTestServer::stationPassword());
    QSignalSpy answered(lookup.get(), &CentralLookup::destroyedBeforeAnswered);
    // A first question is asked and answered so that the lookup already has its connection. The
    // next one then hangs on an open connection and not on connecting.
    lookup->askDestroyedBefore(QStringLiteral("SN-A-1"));
    QVERIFY(answered.wait(10000));

    // A paused server keeps its connections open but answers nothing, so neither side gets an
    // error that would end its wait.
    QVERIFY2(m_server.pause(), qPrintable(m_server.error()));
    // Had the backfill ended already, this record has to wait for the server.
    station.store(1);
    replicator->recordStored();
    lookup->askDestroyedBefore(QStringLiteral("SN-A-2"));
    // Gives the replicator and the lookup time to get into their waits before they are closed.
    QTest::qWait(300);
    // Should closing wait for the server after all, the server goes on
    // after 4 s rather than never.
    bool resumed = false;
    // The thread is joined before `resumed` is read, so the two never touch it at once.
    std::thread resumeLater([&] {
        std::this_thread::sleep_for(std::chrono::seconds(4));
        resumed = m_server.resume();
    });
    QElapsedTimer closing;
    closing.start();
    replicator.reset();
    lookup.reset();
    const qint64 closeMs = closing.elapsed();
    resumeLater.join();
    QVERIFY2(resumed, qPrintable(m_server.error()));
    // The limit lies well below the 4 s after which the server goes on, so a close that waited for
    // an answer can't pass.
    QVERIFY2(closeMs < 2000, qPrintable(QStringLiteral("closing took %1 ms").arg(closeMs)));

    // What was cut off arrives later, once.
    replicator = replicatorFor(QStringLiteral("A"), station.database.path(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), 20001, 30000);
    // A batch may have been committed although its answer was cut off. The distinct count shows
    // that sending it again added nothing.
    QCOMPARE(scalar("SELECT count(DISTINCT record_number) FROM tolm_records"), 20001);
}

void TestCentralReplication::twoStationsAtOnce()
{
    Station first(m_folder.path(), QStringLiteral("first"));
    Station second(m_folder.path(), QStringLiteral("second"));
    first.store(3000, QStringLiteral("A"));
    second.store(2000, QStringLiteral("B"));
    // Both start on an empty database and make the schema together.
    auto a = replicatorFor(QStringLiteral("A"), first.database.path());
    auto b = replicatorFor(QStringLiteral("B"), second.database.path());
    // These are stored while the first records may still be on their way, so each file grows while
    // its replicator reads it.
    first.store(5, QStringLiteral("A"));
    a->recordStored();
    second.store(5, QStringLiteral("B"));
    b->recordStored();
    QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records WHERE station = 'A'"), 3005, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records WHERE station = 'B'"), 2005, 30000);
    QCOMPARE(scalar("SELECT count(*) FROM tolm_records WHERE station = 'A' AND media_sn NOT LIKE 'SN-A-%'"), 0);
    QCOMPARE(scalar("SELECT count(*) FROM tolm_records WHERE station = 'B' AND media_sn NOT LIKE 'SN-B-%'"), 0);
    // One row for each schema version: neither station may apply or note a step that the other has
    // already done.
    QCOMPARE(scalar("SELECT count(*) FROM tolm_schema_migrations"), latestSchemaVersion());
}

void TestCentralReplication::aBatchPartlyThereAlreadyIsStoredOnce()
{
    // As when a batch's commit reached the server but its answer never
    // reached the station: the station sends those records again.
    Station station(m_folder.path(), QStringLiteral("again"));
    station.store(10);
    {
        auto replicator = replicatorFor(QStringLiteral("A"), station.database.path());
        QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), 10, 10000);
    }
    station.store(5);
    // A feed of the test's own reads the file from disk, so the test can choose where a batch
    // begins.
    RecordFeed feed(station.database.path());
    QVERIFY(feed.refresh());
    QCOMPARE(feed.recordCount(), 15);
    std::vector<FeedRecord> batch;
    // Records 7 to 15, nine in all. Numbers 7 to 10 are on the server already and 11 to 15 are
    // new, so one insert has to deal with both kinds.
    QVERIFY(feed.readAfter(6, 100, batch));
    QCOMPARE(batch.size(), std::size_t(9));

    CentralConnection connection(2);
    // open() returns the error text; an empty one means the connection stands.
    QCOMPARE(connection.open(settingsFor(QStringLiteral("A")), PgTestServer::stationPassword()), QString());
    const InsertOutcome resent = insertRecords(connection, QStringLiteral("A"), feed.generation(), batch);
    QVERIFY2(resent.ok(), qPrintable(resent.error));
    QCOMPARE(scalar("SELECT count(*) FROM tolm_records"), 15);
    QCOMPARE(scalar("SELECT count(DISTINCT record_number) FROM tolm_records"), 15);
    QCOMPARE(scalar("SELECT count(*) FROM tolm_records WHERE media_sn = 'SN-A-15' AND chain_value IS NOT NULL"), 1);

    // The same numbers with other contents are no resend: they are named,
    // and the server keeps its own.
    batch.front().line.replace("SN-A-7", "SN-X-7");
    const InsertOutcome other = insertRecords(connection, QStringLiteral("A"), feed.generation(), batch);
    QCOMPARE(other.differingRecord, 7);
    QCOMPARE(scalar("SELECT count(*) FROM tolm_records WHERE media_sn = 'SN-X-7'"), 0);
}

void TestCentralReplication::aBatchReadAgainIsReadTheSame()
{
    Station station(m_folder.path(), QStringLiteral("reread"));
    station.store(30);
    RecordFeed feed(station.database.path());
    QVERIFY(feed.refresh());
    std::vector<FeedRecord> batch;
    QHash<qint64, QByteArray> chainValues;
    // Reads up to `max` records after number `after` and expects exactly `first` to `last`. The
    // feed is shared by the calls on purpose: what it remembers from one call must not change what
    // the next one returns.
    const auto check = [&](qint64 after, int max, qint64 first, qint64 last) {
        QVERIFY(feed.readAfter(after, max, batch));
        QCOMPARE(qint64(batch.size()), last - first + 1);
        for (qint64 n = first; n <= last; ++n) {
            const FeedRecord& record = batch[std::size_t(n - first)];
            QCOMPARE(record.number, n);
            QCOMPARE(record.line, station.lines.rawLine(n - 1).toByteArray());
            QVERIFY(!record.chainValue.isEmpty());
            // The first time a number is read, the lookup falls back on the record's own value and
            // the check holds by itself. From the second time on, the value has to equal the one
            // seen before.
            QCOMPARE(chainValues.value(n, record.chainValue), record.chainValue);
            chainValues.insert(n, record.chainValue);
        }
    };
    check(0, 10, 1, 10);
    check(10, 10, 11, 20);
    // The server did not take the batch: it is sent again, then goes on.
    check(10, 10, 11, 20);
    // Asks for up to 100 but the file ends at 30, so a short batch is a success and not an error.
    check(20, 100, 21, 30);
    // Further back than the last batch.
    check(3, 5, 4, 8);
    // After the step back the feed has to go on from record 8, not from the furthest point it had
    // reached.
    check(8, 4, 9, 12);
}

void TestCentralReplication::archiveKeepsGenerationsApart()
{
    Station station(m_folder.path(), QStringLiteral("archived"));
    station.store(3);
    const QByteArray firstGeneration = station.database.chainState().start;
    auto replicator = replicatorFor(QStringLiteral("A"), station.database.path());
    QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), 3, 10000);

    QCOMPARE(archiveDatabase(station.database, m_folder.path() + "/archive.csv").outcome, ArchiveOutcome::Archived);
    // The station's own order after archiving: the lines go, the file is emptied, then the chain
    // starts again. The cleared lines make store() number from 1, and the new chain start gives
    // the records a generation of their own.
    station.lines.clear();
    QVERIFY(station.database.createEmpty().ok);
    QVERIFY(station.database.restartChain().ok);
    const QByteArray secondGeneration = station.database.chainState().start;
    QVERIFY(secondGeneration != firstGeneration);
    station.store(2);
    replicator->recordStored();

    QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), 5, 10000);
    QCOMPARE(scalar("SELECT count(*) FROM tolm_records WHERE generation = '" + firstGeneration + "'"), 3);
    // Numbers 1 and 2 are now on the server twice. The generation is what tells them apart, so the
    // new records are not taken for a resend.
    QCOMPARE(scalar("SELECT max(record_number) FROM tolm_records WHERE generation = '" + secondGeneration + "'"), 2);
    QTRY_COMPARE(replicator->status().waiting, 0);
}

void TestCentralReplication::anArchivesWaitingRecordsStillArrive()
{
    Station station(m_folder.path(), QStringLiteral("archived-waiting"));
    const QString queue = m_folder.path() + QStringLiteral("/archive-queue");
    const QString mark = m_folder.path() + QStringLiteral("/archived-waiting.mark");
    const QString archive = m_folder.path() + QStringLiteral("/archived-waiting-1.csv");
    // Filled by position: batch size 100, pauses of 50 and 400 ms, a 2 s connection timeout, then
    // the mark, the archive queue and an empty last path. The order has to follow the struct's
    // members.
    ReplicationTuning tuning{100, 50, 400, 2, mark, queue, QString()};
    station.store(3);
    auto replicator = std::make_unique<CentralReplicator>(settingsFor(QStringLiteral("A")),
                                                          PgTestServer::stationPassword(), station.database.path(),
                                                          tuning);
    QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), 3, 10000);
    // Taken now, because restartChain() below replaces the start of the chain.
    const QByteArray archivedGeneration = station.database.chainState().start;

    // Two records wait for the server when the supervisor archives.
    QVERIFY(m_server.stop());
    station.store(2);
    replicator->recordStored();
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().waiting, 2, 10000);
    QCOMPARE(archiveDatabase(station.database, archive).outcome, ArchiveOutcome::Archived);
    // The archive is queued before the station's file is emptied. From then on it is the only file
    // with the two unsent records, and the queue is how the replicator learns of it.
    QVERIFY(queueArchive(queue, archive));
    station.lines.clear();
    QVERIFY(station.database.createEmpty().ok);
    QVERIFY(station.database.restartChain().ok);
    station.store(1);
    replicator->recordStored();
    // Two from the archive and one from the new file are counted together.
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().waiting, 3, 10000);
    QVERIFY(statusBarText(replicator->status()).startsWith(messages::waitingText(3)));

    // The program ends and starts again before the server is back.
    replicator.reset();
    // Nothing of the old replicator is left and the server is still down, so the same count of 3
    // has to come from the mark, the queue and the files on disk.
    replicator = std::make_unique<CentralReplicator>(settingsFor(QStringLiteral("A")),
                                                     PgTestServer::stationPassword(), station.database.path(), tuning);
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().waiting, 3, 10000);
    QVERIFY(m_server.start());
    QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), 6, 15000);
    // Five of the six rows belong to the archived generation: three sent before the server stopped
    // and two from the queued archive. The sixth is the new file's record.
    QCOMPARE(scalar("SELECT count(*) FROM tolm_records WHERE generation = '" + archivedGeneration + "'"), 5);
    QTRY_COMPARE(replicator->status().waiting, 0);
    // The failure from while the server was starting is cleared as the pass
    // that sent the last records ends.
    QTRY_COMPARE(statusBarText(replicator->status()), messages::UpToDate());
    // An archive leaves the queue once its records are sent. If it stayed, each later start would
    // take it up again.
    QTRY_VERIFY(queuedArchives(queue).isEmpty());
}

void TestCentralReplication::theDefaultsCheckTheSiteServer()
{
    // New settings with the site's authority: the server's certificate is
    // checked, and the login is bound to the encrypted connection.
    Station station(m_folder.path(), QStringLiteral("checked"));
    station.store(2);
    CentralSettings settings = settingsFor(QStringLiteral("A"));
    // A default-constructed settings object supplies the mode, in place of the Disable that
    // settingsFor() sets. The test thus follows the default if it changes.
    settings.tlsMode = CentralSettings().tlsMode;
    settings.caFile = m_server.caFile();
    QVERIFY(connectParameters(settings, 5, 1000).contains({"channel_binding", "require"}));
    // No tuning is given, so this replicator runs with its default batch size and pauses.
    CentralReplicator replicator(settings, PgTestServer::stationPassword(), station.database.path());
    QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), 2, 10000);
    // The two server views are joined by process id, and the application name limits the count to
    // connections opened under that name. One encrypted connection has to be there.
    QCOMPARE(scalar("SELECT count(*) FROM pg_stat_ssl s JOIN pg_stat_activity a USING (pid)"
                    " WHERE a.application_name = 'TOLM_Logger' AND s.ssl"),
             1);
}

void TestCentralReplication::aNewDatabaseInThePlaceOfAnotherIsSentWhole()
{
    // A database made afresh where another was (the start-up's new
    // database, a reinstall, a lost chain): its records are its own.
    const QString path = m_folder.path() + QStringLiteral("/reinstalled.csv");
    {
        // Folder and name give the same file as `path`. The replicator in this block is gone
        // before the files are removed.
        Station old(m_folder.path(), QStringLiteral("reinstalled"));
        old.store(5);
        auto replicator = replicatorFor(QStringLiteral("A"), path);
        QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), 5, 10000);
    }
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::remove(chain::chainPathFor(path)));
    // The new file gets a new chain start, so its records 1 to 3 form a generation of their own.
    // They join the five old rows instead of being compared with them, which makes 8.
    Station fresh(m_folder.path(), QStringLiteral("reinstalled"));
    fresh.store(3);
    auto replicator = replicatorFor(QStringLiteral("A"), path);
    QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), 8, 10000);
    QCOMPARE(scalar("SELECT count(*) FROM tolm_records WHERE generation = '" + fresh.database.chainState().start
                    + "'"),
             3);
    QTRY_COMPARE(replicator->status().waiting, 0);
    QCOMPARE(statusBarText(replicator->status()), messages::UpToDate());
}

void TestCentralReplication::anotherRecordUnderTheSameNumberStopsTheSending_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("error");
    // Two databases of earlier versions, whose chains both started from the
    // shared seed: the server holds the first one's five records.
    QTest::newRow("fewer records") << 3 << messages::ServerAhead().arg(5).arg(3);
    // With seven records the file could simply be further on, so the contents decide: its record 5
    // carries SN-A-104 where the server has SN-A-5.
    QTest::newRow("more records") << 7 << messages::RecordDiffers().arg(5);
}

void TestCentralReplication::anotherRecordUnderTheSameNumberStopsTheSending()
{
    QFETCH(int, records);
    QFETCH(QString, error);
    const QString first = m_folder.path() + QStringLiteral("/seed-first-%1.csv").arg(records);
    const QString second = m_folder.path() + QStringLiteral("/seed-second-%1.csv").arg(records);
    writeOldSeedDatabase(first, 5, 1);
    writeOldSeedDatabase(second, records, 100);
    {
        auto replicator = replicatorFor(QStringLiteral("A"), first);
        QTRY_COMPARE_WITH_TIMEOUT(replicator->status().onServer, 5, 10000);
    }
    auto replicator = replicatorFor(QStringLiteral("A"), second);
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().lastError, error, 10000);
    // All of the second file's records count as waiting. The five on the server share their
    // numbers but are not theirs.
    QCOMPARE(replicator->status().waiting, records);
    QCOMPARE(statusBarText(replicator->status()),
             messages::waitingText(records) + QStringLiteral(" \u2014 ") + messages::LastErrorPrefix() + error);
    // The server's records stay as the first database sent them.
    QTest::qWait(300);
    QCOMPARE(scalar("SELECT count(*) FROM tolm_records"), 5);
    QCOMPARE(scalar("SELECT count(*) FROM tolm_records WHERE media_sn NOT IN"
                    " ('SN-A-1', 'SN-A-2', 'SN-A-3', 'SN-A-4', 'SN-A-5')"),
             0);
}

void TestCentralReplication::aRecordGoesOnlyWithItsOwnChainValue()
{
    // As a crash between the database's write and the chain's leaves it:
    // the entry numbered 3 was made for the line of record 4.
    Station station(m_folder.path(), QStringLiteral("shifted"));
    station.store(4);
    QByteArrayList chainLines = chainLinesOf(station.database.path());
    // Index 2 + 2 is the entry of record 2, the last one left as it was.
    const QByteArray second = chainLines[2 + 2].split(' ').last();
    // Lines are counted from 0, so index 3 is the line of record 4.
    const QByteArray fourthHash = chain::lineHash(station.lines.rawLine(3));
    // The entry is properly linked to entry 2, so the chain looks whole in itself. Only comparing
    // its hash with the line of record 3 shows that the two don't belong together.
    chainLines[2 + 3] = "3 " + fourthHash + ' ' + chain::nextChainValue(second, fourthHash);
    chainLines.removeAt(2 + 4);
    writeChainLines(station.database.path(), chainLines);

    RecordFeed feed(station.database.path());
    QVERIFY(feed.refresh());
    std::vector<FeedRecord> batch;
    // The read succeeds with the two records before the mismatch; it neither fails as a whole nor
    // hands out record 3 with a value that is not its own.
    QVERIFY(feed.readAfter(0, 10, batch));
    QCOMPARE(batch.size(), std::size_t(2));
    for (const FeedRecord& record : batch)
        QCOMPARE(record.chainValue, chainLines[2 + record.number].split(' ').last());

    auto replicator = replicatorFor(QStringLiteral("A"), station.database.path());
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().lastError, messages::ChainMismatch().arg(3), 10000);
    QCOMPARE(scalar("SELECT count(*) FROM tolm_records"), 2);
    // Records 3 and 4 both wait: the sending can't step over 3 to reach the one behind it.
    QCOMPARE(replicator->status().waiting, 2);
}

void TestCentralReplication::aRecordWaitingForItsChainEntryCostsNoTime()
{
    Station station(m_folder.path(), QStringLiteral("behind"));
    station.store(3);
    QByteArrayList chainLines = chainLinesOf(station.database.path());
    // The entry is kept aside so that it can be put back unchanged. Until then the database has
    // three records and the chain only two entries.
    const QByteArray thirdEntry = chainLines.at(2 + 3);
    chainLines.removeAt(2 + 3);
    writeChainLines(station.database.path(), chainLines);

    auto replicator = replicatorFor(QStringLiteral("A"), station.database.path());
    QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), 2, 10000);
    // Processor time is measured because a replicator that kept asking for the third record
    // without a pause would use close to the full 1500 ms, while one that sleeps stays far below
    // the limit of 300.
    const qint64 before = processorMs();
    QTest::qWait(1500);
    const qint64 used = processorMs() - before;
    QVERIFY2(used < 300, qPrintable(QStringLiteral("%1 ms of processor time in 1.5 s").arg(used)));
    // A missing entry is no failure: the record counts as waiting, no error is shown, and the
    // status must not claim that all is sent.
    QCOMPARE(replicator->status().waiting, 1);
    QCOMPARE(replicator->status().lastError, QString());
    QVERIFY(statusBarText(replicator->status()) != messages::UpToDate());

    // Once its entry is written the record goes.
    chainLines.insert(2 + 3, thirdEntry);
    writeChainLines(station.database.path(), chainLines);
    replicator->recordStored();
    QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), 3, 10000);
    QTRY_COMPARE(replicator->status().waiting, 0);
}

void TestCentralReplication::failuresAreReportedAndTheStationWorksOn_data()
{
    QTest::addColumn<bool>("wrongPassword");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong password") << true << messages::PasswordRefused();
    // The message is left empty here because the test builds it from the host and port it uses.
    QTest::newRow("unreachable host") << false << QString();
}

void TestCentralReplication::failuresAreReportedAndTheStationWorksOn()
{
    QFETCH(bool, wrongPassword);
    QFETCH(QString, message);
    Station station(m_folder.path(), QStringLiteral("fail-%1").arg(wrongPassword));
    station.store(2);
    std::unique_ptr<CentralReplicator> replicator;
    if (wrongPassword) {
        replicator = replicatorFor(QStringLiteral("A"), station.database.path(), 100, QStringLiteral("not-it"));
    } else {
        CentralSettings settings = settingsFor(QStringLiteral("A"));
        settings.port = 1; // nothing listens there
        message = messages::Unreachable().arg("127.0.0.1").arg(1);
        replicator = std::make_unique<CentralReplicator>(settings, PgTestServer::stationPassword(),
                                                         station.database.path(),
                                                         ReplicationTuning{100, 50, 400, 2, QString(), QString(), QString()});
    }
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().lastError, message, 10000);
    QCOMPARE(replicator->status().waiting, 2);
    // Written out instead of built from the message functions, so a change to the wording shown to
    // the operator is noticed here.
    QCOMPARE(statusBarText(replicator->status()),
             QStringLiteral("Central database: 2 records waiting \u2014 Last error: ") + message);

    // The station stores on while the replicator keeps failing.
    station.store(1);
    replicator->recordStored();
    // The new record went straight to the station's file. Nothing is held back there because the
    // server can't be used.
    QVERIFY(station.database.pendingCount() == 0);
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().waiting, 3, 10000);
}

namespace {
// Kept outside the class because Qt's message handler is a plain function without a pointer to any
// object.
QStringList capturedOutput;
void captureOutput(QtMsgType, const QMessageLogContext&, const QString& text)
{
    capturedOutput << text;
}
} // namespace

void TestCentralReplication::passwordStaysOutOfSettingsAndOutput()
{
    const QString settingsPath = m_folder.path() + "/settings.ini";
    {
        cvlib::IniProfile file(settingsPath);
        QVERIFY(saveCentralSettings(file, settingsFor(QStringLiteral("A"))));
    }
    QFile written(settingsPath);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray settingsText = written.readAll();
    // Proves that the settings were really written; with an empty file the password check after it
    // would hold for nothing.
    QVERIFY(settingsText.contains("127.0.0.1"));
    QVERIFY(!settingsText.contains(PgTestServer::stationPassword().toUtf8()));
    QCOMPARE(loadCentralSettings(cvlib::IniProfile(settingsPath)), settingsFor(QStringLiteral("A")));

    capturedOutput.clear();
    // From here on the messages written through Qt's logging go into capturedOutput, until the
    // previous handler is put back at the end.
    const QtMessageHandler previous = qInstallMessageHandler(captureOutput);
    Station station(m_folder.path(), QStringLiteral("secret"));
    station.store(2);
    {
        // A text found nowhere else, so any occurrence of it in the output can only come from the
        // password.
        const QString secret = QStringLiteral("Wrong-But-Secret-91");
        auto replicator = replicatorFor(QStringLiteral("A"), station.database.path(), 100, secret);
        QTRY_VERIFY_WITH_TIMEOUT(!replicator->status().lastError.isEmpty(), 10000);
        QVERIFY(!statusBarText(replicator->status()).contains(secret));
        // The second replicator uses the right password and succeeds, so the output is searched
        // after a refused login as well as after an accepted one.
        auto working = replicatorFor(QStringLiteral("B"), station.database.path());
        QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records WHERE station = 'B'"), 2, 10000);
        // The texts shown to the operator are added to the captured messages, so one loop searches
        // them all for both passwords.
        capturedOutput << replicator->status().lastError << statusBarText(working->status());
        for (const QString& text : std::as_const(capturedOutput)) {
            QVERIFY(!text.contains(secret));
            QVERIFY(!text.contains(PgTestServer::stationPassword()));
        }
    }
    qInstallMessageHandler(previous);
}

void TestCentralReplication::testConnectionSaysWhatHappened()
{
    ProbeResult probe = probeCentralDatabase(settingsFor(QStringLiteral("A")), PgTestServer::stationPassword(), 2);
    QVERIFY2(probe.ok, qPrintable(probe.text));
    // No replicator has run in this test, so the database has no tables yet. The probe still has
    // to succeed and report 0.
    QCOMPARE(probe.text, messages::ConnectionWorked().arg("127.0.0.1", m_database).arg(0));

    probe = probeCentralDatabase(settingsFor(QStringLiteral("A")), QStringLiteral("wrong"), 2);
    QVERIFY(!probe.ok);
    QCOMPARE(probe.text, messages::PasswordRefused());

    CentralSettings noDatabase = settingsFor(QStringLiteral("A"));
    // Only the database name is wrong; host, port and login are good, so the message has to name
    // the database as the cause.
    noDatabase.databaseName = QStringLiteral("nowhere");
    probe = probeCentralDatabase(noDatabase, PgTestServer::stationPassword(), 2);
    QCOMPARE(probe.text, messages::NoSuchDatabase().arg("nowhere"));
}

void TestCentralReplication::otherStationsRecordsAreFoundAndSearched()
{
    Station first(m_folder.path(), QStringLiteral("lookup-a"));
    Station second(m_folder.path(), QStringLiteral("lookup-b"));
    first.store(4, QStringLiteral("A"));
    second.store(3, QStringLiteral("B"));
    // Stored directly, since store() gives its records the result "Degaussed". The serial number
    // is SN-B-4, which the lookup below asks for.
    RecordFields failed = recordFor(4, QStringLiteral("B"));
    failed[RecordField::Result] = QStringLiteral("FAILED: no field");
    second.database.storeRecord(second.lines, failed);
    {
        auto a = replicatorFor(QStringLiteral("A"), first.database.path());
        auto b = replicatorFor(QStringLiteral("B"), second.database.path());
        QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT count(*) FROM tolm_records"), 8, 10000);
    }

    CentralLookup lookup(settingsFor(QStringLiteral("A")), PgTestServer::stationPassword());
    QSignalSpy destroyed(&lookup, &CentralLookup::destroyedBeforeAnswered);
    // The blanks around the serial number have to be ignored. Station A asks and the record is
    // station B's.
    lookup.askDestroyedBefore(QStringLiteral(" SN-B-2 "));
    QVERIFY(destroyed.wait(10000));
    auto found = destroyed.at(0).at(1).value<QList<CentralRecord>>();
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.at(0).station, QStringLiteral("B"));
    QCOMPARE(found.at(0).recordNumber, 2);
    QCOMPARE(found.at(0).date, QStringLiteral("15 Dec 2026"));
    // A failed run destroyed nothing.
    lookup.askDestroyedBefore(QStringLiteral("SN-B-4"));
    QVERIFY(destroyed.wait(10000));
    QVERIFY(destroyed.at(1).at(1).value<QList<CentralRecord>>().isEmpty());

    QSignalSpy searched(&lookup, &CentralLookup::searchAnswered);
    // The case differs from the stored "Owner é 1" in the accented letter too, so the search has
    // to fold more than plain ASCII letters.
    lookup.search(QStringLiteral("owner É 1"));
    QVERIFY(searched.wait(10000));
    // The third argument is the error text; empty means the search itself went well, whatever it
    // found.
    QCOMPARE(searched.at(0).at(2).toString(), QString());
    found = searched.at(0).at(1).value<QList<CentralRecord>>();
    QCOMPARE(found.size(), 4); // A 1 and 4, B 1 and 4, found in either case
    // LIKE's own characters are taken literally.
    lookup.search(QStringLiteral("%"));
    // Taken as a pattern, the single percent sign would match all eight records. None of them
    // contains one, so nothing may be found.
    QVERIFY(searched.wait(10000));
    QVERIFY(searched.at(1).at(1).value<QList<CentralRecord>>().isEmpty());
    lookup.search(QStringLiteral("sn-a-"));
    QVERIFY(searched.wait(10000));
    QCOMPARE(searched.at(2).at(1).value<QList<CentralRecord>>().size(), 4);

    // The server restarts between two runs: the next question still gets
    // its answer, on a new connection.
    QVERIFY(m_server.stop());
    QVERIFY(m_server.start());
    lookup.askDestroyedBefore(QStringLiteral("SN-B-2"));
    QVERIFY(destroyed.wait(10000));
    // The spies keep the answers of the whole test, so the index is the number of questions asked
    // before: this is the third one about a destroyed medium.
    QCOMPARE(destroyed.at(2).at(1).value<QList<CentralRecord>>().size(), 1);
    lookup.search(QStringLiteral("SN-B-2"));
    QVERIFY(searched.wait(10000));
    QCOMPARE(searched.at(3).at(2).toString(), QString());
}

// Starts the tests with an event loop but without a display, which the signals and the polling
// need. The generated moc file is included below because the class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestCentralReplication)
#include "tst_central_replication.moc"
