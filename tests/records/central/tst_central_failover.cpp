#include "pg_test_server.h"
#include "support/test_environment.h"

#include "records/central/central_lookup.h"
#include "records/central/central_messages.h"
#include "records/central/central_replicator.h"
#include "records/central/central_settings.h"
#include "records/record_database.h"
#include "records/record_split.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <future>

using namespace records;
using namespace records::central;

namespace {

RecordFields recordFor(int number)
{
    RecordFields fields;
    for (int f = 1; f < kRecordFieldCount; ++f)
        fields.values[f] = QStringLiteral("f%1-r%2").arg(f).arg(number);
    fields[RecordField::Date] = QStringLiteral("18 Dec 2026");
    fields[RecordField::Time] = QStringLiteral("09:%1:00").arg(number % 60, 2, 10, QLatin1Char('0'));
    fields[RecordField::MediaSN] = QStringLiteral("SN-%1").arg(number);
    fields[RecordField::MediaOwner] = QStringLiteral("Owner \u00e9 %1").arg(number % 3);
    fields[RecordField::Result] = QStringLiteral("Crushed");
    return fields;
}

// Runs `work` (a server being stopped or promoted) on a thread of its own
// while this one goes on storing records; its outcome.
bool whileRecordsFlow(const std::function<bool()>& work)
{
    std::future<bool> done = std::async(std::launch::async, work);
    while (done.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QTest::qWait(10);
    return done.get();
}

bool showsUpToDate(const ReplicationStatus& status)
{
    const QString text = statusBarText(status);
    return text == messages::UpToDate() || text == messages::UpToDateElsewhere().arg(status.server);
}

} // namespace

class TestCentralFailover : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void aPromotedStandbyTakesOverAndGetsEveryRecord_data();
    void aPromotedStandbyTakesOverAndGetsEveryRecord();
};

void TestCentralFailover::initTestCase()
{
    TOLM_REQUIRE_ENVIRONMENT(PgTestServer::unavailableReason());
}

void TestCentralFailover::cleanup()
{
    // The next case's servers have ports of their own.
    QSqlDatabase::removeDatabase(QStringLiteral("standby-check"));
    QSqlDatabase::removeDatabase(QStringLiteral("primary-check"));
}

void TestCentralFailover::aPromotedStandbyTakesOverAndGetsEveryRecord_data()
{
    QTest::addColumn<bool>("cutOff");     // the standby stops receiving a while before the primary goes
    // Records are stored as the primary goes; else all are confirmed by
    // then, and the program starts again while no server takes records.
    QTest::addColumn<bool>("flowing");
    QTest::addColumn<int>("outageMs");    // from the primary's end to the promotion
    // Replication is asynchronous: the standby may lack the last records
    // the primary confirmed, a few when it streams, all of them since it
    // was cut off.
    QTest::newRow("streaming standby") << false << true << 2500;
    QTest::newRow("standby cut off before") << true << true << 2500;
    // Nothing waits on the station by what it knew of the primary, yet the
    // standby lacks what the primary confirmed.
    QTest::newRow("standby cut off, station started again meanwhile") << true << false << 2500;
    // Longer than the pauses between tries grow while one server is set.
    QTest::newRow("promoted after a long outage") << false << true << 20000;
}

void TestCentralFailover::aPromotedStandbyTakesOverAndGetsEveryRecord()
{
    QFETCH(bool, cutOff);
    QFETCH(bool, flowing);
    QFETCH(int, outageMs);
    const QString database = QStringLiteral("stations");
    PgTestServer primary;
    QVERIFY2(primary.create(), qPrintable(primary.error()));
    QVERIFY2(primary.createDatabase(database), qPrintable(primary.error()));
    PgTestServer standby;
    QVERIFY2(standby.createStandbyOf(primary), qPrintable(standby.error()));

    const auto countOn = [&](const PgTestServer& server, const QString& name) -> qint64 {
        QSqlDatabase db = server.adminConnection(name, database);
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT count(*) FROM tolm_records WHERE station = 'A'")) || !query.next()) {
            db.close();
            return -1;
        }
        return query.value(0).toLongLong();
    };
    const auto onStandby = [&] { return countOn(standby, QStringLiteral("standby-check")); };
    const auto onPrimary = [&] { return countOn(primary, QStringLiteral("primary-check")); };
    QTRY_COMPARE_WITH_TIMEOUT(onStandby(), 0, 10000);

    CentralSettings settings;
    settings.host = QStringLiteral("127.0.0.1:%1,127.0.0.1:%2").arg(primary.port()).arg(standby.port());
    settings.databaseName = database;
    settings.userName = PgTestServer::stationUser();
    settings.stationName = QStringLiteral("A");
    settings.tlsMode = TlsMode::Disable;
    const QString serverList = serverListText(centralServers(settings));
    const QString standbyName = serverText({QStringLiteral("127.0.0.1"), standby.port()});

    QTemporaryDir folder;
    RecordLines lines;
    RecordDatabase station(folder.filePath(QStringLiteral("failover.csv")));
    station.setSyncEnabled(false);
    QVERIFY(station.createEmpty().ok);
    QVERIFY(station.attachChain(lines).ok);

    // The program's own pauses, not shortened: they must not keep the
    // station from a standby that has taken over.
    ReplicationTuning tuning;
    tuning.batchSize = 100;
    tuning.connectTimeoutSeconds = 2;
    tuning.markPath = folder.filePath(QStringLiteral("failover.mark"));
    std::unique_ptr<CentralReplicator> replicator;

    // Each status shown after the primary is gone: "up to date" must be
    // true of the server that took over when it is shown.
    bool primaryGone = false;
    QStringList errors;
    QList<std::pair<qint64, qint64>> upToDateClaims; // records counted, and on the standby then
    QElapsedTimer sincePromotion;
    qint64 backMs = -1; // from the promotion to the first status from the new primary
    const auto startStation = [&] {
        replicator = std::make_unique<CentralReplicator>(settings, PgTestServer::stationPassword(), station.path(),
                                                         tuning);
        connect(replicator.get(), &CentralReplicator::statusChanged, this, [&](const ReplicationStatus& status) {
            if (!primaryGone)
                return;
            if (backMs < 0 && sincePromotion.isValid() && status.server == standbyName)
                backMs = sincePromotion.elapsed();
            if (!status.lastError.isEmpty() && !errors.contains(status.lastError))
                errors << status.lastError;
            if (showsUpToDate(status) && (!status.connected || !status.server.isEmpty()))
                upToDateClaims.append({status.counted, onStandby()});
        });
    };
    startStation();

    QTimer storing;
    storing.setInterval(50);
    connect(&storing, &QTimer::timeout, this, [&] {
        QVERIFY(station.storeRecord(lines, recordFor(int(lines.count()) + 1)).ok);
        replicator->recordStored();
    });
    storing.start();
    QTRY_VERIFY_WITH_TIMEOUT(onPrimary() >= 20, 15000);
    QVERIFY(replicator->status().server.isEmpty());
    if (cutOff) {
        QVERIFY2(standby.stopReceiving(), qPrintable(standby.error()));
        const qint64 cutAt = onStandby();
        QTRY_VERIFY_WITH_TIMEOUT(onPrimary() >= cutAt + 15, 10000);
    } else {
        QTest::qWait(500);
    }

    if (!flowing) {
        storing.stop();
        QTRY_VERIFY_WITH_TIMEOUT(
            replicator->status().onServer == lines.count() && replicator->status().waiting == 0, 10000);
    }
    const qint64 confirmedBefore = replicator->status().onServer;
    QVERIFY(whileRecordsFlow([&] { return primary.stop(QStringLiteral("immediate")); }));
    primaryGone = true;
    if (!flowing) {
        // The count the primary confirmed, kept between starts, says
        // nothing waits: the station cannot tell yet what the next server
        // holds.
        replicator.reset();
        startStation();
        QTRY_VERIFY_WITH_TIMEOUT(!replicator->status().lastError.isEmpty(), 10000);
        QCOMPARE(replicator->status().waiting, 0);
        QCOMPARE(statusBarText(replicator->status()).section(QStringLiteral(" \u2014 "), 0, 0),
                 messages::NotUpToDate());
    }
    // No server takes records for a while: the station keeps trying. Its
    // questions across stations are answered by the standby meanwhile.
    QElapsedTimer outage;
    outage.start();
    {
        CentralLookup lookup(settings, PgTestServer::stationPassword());
        QSignalSpy answered(&lookup, &CentralLookup::destroyedBeforeAnswered);
        lookup.askDestroyedBefore(QStringLiteral("SN-1"));
        QVERIFY(answered.wait(10000));
        QCOMPARE(answered.at(0).at(1).value<QList<CentralRecord>>().size(), 1);
    }
    QTest::qWait(qMax(0, outageMs - int(outage.elapsed())));
    QVERIFY(whileRecordsFlow([&] { return standby.promote(); }));
    sincePromotion.start();
    storing.start();
    const qint64 standbyHad = onStandby();
    if (cutOff) {
        // The server that took over lacks records the primary confirmed.
        QVERIFY2(standbyHad < confirmedBefore,
                 qPrintable(QStringLiteral("%1 on the standby, %2 confirmed").arg(standbyHad).arg(confirmedBefore)));
    }
    QTest::qWait(1000);
    storing.stop();
    const qint64 stored = lines.count();

    const auto upToDate = [&] {
        return replicator->status().onServer == stored && showsUpToDate(replicator->status())
            && replicator->status().server == standbyName;
    };
    QTRY_VERIFY_WITH_TIMEOUT(upToDate(), 30000 - int(sincePromotion.elapsed()));
    const qint64 tookMs = sincePromotion.elapsed();
    QVERIFY2(tookMs < 30000, qPrintable(QStringLiteral("%1 ms after the promotion").arg(tookMs)));
    qInfo("%lld records; the new primary had %lld at its promotion (%lld confirmed by the old one); connected "
          "to it %lld ms, up to date %lld ms after the promotion",
          stored, standbyHad, confirmedBefore, backMs, tookMs);
    // However long the outage, the pauses between tries do not keep the
    // station away from the new primary much longer than the longest.
    QVERIFY2(backMs >= 0 && backMs < tuning.longestPauseWithStandbysMs + 2000,
             qPrintable(QStringLiteral("back %1 ms after the promotion").arg(backMs)));
    QCOMPARE(statusBarText(replicator->status()), messages::UpToDateElsewhere().arg(standbyName));

    // Every record once, byte for byte with its own chain value.
    QFile chainFile(chain::chainPathFor(station.path()));
    QVERIFY(chainFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> chainLines = chainFile.readAll().split('\n');
    QSqlQuery rows(standby.adminConnection(QStringLiteral("standby-check"), database));
    QVERIFY(rows.exec(QStringLiteral("SELECT record_number, generation, line, chain_value FROM tolm_records"
                                     " WHERE station = 'A' ORDER BY record_number")));
    for (qint64 i = 0; i < stored; ++i) {
        QVERIFY2(rows.next(), qPrintable(QStringLiteral("record %1 missing").arg(i + 1)));
        QCOMPARE(rows.value(0).toLongLong(), i + 1);
        QCOMPARE(rows.value(1).toByteArray(), station.chainState().start);
        QCOMPARE(rows.value(2).toByteArray(), lines.rawLine(i).toByteArray());
        QCOMPARE(rows.value(3).toByteArray(), chainLines[3 + i].split(' ').last());
    }
    QVERIFY(!rows.next());
    // The server's chain check took them: it stands on the new primary as
    // it did on the old, and its rule holds for every row.
    QVERIFY(rows.exec(QStringLiteral("SELECT tgenabled FROM pg_trigger WHERE tgname = 'tolm_records_chain'")));
    QVERIFY(rows.next());
    QCOMPARE(rows.value(0).toString(), QStringLiteral("O"));
    QVERIFY(rows.exec(QStringLiteral(
        "SELECT count(*) FROM (SELECT generation, chain_value, line,"
        "   lag(chain_value) OVER (ORDER BY record_number) AS before FROM tolm_records WHERE station = 'A') r"
        " WHERE chain_value IS DISTINCT FROM"
        "   encode(sha256(convert_to(coalesce(before, generation) || encode(sha256(line), 'hex'), 'UTF8')), 'hex')")));
    QVERIFY(rows.next());
    QCOMPARE(rows.value(0).toLongLong(), 0);

    // While no server took records the status named the servers, and said
    // "up to date" only of records the server that took over held.
    QVERIFY2(errors.contains(messages::NoneWritable().arg(serverList)), qPrintable(errors.join(QLatin1Char('\n'))));
    for (const QString& error : std::as_const(errors)) {
        QVERIFY2(error == messages::NoneWritable().arg(serverList)
                     || error == messages::Unreachable().arg(QStringLiteral("127.0.0.1")).arg(primary.port()),
                 qPrintable(error));
    }
    for (const auto& [counted, held] : std::as_const(upToDateClaims))
        QVERIFY2(held >= counted, qPrintable(QStringLiteral("up to date with %1 of %2").arg(held).arg(counted)));
    QVERIFY(!upToDateClaims.isEmpty());
}

QTEST_GUILESS_MAIN(TestCentralFailover)
#include "tst_central_failover.moc"
