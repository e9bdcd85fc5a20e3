// The station against central servers that are broken or pose as the real
// one: small fake servers of the test's own (fake_pg_server.h).
#include "fake_pg_server.h"
#include "test_certificates.h"

#include "records/central/central_messages.h"
#include "records/central/central_queries.h"
#include "records/central/central_replicator.h"
#include "records/central/central_schema.h"
#include "records/central/central_settings.h"
#include "records/central/replication_status.h"
#include "records/record_database.h"
#include "support/stored_records.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace records;
using namespace records::central;

namespace {

// A station's database of `count` records with its chain.
RecordFields degaussedRecord(int number)
{
    // Only the serial number varies with `number`: record 2 is "SN-2" with the same date and
    // result as its neighbours. Fields not set here keep what RecordFields starts with.
    RecordFields fields;
    fields[RecordField::Date] = QStringLiteral("15 Dec 2026");
    fields[RecordField::MediaSN] = QStringLiteral("SN-%1").arg(number);
    fields[RecordField::Result] = QStringLiteral("Degaussed");
    return fields;
}

// Answers as a current server would, save for what the test changes.
// Statements prepared by name are answered by what they were prepared as.
class ServerScript {
public:
    // Asked before the built-in replies, with an EXECUTE already turned back into the statement it
    // stands for. A PREPARE never reaches it. An answer of kind Command tagged "SET" counts as no
    // opinion and lets the built-in replies decide.
    std::function<FakePgServer::Answer(const QByteArray&)> overrides;

    FakePgServer::Answer operator()(const QByteArray& statement)
    {
        // "PREPARE p AS SELECT 1" stores "SELECT 1" under "p": the second word is the name, and
        // the 4 skips " AS ". A space must follow the name, since the lookup for EXECUTE cuts its
        // own name at the parenthesis.
        QByteArray text = statement;
        if (text.startsWith("PREPARE ")) {
            const QList<QByteArray> words = text.split(' ');
            m_prepared.insert(words.value(1), text.mid(text.indexOf(" AS ") + 4));
            return {};
        }
        // "EXECUTE p(7, 8)" gives "p(7," as its second word and "p" once cut at the parenthesis. A
        // name never prepared yields an empty text, which matches none of the built-in replies
        // below and ends at the default answer.
        if (text.startsWith("EXECUTE "))
            text = m_prepared.value(text.split(' ').value(1).split('(').value(0).trimmed());
        if (overrides) {
            FakePgServer::Answer answer = overrides(text);
            if (answer.kind != FakePgServer::Answer::Kind::Command || answer.tag != "SET")
                return answer;
        }
        // The first match wins, so these particular queries must stand before the general SELECT
        // further down, which would otherwise answer them with its one meaningless row.
        if (text.contains("max(version)"))
            return FakePgServer::rows({"version"}, {{QByteArray::number(latest)}});
        if (text.contains("tolm_station_logins") || text.contains("FROM tolm_schema_migrations WHERE"))
            return FakePgServer::rows({"ok"}, {{"1"}});
        // Zero here and no rows for the next query describe a server that holds nothing of this
        // station yet, so all its records are still to be sent.
        if (text.contains("max(record_number)"))
            return FakePgServer::rows({"max"}, {{"0"}});
        if (text.contains("ORDER BY record_number DESC"))
            return FakePgServer::rows({"record_number", "line", "chain_value"}, {});
        if (text.contains("version()"))
            return FakePgServer::rows({"version"}, {{"PostgreSQL 15.0 on x86_64-pc-linux-gnu"}});
        if (text.startsWith("SELECT") || text.startsWith("select"))
            return FakePgServer::rows({"x"}, {{"\\"}});
        return {};
    }

    // Starts as the version the program itself knows, so that the schema check finds the server
    // neither older nor newer.
    int latest = records::central::latestSchemaVersion();

private:
    // Name to statement text, one map for the whole script and not one per connection. Preparing a
    // name again, as after a reconnect, replaces its text.
    QHash<QByteArray, QByteArray> m_prepared;
};

// Without TLS unless a test asks for it, because the fake server is given a certificate only in
// the password test.
CentralSettings settingsFor(int port, TlsMode tls = TlsMode::Disable, const QString& caFile = QString())
{
    CentralSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = port;
    settings.databaseName = QStringLiteral("site");
    settings.userName = QStringLiteral("station");
    settings.stationName = QStringLiteral("A");
    settings.tlsMode = tls;
    settings.caFile = caFile;
    return settings;
}

// Pauses from 50 to 400 ms let a second try fall well within the 10 s the tests wait for it. A
// batch of 100 has room for all three stored records.
ReplicationTuning quickTuning()
{
    ReplicationTuning tuning;
    tuning.batchSize = 100;
    tuning.firstPauseMs = 50;
    tuning.longestPauseMs = 400;
    tuning.connectTimeoutSeconds = 2;
    return tuning;
}

} // namespace

// The folder and certificates are made once and shared; servers and record files belong to a
// single test or data row, so no case sees what another left.
class TestCentralHostile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void aCopyAnsweredWithACopyDoesNotHang();
    void aServerClaimingMoreRecordsIsNotBelieved_data();
    void aServerClaimingMoreRecordsIsNotBelieved();
    void thePasswordGoesOnlyToAServerThatProvesItself_data();
    void thePasswordGoesOnlyToAServerThatProvesItself();

private:
    QTemporaryDir m_folder;
    TestCertificates m_certificates;
};

// A failure here makes Qt Test skip the test functions, so they can rely on the folder and the
// certificates.
void TestCentralHostile::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(m_certificates.make(m_folder.path()));
}

void TestCentralHostile::aCopyAnsweredWithACopyDoesNotHang()
{
    // The server answers the batch, and every end of it, with a request for
    // more rows: a station that waits for the end of that waits for ever.
    const QString path = m_folder.path() + QStringLiteral("/copy.csv");
    // Stored before the replicator starts, so the count of 3 waiting records checked below is
    // fixed.
    QVERIFY(test_support::storeRecords(path, 3, degaussedRecord, test_support::withoutSync()));
    FakePgServer server;
    ServerScript script;
    // A prepared insert is caught too: its PREPARE succeeds, and the EXECUTE arrives here as the
    // insert's text.
    script.overrides = [](const QByteArray& statement) {
        if (statement.contains("COPY ") || statement.contains("INSERT INTO tolm_records"))
            return FakePgServer::copyInForever();
        return FakePgServer::Answer{};
    };
    // Passed by reference, so the server uses this very script and the statements it has gathered,
    // not a copy.
    server.setResponder(std::ref(script));
    QVERIFY(server.start());

    // Held by pointer for two reasons: a stuck replicator can be let go without running its
    // destructor, and a working one can be destroyed at a chosen moment to time its closing.
    auto replicator = std::make_unique<CentralReplicator>(settingsFor(server.port()), QStringLiteral("pw"), path,
                                                          quickTuning());
    QTest::qWait(0);
    // qWaitFor returns false on a timeout, where QTRY_VERIFY would leave the function at once and
    // destroy the stuck replicator on the way out.
    const bool reported = QTest::qWaitFor([&] { return !replicator->status().lastError.isEmpty(); }, 10000);
    if (!reported) {
        // The station is stuck: leave it, so that the test can end.
        replicator.release();
        server.stop();
        QFAIL("the station never reported the broken server");
    }
    QCOMPARE(replicator->status().lastError, messages::OutOfTurn());
    QCOMPARE(replicator->status().waiting, 3);
    QVERIFY(statusBarText(replicator->status()).startsWith(messages::waitingText(3)));
    // It tries again later, on a new connection, and is closed at once.
    QTRY_VERIFY_WITH_TIMEOUT(server.connectionsAccepted() >= 2, 10000);
    QElapsedTimer closing;
    closing.start();
    replicator.reset();
    QVERIFY2(closing.elapsed() < 2000, qPrintable(QString::number(closing.elapsed())));
}

void TestCentralHostile::aServerClaimingMoreRecordsIsNotBelieved_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QString>("error");
    // 1000 lies beyond the three stored records. 2 lies within them, so there the number alone is
    // plausible and only the content of the record gives the server away.
    QTest::newRow("more than the station has") << QByteArray("1000") << messages::ServerAhead().arg(1000).arg(3);
    QTest::newRow("another record in its place") << QByteArray("2") << messages::RecordDiffers().arg(2);
}

void TestCentralHostile::aServerClaimingMoreRecordsIsNotBelieved()
{
    QFETCH(QByteArray, number);
    QFETCH(QString, error);
    // The number in the name gives each data row a file of its own, claims-1000.csv and
    // claims-2.csv.
    const QString path = m_folder.path() + QStringLiteral("/claims-%1.csv").arg(QString::fromLatin1(number));
    QVERIFY(test_support::storeRecords(path, 3, degaussedRecord, test_support::withoutSync()));
    FakePgServer server;
    ServerScript script;
    script.overrides = [number](const QByteArray& statement) {
        if (statement.contains("max(record_number)"))
            return FakePgServer::rows({"max"}, {{number}});
        // The newest row agrees with the claimed number but carries a foreign line, in the hex
        // form of a bytea, and a chain value of the right length for SHA-256 in hex.
        if (statement.contains("ORDER BY record_number DESC"))
            return FakePgServer::rows({"record_number", "line", "chain_value"},
                                      {{number, "\\x" + QByteArray("not the station's line").toHex(),
                                        QByteArray(64, 'a')}});
        return FakePgServer::Answer{};
    };
    server.setResponder(std::ref(script));
    QVERIFY(server.start());

    CentralReplicator replicator(settingsFor(server.port()), QStringLiteral("pw"), path, quickTuning());
    QTRY_COMPARE_WITH_TIMEOUT(replicator.status().lastError, error, 10000);
    // All three still wait. Had the claim of 2 been taken at its word, only one would.
    QCOMPARE(replicator.status().waiting, 3);
    QCOMPARE(statusBarText(replicator.status()),
             messages::waitingText(3) + QStringLiteral(" \u2014 ") + messages::LastErrorPrefix() + error);
    // Nothing is sent on the strength of that count.
    for (const QByteArray& statement : server.statementsReceived())
        QVERIFY2(!statement.contains("INSERT") && !statement.contains("COPY"), statement.constData());
}

void TestCentralHostile::thePasswordGoesOnlyToAServerThatProvesItself_data()
{
    QTest::addColumn<bool>("defaults");
    // TlsMode travels through the table as an int and is cast back in the test.
    QTest::addColumn<int>("tls");
    QTest::addColumn<QString>("error");
    // A machine posing as the server, with a certificate of its own making,
    // asks for the password in clear text.
    QTest::newRow("new settings") << true << int(TlsMode::VerifyFull) << QStringLiteral("certificate");
    QTest::newRow("verify-full") << false << int(TlsMode::VerifyFull) << QStringLiteral("certificate");
    // This mode encrypts without checking the certificate, so the refusal has to come later, at
    // the login: a password asked for in clear text offers no channel binding.
    QTest::newRow("require") << false << int(TlsMode::Require) << messages::NoChannelBinding();
}

void TestCentralHostile::thePasswordGoesOnlyToAServerThatProvesItself()
{
    QFETCH(bool, defaults);
    QFETCH(int, tls);
    QFETCH(QString, error);
    FakePgServer impostor;
    impostor.setTls(m_certificates.impostorCertificate, m_certificates.impostorKey);
    impostor.setAuth(FakePgServer::Auth::CleartextPassword);
    QVERIFY(impostor.start());

    CentralSettings settings = settingsFor(impostor.port(), TlsMode(tls), m_certificates.caFile);
    // Takes the mode from untouched settings instead of the table, so the row fails if the default
    // is ever loosened. An unknown mode name must also give the strictest check, not a weaker one.
    if (defaults) {
        CentralSettings fresh;
        QCOMPARE(fresh.tlsMode, TlsMode::VerifyFull);
        QCOMPARE(tlsModeFromName(QStringLiteral("no such mode")), TlsMode::VerifyFull);
        settings.tlsMode = fresh.tlsMode;
    }
    const ProbeResult probe = probeCentralDatabase(settings, QStringLiteral("Station-Secret-3"), 3);
    // Checked first, because an empty password list would prove nothing if the station had never
    // connected.
    QVERIFY(impostor.connectionsAccepted() > 0);
    QCOMPARE(impostor.passwordsReceived(), QStringList());
    QVERIFY(!probe.ok);
    QVERIFY2(probe.text.contains(error), qPrintable(probe.text));
}

QTEST_GUILESS_MAIN(TestCentralHostile)
#include "tst_central_hostile.moc"
