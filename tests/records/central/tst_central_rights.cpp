// What a station login may do on the central database, how an administrator
// sets it up, and the server's copies as proof of a station's history:
// against a PostgreSQL server of the test's own.
#include "pg_test_server.h"
#include "support/test_environment.h"

#include "cvlib/ini_profile.h"
#include "platform/password_store.h"
#include "records/central/central_comparison.h"
#include "records/central/central_messages.h"
#include "records/central/central_queries.h"
#include "records/central/central_replicator.h"
#include "records/central/central_schema.h"
#include "records/central/central_settings.h"
#include "records/central/central_setup.h"
#include "records/record_database.h"
#include "records/record_verification.h"
#include "records/station_key.h"
#include "support/stored_records.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace records;
using namespace records::central;

namespace {

// The columns of a record row, for statements that copy one.
const QString kRowColumns = QStringLiteral(
    "record_date, record_time, date_text, time_text, machine, model, machine_sn, fw, cycles, company, operator,"
    " supervisor, site, media_owner, media_department, media_type, media_sn, media_capacity, media_pn,"
    " media_class, media_remarks, capacitor_voltage, magnetic_field_gauss, result");

// An INSERT of a row like station A's record 3, with its own station,
// number, line and chain value (SQL expressions over that row, `r`).
QString rowLikeRecord3(const QString& station, const QString& number, const QString& chainValue)
{
    // The multi-argument arg() fills all five places in one pass: columns, station, number, the
    // same columns read from `r`, and the chain value. The prefixing puts "r." before the first
    // name and turns each ", " into ", r.", giving "r.record_date, r.record_time, ...". The
    // generation is copied from record 3, so the new row belongs to the same chain. With no record
    // 3 stored, the SELECT yields no row and the INSERT succeeds without adding one, so callers
    // need sendRecords(3) first.
    return QStringLiteral("INSERT INTO tolm_records (station, generation, record_number, %1, line, chain_value)"
                          " SELECT %2, r.generation, %3, %4, 'made up'::bytea, %5"
                          " FROM tolm_records r WHERE r.station = 'A' AND r.record_number = 3")
        .arg(kRowColumns, station, number, QStringLiteral("r.") + QString(kRowColumns).replace(
                                                                        QStringLiteral(", "), QStringLiteral(", r.")),
             chainValue);
}

// The chain value that continues `previous` (an SQL expression) with the
// line 'made up'.
QString continuing(const QString& previous)
{
    // The hash runs over the previous value's text followed by the hex digest of the line, and
    // comes out as 64 hex characters. The line is fixed to the one rowLikeRecord3() inserts;
    // changing one without the other makes the rows meant to be accepted fail. For a first record,
    // `previous` is the generation, which is where the chain starts.
    return QStringLiteral("encode(sha256(convert_to(%1 || encode(sha256('made up'::bytea), 'hex'), 'UTF8')), 'hex')")
        .arg(previous);
}

// One INSERT of records 4 and 5 like record 3: record 4 continues the
// chain, record 5 gets `fifthChainValue` (an SQL expression).
QString recordsFourAndFive(const QString& fifthChainValue)
{
    // Joining record 3 with generate_series(1, 2) doubles the row: k = 1 gives number 3 + 1 = 4
    // with the continuing value, k = 2 gives 5 with the caller's. Both arrive in a single
    // statement, so judging record 5 has to take account of record 4 from that same statement.
    return rowLikeRecord3(QStringLiteral("'A'"), QStringLiteral("3 + k"),
                          QStringLiteral("CASE k WHEN 1 THEN %1 ELSE %2 END")
                              .arg(continuing(QStringLiteral("r.chain_value")), fifthChainValue))
        .replace(QStringLiteral("FROM tolm_records r"), QStringLiteral("FROM tolm_records r, generate_series(1, 2) k"));
}

// The serial is what tells the test records apart. The result "Degaussed" is what
// aStationLoginOnlyAddsAndReads() counts afterwards to see that no row was altered.
RecordFields fieldsOf(const QString& serial)
{
    RecordFields fields;
    fields[RecordField::Date] = QStringLiteral("15 Dec 2026");
    fields[RecordField::MediaSN] = serial;
    fields[RecordField::Result] = QStringLiteral("Degaussed");
    return fields;
}

// A new database at `path` with `count` records, chain and all.
void storeRecords(const QString& path, int count)
{
    // A failed QVERIFY here returns from this helper, not from the test that called it. The
    // serials follow the record numbers, so record 3 carries SN-3, which the tests that rewrite a
    // history rely on.
    QVERIFY(test_support::storeRecords(
        path, count, [](int number) { return fieldsOf(QStringLiteral("SN-%1").arg(number)); }, test_support::withoutSync()));
}

// The tables as the program's migrations up to `version` made them, in
// public as earlier versions did.
void makeEarlierTables(QSqlQuery& query, int version)
{
    // The bookkeeping table is made by hand because the real setup would apply every migration and
    // leave no way to stop at `version`.
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE tolm_schema_migrations (version integer PRIMARY KEY,"
                                      " name text NOT NULL, applied_at timestamptz NOT NULL DEFAULT now())")));
    // `version` must not exceed the number of migrations, since first() requires that many names
    // to be there.
    for (const QString& name : migrationNames().first(version)) {
        QFile file(QStringLiteral(":/central/migrations/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(query.exec(QString::fromUtf8(file.readAll())), qPrintable(query.lastError().text()));
        // A migration's number is read from the first three characters of its name, so a name
        // beginning "002" is entered as version 2. The highest number entered is what the tables
        // later report as their version.
        QVERIFY(query.exec(QStringLiteral("INSERT INTO tolm_schema_migrations (version, name) VALUES (%1, '%2')")
                               .arg(name.left(3).toInt())
                               .arg(name)));
    }
}

// Writes `lines` as the database at `path` with a chain from `start` made
// for them, as a station whose chain was made anew has it.
void writeChainedDatabase(const QString& path, const QByteArray& start, const QList<QByteArray>& lines)
{
    // The last value starts out equal to the start, so the first line is chained directly to
    // `start`. Passing the last value of another chain as `start` therefore makes the new database
    // follow that one.
    chain::ChainState state{start, 0, 0, start};
    QByteArray database;
    QByteArray chainText = state.headerText();
    for (const QByteArray& line : lines) {
        // The line ending goes into the database alone; the chain value is computed over the line
        // without it.
        database += line + "\r\n";
        chainText += state.chainLine(line);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Comparing the written size catches a short write here, rather than as a puzzling chain error
    // later in the test.
    QCOMPARE(file.write(database), database.size());
    file.close();
    QFile chainFile(chain::chainPathFor(path));
    QVERIFY(chainFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The chain file is flushed and closed as `chainFile` goes out of scope, so the caller can
    // verify the pair as soon as this returns.
    QCOMPARE(chainFile.write(chainText), chainText.size());
}

} // namespace

// One server serves the whole run, while init() gives each test function, and each data row of
// one, a database and a station file of its own. Most tests send records through a real
// CentralReplicator, then act as the station's login with asStation() and look at the outcome as
// administrator with scalar(). Both helpers use named connections, "station" and "check", which
// cleanup() removes so that the next row does not reach the previous row's database.
class TestCentralRights : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aStationLoginOnlyAddsAndReads_data();
    void aStationLoginOnlyAddsAndReads();
    void aTableOfTheLoginsOwnVouchesForNoRecord();
    void aFunctionOfTheLoginsOwnVouchesForNoRecord();
    void insertAndSelectAreAllAStationNeeds();
    void theSetUpSaysWhatItDid();
    void aStationChangesNoTablesAndSaysWhenTheyAreOld_data();
    void aStationChangesNoTablesAndSaysWhenTheyAreOld();
    void aLoginIsToldWhichStationsItMayStoreFor();
    void anEarlierSitesTablesMoveWithTheirRecords();
    void verifyCentralNamesARewrittenHistory();
    void verifyCentralCoversEveryDatabaseOfTheStation_data();
    void verifyCentralCoversEveryDatabaseOfTheStation();

private:
    CentralSettings settingsFor(const QString& station, const QString& user = PgTestServer::stationUser()) const;
    std::unique_ptr<CentralReplicator> replicatorFor(const CentralSettings& settings, const QString& path,
                                                     const QString& password = PgTestServer::stationPassword());
    // Station A's database with `count` records, all on the server.
    void sendRecords(int count);
    // Gives the first column of the first row, read as administrator, or -1 when the statement
    // fails or yields no row.
    qint64 scalar(const QString& statement);
    // Runs `statement` as the station's login; the server's words when it
    // was refused.
    QString asStation(const QString& statement);

    PgTestServer m_server;
    QTemporaryDir m_folder;
    QString m_database;
    QString m_databasePath;
    // Raised by init() before use, so the databases are rights_1, rights_2 and so on, and no two
    // rows share a name on the common server.
    int m_databaseNumber = 0;
};

void TestCentralRights::initTestCase()
{
    TOLM_REQUIRE_ENVIRONMENT(PgTestServer::unavailableReason());
    // When this fails, Qt Test runs none of the test functions, so they may take a running server
    // for granted.
    QVERIFY2(m_server.create(), qPrintable(m_server.error()));
}

void TestCentralRights::init()
{
    m_database = QStringLiteral("rights_%1").arg(++m_databaseNumber);
    m_databasePath = m_folder.path() + QStringLiteral("/%1.csv").arg(m_database);
    QVERIFY2(m_server.createDatabase(m_database), qPrintable(m_server.error()));
}

void TestCentralRights::cleanup()
{
    // Without this, asStation() would find its connection still open in the next row and speak to
    // the old database. Passing false keeps database() from opening a connection just to close it,
    // and the temporary it returns is gone before removeDatabase() runs. A name that was not used
    // in the test does no harm.
    for (const QString& name : {QStringLiteral("check"), QStringLiteral("station")}) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

CentralSettings TestCentralRights::settingsFor(const QString& station, const QString& user) const
{
    CentralSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = m_server.port();
    settings.databaseName = m_database;
    settings.userName = user;
    settings.stationName = station;
    settings.tlsMode = TlsMode::VerifyFull;
    settings.caFile = m_server.caFile();
    return settings;
}

std::unique_ptr<CentralReplicator> TestCentralRights::replicatorFor(const CentralSettings& settings,
                                                                     const QString& path, const QString& password)
{
    // Short pauses keep the tests quick: with at most 400 ms between attempts, a retry fits many
    // times into the 10 seconds the tests wait.
    ReplicationTuning tuning;
    tuning.firstPauseMs = 50;
    tuning.longestPauseMs = 400;
    tuning.connectTimeoutSeconds = 2;
    return std::make_unique<CentralReplicator>(settings, password, path, tuning);
}

void TestCentralRights::sendRecords(int count)
{
    storeRecords(m_databasePath, count);
    auto replicator = replicatorFor(settingsFor(QStringLiteral("A")), m_databasePath);
    // Waiting for the server's count matters because replication runs on its own after the
    // constructor returns. The replicator is destroyed at the end of this function, so it does not
    // send anything while the test then adds rows by hand.
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().onServer, count, 10000);
}

qint64 TestCentralRights::scalar(const QString& statement)
{
    QSqlDatabase db = m_server.adminConnection(QStringLiteral("check"), m_database);
    QSqlQuery query(db);
    // A count is not negative, so -1 cannot be mistaken for an expected 0: a misspelt table name
    // fails the test instead of passing as "no rows".
    if (!query.exec(statement) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

QString TestCentralRights::asStation(const QString& statement)
{
    // The connection is kept between calls, so that statements of one test share a session. A
    // temporary table made by one call would otherwise be gone before the next.
    QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("station"))
        ? QSqlDatabase::database(QStringLiteral("station"), false)
        : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("station"));
    if (!db.isOpen()) {
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(m_server.port());
        db.setDatabaseName(m_database);
        db.setUserName(PgTestServer::stationUser());
        db.setPassword(PgTestServer::stationPassword());
        // The rights under test belong to the login and do not depend on encryption, so this
        // direct connection does without the certificate set-up the replicator uses.
        db.setConnectOptions(QStringLiteral("sslmode=disable"));
        // A failed connection is reported like a refusal, so a test expecting success sees the
        // reason and one expecting a given refusal does not find its words.
        if (!db.open())
            return db.lastError().text();
    }
    QSqlQuery query(db);
    // An empty answer means the server took the statement. databaseText() leaves out the driver's
    // own wording, so the tests compare what the server said.
    return query.exec(statement) ? QString() : query.lastError().databaseText();
}

void TestCentralRights::aStationLoginOnlyAddsAndReads_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("refusal"); // empty: the server takes it
    const QString denied = QStringLiteral("permission denied");
    QTest::newRow("update") << "UPDATE tolm_records SET result = 'Crushed'" << denied;
    QTest::newRow("delete") << "DELETE FROM tolm_records" << denied;
    QTest::newRow("truncate") << "TRUNCATE tolm_records" << denied;
    // Dropping or altering a table takes ownership, which no table grant confers, hence a
    // different refusal from the three rows above.
    QTest::newRow("drop") << "DROP TABLE tolm_records CASCADE" << QStringLiteral("must be owner");
    QTest::newRow("trigger off") << "ALTER TABLE tolm_records DISABLE TRIGGER tolm_records_chain"
                                 << QStringLiteral("must be owner");
    QTest::newRow("another station's name") << "INSERT INTO tolm_station_logins VALUES (current_user, 'Z')"
                                            << denied;
    // Adding keys is allowed in itself, so the refusal comes from the row policy on the station
    // name. PostgreSQL applies such a policy before check constraints, so it does not matter that
    // 'f' and 'k' are no real key.
    QTest::newRow("a key for a station not its own")
        << "INSERT INTO tolm_station_keys (station, fingerprint, public_key) VALUES ('Z', 'f', 'k')"
        << QStringLiteral("row-level security");
    // A real key pair is needed because the table accepts a key only under its matching
    // fingerprint. It is created once, in the folder all the rows share.
    const StationKey::Result station = StationKey::loadOrCreate(m_folder.path() + QStringLiteral("/station-key.pem"));
    QVERIFY2(!station.key.isNull(), qPrintable(station.problem));
    const QString pem = QString::fromLatin1(station.key.publicKey().pem());
    const QString fingerprint = QString::fromLatin1(station.key.publicKey().fingerprint());
    // The text goes straight into an SQL literal. That works because PEM text contains no single
    // quote.
    const auto key = [](const QString& fingerprint, const QString& text) {
        return QStringLiteral("INSERT INTO tolm_station_keys (station, fingerprint, public_key) VALUES ('A', '%1', '%2')")
            .arg(fingerprint, text);
    };
    const QString refusedFact = QStringLiteral("violates check constraint");
    QTest::newRow("a key of its own") << key(fingerprint, pem) << QString();
    QTest::newRow("a key that is none") << key(QStringLiteral("00"), QStringLiteral("not a key")) << refusedFact;
    // The first character is swapped for '1' if it is '0' and for '0' otherwise, so the result
    // differs from the true fingerprint whatever that begins with. The key itself stays valid,
    // leaving the mismatch as the sole reason to refuse.
    QTest::newRow("a key under another fingerprint")
        << key(QString(fingerprint).replace(0, 1, fingerprint.startsWith(QLatin1Char('0')) ? u'1' : u'0'), pem)
        << refusedFact;
    // The statement is edited into one that also names received_at: the column list gains it, and
    // the closing "')" becomes "', '2001-01-01')". The same key is accepted without that column,
    // so what is denied is setting the time of receipt oneself.
    QTest::newRow("a key received long ago")
        << key(fingerprint, pem)
               .replace(QStringLiteral("public_key)"), QStringLiteral("public_key, received_at)"))
               .replace(QStringLiteral("')"), QStringLiteral("', '2001-01-01')"))
        << denied;
    QTest::newRow("a key changed") << "UPDATE tolm_station_keys SET public_key = 'other'" << denied;
    QTest::newRow("a key taken away") << "DELETE FROM tolm_station_keys" << denied;
    // The chain value is right for a first record of this generation, so the station name is what
    // must cause the refusal.
    QTest::newRow("a record for a station not its own")
        << rowLikeRecord3("'Z'", "1", continuing("r.generation")) << QStringLiteral("row-level security");
    // 64 zeros have the length of a chain value but do not follow from record 3, so this row is
    // about the chain and not about the form of the value.
    QTest::newRow("a record that does not continue the chain")
        << rowLikeRecord3("'A'", "4", QStringLiteral("repeat('0', 64)"))
        << QStringLiteral("does not continue its record chain");
    // The value would be right for record 4. Here it is offered as record 5, so it is the skipped
    // number that gives the row away.
    QTest::newRow("a record after a gap") << rowLikeRecord3("'A'", "5", continuing("r.chain_value"))
                                          << QStringLiteral("does not continue its record chain");
    // This is the counterpart of the refused rows: the same copied columns with the right number
    // and value are accepted, so those refusals stem from what each row changes.
    QTest::newRow("the next record") << rowLikeRecord3("'A'", "4", continuing("r.chain_value")) << QString();
    // Both halves of the INSERT are extended together: received_at joins the column list, and the
    // date is put before FROM as the last selected value, after the chain value.
    QTest::newRow("the next record, received long ago")
        << rowLikeRecord3("'A'", "4", continuing("r.chain_value"))
               .replace(QStringLiteral("line, chain_value)"), QStringLiteral("line, chain_value, received_at)"))
               .replace(QStringLiteral(" FROM tolm_records r"), QStringLiteral(", '2001-01-01' FROM tolm_records r"))
        << denied;
    // The value continues 'zz' correctly and the number is 1, so the chain agrees with itself.
    // What is wrong is that 'zz' cannot be the start of a chain, which a check constraint refuses.
    QTest::newRow("a record of a generation that is no chain start")
        << rowLikeRecord3("'A'", "1", continuing("'zz'")).replace(QStringLiteral("r.generation,"), QStringLiteral("'zz',"))
        << refusedFact;
    QTest::newRow("two records, the second not continuing the first")
        << recordsFourAndFive(QStringLiteral("repeat('1', 64)")) << QStringLiteral("does not continue its record chain");
    // Record 4's value is continuing(record 3's value), and record 5's is continuing() of that
    // again, because both rows hold the line 'made up'.
    QTest::newRow("two records, each continuing the one before")
        << recordsFourAndFive(continuing(continuing(QStringLiteral("r.chain_value")))) << QString();
    QTest::newRow("reading every station's") << "SELECT count(*) FROM tolm_records_report" << QString();
}

void TestCentralRights::aStationLoginOnlyAddsAndReads()
{
    QFETCH(QString, statement);
    QFETCH(QString, refusal);
    sendRecords(3);
    const QString answer = asStation(statement);
    // An accepted statement may have added one or two records, so the counts below hold for
    // refused ones alone.
    if (refusal.isEmpty()) {
        QCOMPARE(answer, QString());
        return;
    }
    QVERIFY2(answer.contains(refusal), qPrintable(answer));
    // The refusal is not taken on trust: the administrator's view must still show three records,
    // each with its first result, and no login entry for station Z.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tolm_records")), 3);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tolm_records WHERE result = 'Degaussed'")), 3);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tolm_station_logins WHERE station = 'Z'")), 0);
}

void TestCentralRights::aTableOfTheLoginsOwnVouchesForNoRecord()
{
    sendRecords(3);
    // PostgreSQL looks in the session's temporary schema first for a table name without a schema,
    // so from here on plain tolm_records means this copy in the station's session.
    QCOMPARE(asStation(QStringLiteral("CREATE TEMP TABLE tolm_records AS SELECT * FROM tolm.tolm_records")),
             QString());
    // This succeeds because the login owns the copy. Record 3 there now ends in 64 zeros, while
    // the server's real record 3 is unchanged.
    QCOMPARE(asStation(QStringLiteral("UPDATE tolm_records SET chain_value = repeat('0', 64)")), QString());
    // The chain value continues the zeros, which fits the temporary copy and not the real table.
    // Naming the schema in both INSERT and FROM aims the statement at the real table, so it could
    // pass only if the check looked up the previous record in the copy.
    const QString answer = asStation(rowLikeRecord3("'A'", "4", continuing("repeat('0', 64)"))
                                         .replace(QStringLiteral("tolm_records"), QStringLiteral("tolm.tolm_records")));
    QVERIFY2(answer.contains(QStringLiteral("does not continue its record chain")), qPrintable(answer));
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tolm_records")), 3);
}

void TestCentralRights::aFunctionOfTheLoginsOwnVouchesForNoRecord()
{
    sendRecords(3);
    // Every login may make objects in public, as PostgreSQL before 15 lets
    // it and a site may grant; the setup closes that again ...
    QSqlDatabase admin = m_server.adminConnection(QStringLiteral("check"), m_database);
    QSqlQuery query(admin);
    QVERIFY(query.exec(QStringLiteral("GRANT CREATE ON SCHEMA public TO PUBLIC")));
    int status = -1;
    m_server.setUp(m_database, {}, &status);
    QCOMPARE(status, 0);
    // The privilege is cast to an integer because scalar() reads a number: 0 means not granted,
    // and a failed query would give -1 and not pass.
    for (const char* schema : {"public", "tolm"})
        QCOMPARE(scalar(QStringLiteral("SELECT has_schema_privilege('tolm_station', '%1', 'CREATE')::int")
                            .arg(QLatin1String(schema))),
                 0);

    // ... and the check holds when the site opens it once more: a
    // convert_to() of the login's own that fits the check's call better
    // than the server's is never called by it.
    QVERIFY(query.exec(QStringLiteral("GRANT CREATE ON SCHEMA public TO PUBLIC")));
    // The body returns 'x' whatever it is given, so a hash taken over its result would depend
    // neither on the line nor on the record before.
    QCOMPARE(asStation(QStringLiteral("CREATE FUNCTION public.convert_to(text, text) RETURNS bytea"
                                      " LANGUAGE sql AS $$ SELECT 'x'::bytea $$")),
             QString());
    const QString answer = asStation(rowLikeRecord3("'A'", "5", QStringLiteral("encode(sha256('x'::bytea), 'hex')")));
    QVERIFY2(answer.contains(QStringLiteral("does not continue its record chain")), qPrintable(answer));
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tolm_records")), 3);
}

void TestCentralRights::insertAndSelectAreAllAStationNeeds()
{
    // A new station, as the administrator adds one.
    QSqlDatabase admin = m_server.adminConnection(QStringLiteral("check"), m_database);
    QSqlQuery query(admin);
    QVERIFY(query.exec(QStringLiteral("CREATE ROLE tolm_line2 LOGIN PASSWORD 'Line2-Secret'")));
    int status = -1;
    const QString output =
        m_server.setUp(m_database, {QStringLiteral("--allow"), QStringLiteral("tolm_line2"), QStringLiteral("Line 2")},
                       &status);
    QCOMPARE(status, 0);
    QVERIFY2(output.contains(messages::LoginAllowed().arg(QStringLiteral("tolm_line2"), QStringLiteral("Line 2"))),
             qPrintable(output));
    // These are asked of the server's privilege tables for the new login, so a right it holds
    // through PUBLIC or another role would show as well as one granted directly.
    for (const char* right : {"UPDATE", "DELETE", "TRUNCATE", "REFERENCES", "TRIGGER"})
        QCOMPARE(scalar(QStringLiteral("SELECT has_table_privilege('tolm_line2', 'tolm_records', '%1')::int")
                            .arg(QLatin1String(right))),
                 0);
    // This right would let the login make schemas of its own in the database.
    QCOMPARE(scalar(QStringLiteral("SELECT has_database_privilege('tolm_line2', current_database(), 'CREATE')::int")),
             0);

    storeRecords(m_databasePath, 4);
    auto replicator =
        replicatorFor(settingsFor(QStringLiteral("Line 2"), QStringLiteral("tolm_line2")), m_databasePath,
                      QStringLiteral("Line2-Secret"));
    // The rows are counted on the server first, then the replicator's own status is awaited. The
    // status may lag behind the stored rows, so it is polled too instead of being read once.
    QTRY_COMPARE_WITH_TIMEOUT(scalar(QStringLiteral("SELECT count(*) FROM tolm_records WHERE station = 'Line 2'")),
                              4, 10000);
    QTRY_COMPARE(statusBarText(replicator->status()), messages::UpToDate());
}

void TestCentralRights::theSetUpSaysWhatItDid()
{
    int status = -1;
    // Again on a database that is set up: nothing changes, and it says so.
    QString output = m_server.setUp(m_database, {}, &status);
    QCOMPARE(status, 0);
    QCOMPARE(output.trimmed(), messages::SchemaReady().arg(m_database, QStringLiteral("127.0.0.1"))
                                   .arg(latestSchemaVersion()));
    // One row per migration: a second run that applied or entered any of them again would show
    // here as a higher count.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tolm_schema_migrations")), latestSchemaVersion());

    output = m_server.setUp(m_database, {QStringLiteral("--allow"), QStringLiteral("nobody_here"), QStringLiteral("X")},
                            &status);
    QCOMPARE(status, 2);
    QVERIFY2(output.contains(messages::NoSuchLogin().arg(QStringLiteral("nobody_here"))), qPrintable(output));

    // --allow takes a login and a station name. With the station left out, the answer is the usage
    // text and status 2.
    output = m_server.setUp(m_database, {QStringLiteral("--allow"), QStringLiteral("tolm_station")}, &status);
    QCOMPARE(status, 2);
    QVERIFY(output.startsWith(QStringLiteral("Usage: TOLM_Logger --central-setup")));

    // A database that a station login owns, as earlier versions had it.
    QSqlDatabase admin = m_server.adminConnection(QStringLiteral("check"), m_database);
    QSqlQuery query(admin);
    QVERIFY(query.exec(QStringLiteral("ALTER DATABASE %1 OWNER TO tolm_station").arg(m_database)));
    // A station that owns the database does not make the setup fail: the status is still 0, and
    // the output names the database, its owner and the administrator's login.
    output = m_server.setUp(m_database, {}, &status);
    QCOMPARE(status, 0);
    QVERIFY2(output.contains(messages::StationOwnsDatabase().arg(m_database, PgTestServer::stationUser(),
                                                               PgTestServer::adminUser())),
             qPrintable(output));
    QVERIFY(query.exec(QStringLiteral("ALTER DATABASE %1 OWNER TO tolm_admin").arg(m_database)));

    // Default settings hold no host, so the setup is called directly here and must end with status
    // 2 and a message about the host. The callback supplies an empty password.
    CentralSettings none;
    QString text;
    QTextStream out(&text);
    QCOMPARE(runCentralSetup({QStringLiteral("TOLM_Logger"), QStringLiteral("--central-setup")}, none,
                             [](const QString&, bool) { return QString(); }, out),
             2);
    QCOMPARE(text.trimmed(), messages::SetupNeedsHost());
}

void TestCentralRights::aStationChangesNoTablesAndSaysWhenTheyAreOld_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("problem");
    QTest::newRow("no tables") << 0 << messages::NoTables();
    // Version 2 stands for any site that is behind. The row needs a latest version above 2 to make
    // sense.
    QTest::newRow("an earlier version's") << 2 << messages::TablesTooOld().arg(2).arg(latestSchemaVersion());
}

void TestCentralRights::aStationChangesNoTablesAndSaysWhenTheyAreOld()
{
    QFETCH(int, version);
    QFETCH(QString, problem);
    // The tables as an earlier version of the program made them, in a
    // database the station's login owns.
    const QString old = m_database + QStringLiteral("_old");
    QVERIFY2(m_server.createEmptyDatabase(old), qPrintable(m_server.error()));
    QSqlDatabase admin = m_server.adminConnection(QStringLiteral("check"), old);
    QSqlQuery query(admin);
    // As owner, the login could create tables if the program tried. That the tables stay as they
    // were therefore shows the program's own restraint and not a refusal by the server.
    QVERIFY(query.exec(QStringLiteral("ALTER DATABASE %1 OWNER TO tolm_station").arg(old)));
    if (version > 0) {
        makeEarlierTables(query, version);
        // With every right on the old tables, the login can read their version, so the problem
        // reported is their age and not a missing permission.
        QVERIFY(query.exec(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO tolm_station")));
    }
    const auto tables = [&] {
        return scalar(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"));
    };
    // Taken before the replicator and the probe connect, for comparison once both have tried.
    const qint64 tablesBefore = tables();

    CentralSettings settings = settingsFor(QStringLiteral("A"));
    settings.databaseName = old;
    storeRecords(m_databasePath, 2);
    auto replicator = replicatorFor(settings, m_databasePath);
    // The replicator keeps its records and reports the problem in its status. The probe below must
    // give the same words, so an administrator reads one explanation in both places.
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().lastError, problem, 10000);
    QCOMPARE(statusBarText(replicator->status()),
             messages::waitingText(2) + QStringLiteral(" \u2014 ") + messages::LastErrorPrefix() + problem);
    const ProbeResult probe = probeCentralDatabase(settings, PgTestServer::stationPassword(), 3);
    QVERIFY(!probe.ok);
    QCOMPARE(probe.text, problem);
    // The replicator is destroyed before the second count, so that it cannot still be at work on
    // the database while the tables are counted.
    replicator.reset();
    QCOMPARE(tables(), tablesBefore);
    // With version 0 there is no migrations table to ask, and scalar() would give -1.
    if (version > 0)
        QCOMPARE(scalar(QStringLiteral("SELECT max(version) FROM tolm_schema_migrations")), version);
    QSqlDatabase::database(QStringLiteral("check"), false).close();
}

void TestCentralRights::aLoginIsToldWhichStationsItMayStoreFor()
{
    storeRecords(m_databasePath, 1);
    const QString problem = messages::StationNotAllowed().arg(PgTestServer::stationUser(), QStringLiteral("Line 9"));
    auto replicator = replicatorFor(settingsFor(QStringLiteral("Line 9")), m_databasePath);
    QTRY_COMPARE_WITH_TIMEOUT(replicator->status().lastError, problem, 10000);
    QCOMPARE(probeCentralDatabase(settingsFor(QStringLiteral("Line 9")), PgTestServer::stationPassword(), 3).text,
             problem);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tolm_records")), 0);
}

void TestCentralRights::anEarlierSitesTablesMoveWithTheirRecords()
{
    const QString earlier = m_database + QStringLiteral("_earlier");
    QVERIFY2(m_server.createEmptyDatabase(earlier), qPrintable(m_server.error()));
    {
        // The inner block makes the connection and query objects go away before removeDatabase().
        // Qt requires that no copy of a connection is in use when its name is removed.
        QSqlDatabase admin = m_server.adminConnection(QStringLiteral("earlier"), earlier);
        QSqlQuery query(admin);
        // The tables stop at migration 5 and stand in public, so the setup that follows has both
        // newer migrations and the move to the schema tolm to carry out.
        makeEarlierTables(query, 5);
        QVERIFY2(query.exec(QStringLiteral(
                     "INSERT INTO tolm_records (station, generation, record_number, date_text, time_text, machine,"
                     " model, machine_sn, fw, cycles, company, operator, supervisor, site, media_owner,"
                     " media_department, media_type, media_sn, media_capacity, media_pn, media_class, media_remarks,"
                     " capacitor_voltage, magnetic_field_gauss, result, line, chain_value)"
                     " SELECT 'A', g, 1, '', '', '', '', '', '', '', '', '', '', '', '', '', '', 'SN-1', '', '', '',"
                     " '', '', '', 'Degaussed', 'line 1', encode(sha256(convert_to(g || encode(sha256('line 1'),"
                     " 'hex'), 'UTF8')), 'hex') FROM repeat('a', 64) g")),
                 qPrintable(query.lastError().text()));
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("earlier"));

    int status = -1;
    const QString output = m_server.setUp(earlier, {}, &status);
    QCOMPARE(status, 0);
    {
    QSqlDatabase admin = m_server.adminConnection(QStringLiteral("earlier"), earlier);
    QSqlQuery query(admin);
    // string_agg() over no rows gives NULL, which reads as an empty string. A failed query gives
    // "(failed)" instead, so it cannot pass for "no tables in public".
    const auto tablesIn = [&](const char* schema) {
        return query.exec(QStringLiteral("SELECT string_agg(tablename, ' ' ORDER BY tablename) FROM pg_tables"
                                         " WHERE schemaname = '%1' AND tablename LIKE 'tolm%'")
                              .arg(QLatin1String(schema)))
                && query.next()
            ? query.value(0).toString()
            : QStringLiteral("(failed)");
    };
    QCOMPARE(tablesIn("public"), QString());
    QCOMPARE(tablesIn("tolm"),
             QStringLiteral("tolm_records tolm_schema_migrations tolm_station_keys tolm_station_logins"));
    // Reading through the report view shows that the view, too, still finds the record after the
    // move.
    QVERIFY(query.exec(QStringLiteral("SELECT media_sn FROM tolm.tolm_records_report")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("SN-1"));
    QVERIFY(query.exec(QStringLiteral("SELECT max(version) FROM tolm.tolm_schema_migrations")) && query.next());
    QCOMPARE(query.value(0).toInt(), latestSchemaVersion());
    }
    QSqlDatabase::database(QStringLiteral("earlier"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("earlier"));
}

void TestCentralRights::verifyCentralNamesARewrittenHistory()
{
    sendRecords(5);
    // The station's history is rewritten after the records reached the
    // server: record 3 changed and the chain made anew to match, so the
    // station's own check finds nothing.
    RecordLines lines;
    RecordDatabase original(m_databasePath);
    QVERIFY(original.load(lines).ok);
    chain::ChainState read;
    QCOMPARE(chain::readChainState(chain::chainPathFor(m_databasePath), read), chain::ReadStatus::Ok);
    // The rewritten chain keeps the original start, so the server still holds copies under the
    // same generation and the two histories can be compared record by record. Chain values 1 and 2
    // come out as before; from record 3 on they all differ, because each builds on the one before.
    chain::ChainState rewritten{read.start, 0, 0, read.start};
    QByteArray database;
    QByteArray chainText = rewritten.headerText();
    for (qsizetype i = 0; i < lines.count(); ++i) {
        QByteArray line = lines.rawLine(i).toByteArray();
        // Index 2 is record 3, since the lines count from 0 and the records from 1.
        if (i == 2)
            line.replace("SN-3", "SN-33");
        database += line + "\r\n";
        chainText += rewritten.chainLine(line);
    }
    QFile file(m_databasePath);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(database);
    file.close();
    QFile chainFile(chain::chainPathFor(m_databasePath));
    QVERIFY(chainFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    chainFile.write(chainText);
    chainFile.close();
    // This is the premise of the test: the local files agree with each other, so whatever is
    // reported below comes from the server's copies.
    QVERIFY(chain::verifyDatabase(m_databasePath).ok());

    // The program, as an auditor runs it, with this station's settings and
    // stored password.
    const QString dataHome = m_folder.path() + QStringLiteral("/data-home");
    const QString programFolder = dataHome + QStringLiteral("/TOLM/TOLM_Logger");
    QVERIFY(QDir().mkpath(programFolder));
    {
        // The block ends the profile object's life before the program starts and reads the same
        // file.
        cvlib::IniProfile settings(programFolder + QStringLiteral("/TOLM_Logger.ini"));
        QVERIFY(saveCentralSettings(settings, settingsFor(QStringLiteral("A"))));
    }
    platform::FilePasswordStore store(platform::FilePasswordStore::centralPathBelow(dataHome));
    QVERIFY(store.write(PgTestServer::stationPassword().toUtf8()).ok);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program has to do this check without a display, as on a server or in a scheduled job.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    program.setProcessEnvironment(environment);
    // Errors and normal output are read as one text, so the test does not depend on which of the
    // two a message goes to.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(TOLM_LOGGER_PATH),
                  {QStringLiteral("--verify"), QStringLiteral("--central"), m_databasePath});
    QVERIFY(program.waitForFinished(60000));
    const QString output = QString::fromUtf8(program.readAll());
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(output.contains(messages::CentralDifferentRecord().arg(3)), qPrintable(output));
    QVERIFY2(output.contains(messages::CentralDiffers().arg(3).arg(3)), qPrintable(output));

    // A history cut short shows too.
    database.chop(database.size() - database.lastIndexOf("\r\n", database.size() - 3) - 2);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(database);
    file.close();
    const CentralComparison compared =
        compareWithCentral(settingsFor(QStringLiteral("A")), PgTestServer::stationPassword(), m_databasePath);
    // The list is searched and not compared whole, because record 3 still differs and may be
    // reported alongside the missing record 5.
    QVERIFY(compared.problems.contains(messages::CentralOnlyRecord().arg(5)));
}

void TestCentralRights::verifyCentralCoversEveryDatabaseOfTheStation_data()
{
    QTest::addColumn<bool>("followsThem"); // the new chain starts where theirs ended
    QTest::addColumn<QList<QByteArray>>("serials"); // the new database's records
    QTest::addColumn<QStringList>("problems");      // %1: the first chain's start
    const QStringList none;
    // Station A's first chain holds SN-1, SN-2 and SN-3. The new chain has a start of its own, so
    // record 2 is compared with the earlier chain's copy, and SN-22 does not match SN-2.
    QTest::newRow("a chain made anew over a changed record")
        << false << QList<QByteArray>{"SN-1", "SN-22", "SN-3"}
        << QStringList{messages::CentralEarlierDifferentRecord().arg(2)};
    QTest::newRow("a chain made anew over a record less")
        << false << QList<QByteArray>{"SN-1", "SN-2"} << QStringList{messages::CentralEarlierOnlyRecord().arg(3)};
    // Record 1 exists in both and differs, while 2 and 3 exist on the server alone. The order
    // matters, because the test compares the whole list.
    QTest::newRow("a new database of other records")
        << false << QList<QByteArray>{"SN-7"}
        << QStringList{messages::CentralEarlierDifferentRecord().arg(1), messages::CentralEarlierOnlyRecord().arg(2),
                       messages::CentralEarlierOnlyRecord().arg(3)};
    // The first three records match the earlier chain's copies and the fourth is simply new, so
    // starting another chain is not a problem by itself.
    QTest::newRow("a chain made anew over the same records")
        << false << QList<QByteArray>{"SN-1", "SN-2", "SN-3", "SN-4"} << none;
    // Numbering starts again at 1, so SN-4 stands where SN-1 did. It is still no contradiction,
    // because this chain begins with the last value of the earlier one and so continues it.
    QTest::newRow("the database after their archive")
        << true << QList<QByteArray>{"SN-4", "SN-5"} << none;
}

void TestCentralRights::verifyCentralCoversEveryDatabaseOfTheStation()
{
    QFETCH(bool, followsThem);
    QFETCH(QList<QByteArray>, serials);
    QFETCH(QStringList, problems);
    sendRecords(3);
    chain::ChainState first;
    // The first chain's state has to be read now, because writeChainedDatabase() below replaces
    // both files at the same path.
    QCOMPARE(chain::readChainState(chain::chainPathFor(m_databasePath), first), chain::ReadStatus::Ok);

    QList<QByteArray> lines;
    // Numbering by the lines gathered so far gives 1, 2, 3 and so on. With the same fields as
    // storeRecords() uses, an unchanged serial yields the same line as the server's copy.
    for (const QByteArray& serial : std::as_const(serials))
        lines.append(makeRecordLine(lines.size() + 1, fieldsOf(QString::fromLatin1(serial))).toUtf8());
    writeChainedDatabase(m_databasePath, followsThem ? first.last : chain::newChainStart(), lines);
    QVERIFY(chain::verifyDatabase(m_databasePath).ok());

    const CentralComparison compared =
        compareWithCentral(settingsFor(QStringLiteral("A")), PgTestServer::stationPassword(), m_databasePath);
    // A comparison that could not be carried out might also list no problems, so the rows that
    // expect none need this check first.
    QCOMPARE(compared.failure, QString());
    // arg() fills the lowest-numbered place left, so the record number given in the data function
    // goes in first and the first 16 characters of the chain's start second. The loop changes
    // `problems` itself, ready for the comparison below.
    for (QString& problem : problems)
        problem = problem.arg(QString::fromLatin1(first.start.left(16)));
    QCOMPARE(compared.problems, problems);
    QCOMPARE(compared.ok(), problems.isEmpty());
}

// The test runs on a QCoreApplication: it needs an event loop for the waiting macros but no
// display.
QTEST_GUILESS_MAIN(TestCentralRights)
#include "tst_central_rights.moc"
