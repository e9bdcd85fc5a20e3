// "TOLM_Logger --verify": the real program, started as an auditor would,
// with no display at all.

#include "verify_run.h"

#include "records/record_chain.h"
#include "records/record_database.h"
#include "records/record_fields.h"
#include "support/stored_records.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stores records the way the program does, chain and all.
records::RecordFields degaussedRecord(int number)
{
    // Each record differs only by its number, so "SN-3" can be found and altered by a plain text
    // search without touching its neighbours.
    records::RecordFields fields;
    fields[records::RecordField::MediaSN] = QStringLiteral("SN-%1").arg(number);
    fields[records::RecordField::Result] = QStringLiteral("Degaussed");
    return fields;
}

QByteArray readBytes(const QString& path)
{
    // A file that cannot be opened reads as empty bytes, just like an empty one, so comparing two
    // reads proves something only where the file is known to exist.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The exit codes pinned down here are 0 when all records match, 1 when one differs, 2 when the
// check could not be made and 3 for entries chained late.
class TestVerifyCommand : public QObject {
    Q_OBJECT

private slots:
    void cleanDefaultDatabaseExitsZero();
    void changedRecordIsNamed();
    void missingChainCannotBeChecked();
    void aFailedCentralComparisonOutweighsRecordsChainedLate();
};

void TestVerifyCommand::cleanDefaultDatabaseExitsZero()
{
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("TOLM/TOLM_Logger"));
    QVERIFY(QDir().mkpath(folder));
    // With an empty argument list the program has to find this file from the home folder alone, so
    // folder and name must equal its default exactly.
    const QString database = folder + QStringLiteral("/tolm_log.csv");
    QVERIFY(test_support::storeRecords(database, 3, degaussedRecord));

    const VerifyRun run = runVerify(home.path(), {});
    QCOMPARE(run.output, database + QStringLiteral(": all 3 records match the chain.\n"));
    QCOMPARE(run.exitCode, 0);
}

void TestVerifyCommand::changedRecordIsNamed()
{
    QTemporaryDir home;
    const QString database = home.filePath(QStringLiteral("site.csv"));
    QVERIFY(test_support::storeRecords(database, 4, degaussedRecord));
    // The swap keeps the length, so just one row's content differs. The file is closed before the
    // run because the other process sees only what has been flushed.
    QByteArray bytes = readBytes(database);
    // One character of one record, as a spreadsheet would save it.
    bytes.replace("SN-3", "SN-8");
    QFile file(database);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    // Read after the edit and before the run, so the two comparisons at the end show that checking
    // rewrote neither the database nor its chain.
    const QByteArray chainBefore = readBytes(records::chain::chainPathFor(database));

    const VerifyRun run = runVerify(home.path(), {database});
    QCOMPARE(run.output, QStringLiteral("record 3: changed since it was stored\n") + database
                             + QStringLiteral(": 1 of 4 records do not match the chain; the first concerns record 3.\n"));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readBytes(database), bytes);
    QCOMPARE(readBytes(records::chain::chainPathFor(database)), chainBefore);
}

void TestVerifyCommand::missingChainCannotBeChecked()
{
    QTemporaryDir home;
    const QString database = home.filePath(QStringLiteral("old.csv"));
    QFile file(database);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written by hand instead of through storeRecords, so no chain file comes with it; the last
    // check makes sure the run did not create one.
    file.write("1, 01 Jan 2020, \r\n");
    file.close();

    const VerifyRun run = runVerify(home.path(), {database});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.output, QStringLiteral("There is no chain file beside the database (%1.chain).\n").arg(database));
    QVERIFY(!QFile::exists(database + QStringLiteral(".chain")));
}

void TestVerifyCommand::aFailedCentralComparisonOutweighsRecordsChainedLate()
{
    QTemporaryDir home;
    const QString database = home.filePath(QStringLiteral("site.csv"));
    QVERIFY(test_support::storeRecords(database, 2, degaussedRecord));
    // Record 2's entry written at the next start, after a crash.
    records::chain::ChainState state;
    QCOMPARE(records::chain::readChainState(records::chain::chainPathFor(database), state),
             records::chain::ReadStatus::Ok);
    // Rebuilds the chain from the stored start value, as if no record had been chained yet.
    // Header, record 1 and record 2 are then taken from this one object in file order.
    records::chain::ChainState late{state.start, 0, 0, state.start};
    const QList<QByteArray> lines = readBytes(database).split('\n');
    QByteArray chainText = late.headerText();
    chainText += late.chainLine(lines.at(0).chopped(1));
    chainText += late.lateChainLine(lines.at(1).chopped(1));
    QFile chainFile(records::chain::chainPathFor(database));
    QVERIFY(chainFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(chainFile.write(chainText), chainText.size());
    chainFile.close();
    // The plain check has to give 3 first; only then does the 2 of the second run show which
    // outcome wins.
    const VerifyRun local = runVerify(home.path(), {database});
    QVERIFY2(local.exitCode == 3, qPrintable(local.output));

    // No central database is set: the records are not confirmed there.
    const VerifyRun run = runVerify(home.path(), {QStringLiteral("--central"), database});
    QVERIFY2(run.output.endsWith(QStringLiteral("No central database is set for this station.\n")),
             qPrintable(run.output));
    QCOMPARE(run.exitCode, 2);
}

QTEST_MAIN(TestVerifyCommand)
#include "tst_verify_command.moc"
