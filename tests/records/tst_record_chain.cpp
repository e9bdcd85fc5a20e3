// The record chain beside a database, and the check of a database against
// it, on small files made here.

#include "support/failing_chain_writes.h"
#include "support/test_environment.h"

#include "records/chain_memory.h"
#include "records/database_file_calls.h"
#include "records/record_chain.h"
#include "records/record_database.h"
#include "records/record_fields.h"
#include "records/record_verification.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace records::chain;

namespace {

// The number goes into both the record number and the serial, so no two lines are alike and each
// has a hash of its own. The tests for swapped and missing records depend on that.
QByteArray recordLine(int number)
{
    records::RecordFields fields;
    fields[records::RecordField::Date] = QStringLiteral("15 Dec 2026");
    fields[records::RecordField::MediaSN] = QStringLiteral("SN-%1").arg(number);
    fields[records::RecordField::Result] = QStringLiteral("Degaussed");
    return records::makeRecordLine(number, fields).toUtf8();
}

// Record n is at index n - 1; the tests below edit records by that index.
QByteArrayList tenRecords()
{
    QByteArrayList lines;
    for (int number = 1; number <= 10; ++number)
        lines.append(recordLine(number));
    return lines;
}

// The file is closed, and so flushed, when the function returns; code under test that opens the
// path next sees the whole content.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A missing file and an empty one both give an empty array, so a test that must tell them apart
// asks QFile::exists as well.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The line end is added here and not in recordLine, because the chain's hashes cover a line
// without its CR and LF.
QByteArray databaseText(const QByteArrayList& lines)
{
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + "\r\n";
    return text;
}

QByteArray sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The chain file's header as the guide documents it.
QByteArray documentedHeader(const QByteArray& start, qsizetype adopted)
{
    return "# TOLM Logger record chain 1\n# start " + start + "\n# adopted " + QByteArray::number(adopted) + '\n';
}

// A chain file for `lines`, written out by the documented rules rather than
// by the code under test.
QByteArray chainText(const QByteArrayList& lines, qsizetype adopted = 0)
{
    QByteArray text = documentedHeader(ChainSeed(), adopted);
    QByteArray last = ChainSeed();
    qsizetype number = 0;
    for (const QByteArray& line : lines) {
        const QByteArray hash = sha256Hex(line);
        last = sha256Hex(last + hash);
        text += QByteArray::number(++number) + ' ' + hash + ' ' + last + '\n';
    }
    return text;
}

// The shell lines the help guide gives an auditor, as the guide shows them.
QString auditScriptFromTheGuide()
{
    // The path is a string literal supplied by the build, so the test reads the guide's source and
    // follows changes to its text.
    QFile guide(QStringLiteral(HELP_GUIDE_SOURCE));
    if (!guide.open(QIODevice::ReadOnly))
        return QString();
    const QString html = QString::fromUtf8(guide.readAll());
    // A search that fails gives -1, which the next one would take as a position counted from the
    // end. The results are therefore checked together before any of them is used to cut the text.
    const qsizetype section = html.indexOf(QLatin1String("id=\"audit-by-hand\""));
    const qsizetype begin = html.indexOf(QLatin1String("<pre>"), section);
    const qsizetype end = html.indexOf(QLatin1String("</pre>"), begin);
    if (section < 0 || begin < 0 || end < 0)
        return QString();
    // The 5 skips the characters of the opening tag itself.
    QString script = html.mid(begin + 5, end - begin - 5);
    // The ampersand is replaced last. Done first, it would turn an escaped "&amp;gt;" into "&gt;",
    // and the later step would make a bare ">" of what the guide shows as text.
    script.replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return script;
}

} // namespace

// A slot with a _data partner runs once for each of its rows. Tests that need files work in a
// temporary directory of their own, and those that replace the global file calls either put the
// system's back or do so in a child process, so the order of the tests does not matter.
class TestRecordChain : public QObject {
    Q_OBJECT

private slots:
    void seedAndValuesAreTheDocumentedHashes();
    void stateReadsFromTheTailAlone();
    void anEntryWrittenOtherwiseIsNoEntryToEitherReader_data();
    void anEntryWrittenOtherwiseIsNoEntryToEitherReader();
    void cleanDatabaseVerifies();
    void aChainLongerThanWhatIsHeldAtOnceIsCheckedWhole_data();
    void aChainLongerThanWhatIsHeldAtOnceIsCheckedWhole();
    void tamperingNamesTheRecord_data();
    void tamperingNamesTheRecord();
    void missingChainFileIsAFailure();
    void verificationChangesNoFile();
    void auditorCanRecomputeWithShellTools_data();
    void auditorCanRecomputeWithShellTools();
    void everyAppendIsChained();
    void newDatabasesStartApart();
    void aRecordWaitingForTheFileIsChainedWhenWritten();
    void aTornLastLineShowsAndLaterRecordsVerify();
    void anOldDatabaseGetsAChainCoveringItsRecords();
    void theChainRunsOnAfterTheDatabaseIsReplaced();
    void onlyTheTornPieceOfTheChainIsCut_data();
    void onlyTheTornPieceOfTheChainIsCut();
    void aFailedChainWriteIsSaidAndWrittenWithTheNextRecord();
    void aRememberedChainsFileThatCannotBeReadIsKeptAndSaid();
    void rememberedChainsGrowALineAtATimeAndAreWrittenAnewWhenLarge();
    void recordsACrashLeftUnchainedAreChainedLate();
    void rightAfterTheCrashTheRecordWaitsForItsEntry_data();
    void rightAfterTheCrashTheRecordWaitsForItsEntry();
    void aLineThatIsNotTheStationsOwnIsNotChainedLate();
    void aChainThatIsNotTheOneWrittenIsNeverAdopted_data();
    void aChainThatIsNotTheOneWrittenIsNeverAdopted();
    void aNewChainSettlesALostOne();
    void aLineBeginningWithRIsReported();
    void eachRecordIsCountedOnceInTheSummary();
    void checkingAFileOfBareLineFeedsTakesLittleMemory();
};

void TestRecordChain::seedAndValuesAreTheDocumentedHashes()
{
    // The expected values are computed here with Qt's hash alone, so a change to the seed text or
    // to how two values are joined shows up even if the program still agrees with itself.
    QCOMPARE(ChainSeed(), QCryptographicHash::hash("TOLM Logger record chain", QCryptographicHash::Sha256).toHex());
    const QByteArray line = recordLine(1);
    const QByteArray hash = QCryptographicHash::hash(line, QCryptographicHash::Sha256).toHex();
    QCOMPARE(lineHash(line), hash);
    QCOMPARE(nextChainValue(ChainSeed(), hash),
             QCryptographicHash::hash(ChainSeed() + hash, QCryptographicHash::Sha256).toHex());

    // Adopted records are only stated in the header; count starts at 0 here, so the first line is
    // entry 1 even though adopted is 2.
    ChainState state{.start = ChainSeed(), .adopted = 2, .count = 0, .last = ChainSeed()};
    QCOMPARE(state.headerText(), documentedHeader(ChainSeed(), 2));
    // The expected value is worked out from the seed and not from state.last, because chainLine
    // moves the state on as it makes the text.
    QCOMPARE(state.chainLine(line), "1 " + hash + ' ' + nextChainValue(ChainSeed(), hash) + '\n');
    QCOMPARE(state.count, 1);
}

void TestRecordChain::stateReadsFromTheTailAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_log.csv.chain"));
    QByteArrayList lines;
    // Two hundred entries make some 26 kB, so the last entry lies far from the header that holds
    // the start and the adopted count. Both ends of the file have to be read correctly.
    for (int number = 1; number <= 200; ++number)
        lines.append(recordLine(number));
    const QByteArray text = chainText(lines, 3);
    // An entry torn by a crash is not counted.
    QVERIFY(writeBytes(path, text + "201 abc"));

    ChainState state;
    QCOMPARE(readChainState(path, state), ReadStatus::Ok);
    QCOMPARE(state.count, 200);
    QCOMPARE(state.adopted, 3);
    QCOMPARE(state.start, ChainSeed());
    // The text ends in a line feed, so split leaves an empty last piece and the last entry is the
    // one before it. Its third field is the chain value.
    QCOMPARE(state.last, text.split('\n').at(text.split('\n').size() - 2).split(' ').last());

    QVERIFY(writeBytes(path, "not a chain\n"));
    // The three outcomes are kept apart: a file that is there but is no chain must not be taken
    // for one that is missing, since a missing chain may be started anew.
    QCOMPARE(readChainState(path, state), ReadStatus::Malformed);
    QCOMPARE(readChainState(dir.filePath(QStringLiteral("none")), state), ReadStatus::Missing);
}

void TestRecordChain::anEntryWrittenOtherwiseIsNoEntryToEitherReader_data()
{
    // Each value takes the place of the number 3 in the third entry. A lenient number parser would
    // accept several of them, which is why the accepted form has to be exact.
    QTest::addColumn<QByteArray>("number");
    QTest::newRow("a leading zero") << QByteArray("03");
    QTest::newRow("a tab before it") << QByteArray("\t3");
    QTest::newRow("a blank of another kind after it") << QByteArray("3\v");
    QTest::newRow("a sign") << QByteArray("+3");
    // This still fits a signed 64-bit integer, whose limit is about 9.2e18, so an overflow check
    // by itself would let it through.
    QTest::newRow("nineteen digits") << QByteArray("3000000000000000000");
    QTest::newRow("zero, which numbers no record") << QByteArray("0");
}

// The program at start and the check read the last entry alike: what one
// takes as the third record's entry, the other does too.
void TestRecordChain::anEntryWrittenOtherwiseIsNoEntryToEitherReader()
{
    QFETCH(QByteArray, number);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_log.csv"));
    const QByteArrayList lines = {recordLine(1), recordLine(2), recordLine(3)};
    QVERIFY(writeBytes(path, databaseText(lines)));
    QByteArray chain = chainText(lines);
    // The line feed and the blank in the pattern tie it to the start of an entry, so a 3 inside a
    // hash is left alone. Entry 3 is the last one, the entry from which a start takes its count.
    chain.replace("\n3 ", "\n" + number + ' ');
    QVERIFY(writeBytes(chainPathFor(path), chain));

    ChainState state;
    QCOMPARE(readChainState(chainPathFor(path), state), ReadStatus::Malformed);
    const VerifyReport report = verifyDatabase(path);
    // An entry that cannot be read makes the whole check impossible; it is not reported as a
    // problem with record 3.
    QCOMPARE(report.verdict(), VerifyReport::Verdict::CannotCheck);
}

void TestRecordChain::cleanDatabaseVerifies()
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("tolm_log.csv"));
    const QByteArrayList lines = tenRecords();
    QVERIFY(writeBytes(database, databaseText(lines)));
    // The header says 4 records were adopted. That changes the wording of the summary only; the
    // entries for records 1 to 4 are checked like the others.
    QVERIFY(writeBytes(chainPathFor(database), chainText(lines, 4)));

    const VerifyReport report = verifyDatabase(database);
    QVERIFY2(report.ok(), qPrintable(report.problemLines().join(u'\n') + report.summary()));
    QCOMPARE(report.records, 10);
    QCOMPARE(report.summary(),
             database + QStringLiteral(": all 10 records match the chain. Records 1 to 4 were already stored when "
                                       "this station started the chain; from record 5 on, each was chained as it "
                                       "was stored."));

    // An archive copy begins with its header line, which is no record.
    QVERIFY(writeBytes(database, records::MakeFileHeader().toUtf8() + "\r\n" + databaseText(lines)));
    // The chain file is the same as before, so the header line must not take number 1; otherwise
    // each record would be compared with the entry after its own.
    QVERIFY(verifyDatabase(database).ok());
}

void TestRecordChain::aChainLongerThanWhatIsHeldAtOnceIsCheckedWhole_data()
{
    QTest::addColumn<int>("changedRecord");
    QTest::newRow("nothing changed") << 0;
    QTest::newRow("record 5 changed, the rest read on") << 5;
    QTest::newRow("a record far into the chain changed") << 69999;
}

// The check holds only part of a long chain in memory at once; every record
// of one is still checked, against the right entry.
void TestRecordChain::aChainLongerThanWhatIsHeldAtOnceIsCheckedWhole()
{
    QFETCH(int, changedRecord);
    // At over 130 bytes an entry the chain file is more than 9 MB. The changed records lie near
    // its start and two before its end, so entries read early and late are both put to use.
    constexpr int kRecords = 70001;
    QByteArrayList lines;
    for (int number = 1; number <= kRecords; ++number)
        lines.append(recordLine(number));
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("tolm_log.csv"));
    // The chain is written before the record is changed, so it holds the hashes of the unchanged
    // lines.
    QVERIFY(writeBytes(chainPathFor(database), chainText(lines)));
    // The replacement is as long as the original, so neither the file size nor the position of
    // later records gives the change away.
    if (changedRecord > 0)
        lines[changedRecord - 1].replace("Degaussed", "Degaussee");
    QVERIFY(writeBytes(database, databaseText(lines)));

    const VerifyReport report = verifyDatabase(database);
    // A failure means that the check could not be made at all. It is ruled out first, so that an
    // empty problem list below really stands for a clean result.
    QVERIFY2(report.failure.isEmpty(), qPrintable(report.failure));
    QCOMPARE(report.records, kRecords);
    QCOMPARE(report.chained, kRecords);
    const QStringList expected = changedRecord == 0
        ? QStringList()
        : QStringList{QStringLiteral("record %1: changed since it was stored").arg(changedRecord)};
    // Comparing the whole list also shows that one changed record does not bring its neighbours
    // along, even across the pieces in which the chain is read.
    QCOMPARE(report.problemLines(), expected);
}

void TestRecordChain::tamperingNamesTheRecord_data()
{
    QTest::addColumn<QByteArrayList>("stored");
    // How many of the ten original records get an entry in the chain file. The edit column names a
    // record whose entry is rewritten, as decimal text, and is empty for none.
    QTest::addColumn<int>("chainedCount");
    QTest::addColumn<QByteArray>("chainEdit");
    QTest::addColumn<QStringList>("problems");

    const QByteArrayList lines = tenRecords();

    QByteArrayList changed = lines;
    // Index 4 is record 5. Its entry stays as it was, so the line no longer has the hash the chain
    // gives for it.
    changed[4].replace("Degaussed", "Degaussee");
    QTest::newRow("one character of record 5 changed")
        << changed << 10 << QByteArray() << QStringList{QStringLiteral("record 5: changed since it was stored")};

    QByteArrayList deleted = lines;
    // From here on each stored line stands one place before its entry. The check must find its
    // footing again after the gap and report record 7 alone, not records 7 to 10.
    deleted.removeAt(6);
    QTest::newRow("record 7 deleted")
        << deleted << 10 << QByteArray() << QStringList{QStringLiteral("record 7: missing from the database")};

    QByteArrayList inserted = lines;
    // The problem names the line's place in the file, 4, and not the 99 written in it. The old
    // records 4 to 10 move one place down and must still be matched to their entries.
    inserted.insert(3, recordLine(99));
    QTest::newRow("a line inserted before record 4")
        << inserted << 10 << QByteArray()
        << QStringList{QStringLiteral("record 4: added; the chain has no such record")};

    QByteArrayList swapped = lines;
    // Both hashes are known to the chain, only at other places, so the two lines are reported as
    // moved and not as one missing and one added.
    swapped.swapItemsAt(2, 3);
    QTest::newRow("records 3 and 4 swapped")
        << swapped << 10 << QByteArray()
        << QStringList{QStringLiteral("record 3: out of order; the chain has this line as record 4"),
                       QStringLiteral("record 4: out of order; the chain has this line as record 3")};

    // Ten lines stand against seven entries. The three left over are joined into one range, so a
    // long missing tail gives one line of report.
    QTest::newRow("chain file cut after record 7")
        << lines << 7 << QByteArray()
        << QStringList{
               QStringLiteral("records 8 to 10: not in the chain file; the chain file is shorter than the database")};

    // The opposite case: eight lines against ten entries, so entries 9 and 10 have no record.
    QByteArrayList lastTwoGone = lines.first(8);
    QTest::newRow("last two records deleted")
        << lastTwoGone << 10 << QByteArray() << QStringList{QStringLiteral("records 9 to 10: missing from the database")};

    // The same changed record as in the first row, but with its new hash put into the chain file,
    // which gives another finding.
    QTest::newRow("an entry of the chain file rewritten")
        << changed << 10 << QByteArray("5")
        << QStringList{QStringLiteral("record 5: the chain file's entry was altered")};
}

void TestRecordChain::tamperingNamesTheRecord()
{
    QFETCH(QByteArrayList, stored);
    QFETCH(int, chainedCount);
    QFETCH(QByteArray, chainEdit);
    QFETCH(QStringList, problems);

    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("tolm_log.csv"));
    QVERIFY(writeBytes(database, databaseText(stored)));
    // The chain is made from the original ten records and not from the stored ones, so whatever
    // the row did to the database is unknown to it.
    QByteArray chain = chainText(tenRecords().first(chainedCount));
    if (!chainEdit.isEmpty()) {
        // Someone who changed record 5 puts its new hash in the chain file
        // too, but cannot make the chain values follow without rewriting
        // every later entry and the label printed with each record.
        QByteArrayList chainLines = chain.split('\n');
        // Three header lines come before the entries, so for record 5 the index is 3 + 5 - 1 = 7.
        const qsizetype entry = 3 + chainEdit.toInt() - 1;
        QByteArrayList parts = chainLines[entry].split(' ');
        // An entry's parts are number, line hash and chain value. With the hash replaced the line
        // matches its entry, but the value was computed from the old hash, so the entry
        // contradicts itself and the blame falls on the chain file.
        parts[1] = lineHash(stored[chainEdit.toInt() - 1]);
        chainLines[entry] = parts.join(' ');
        chain = chainLines.join('\n');
    }
    QVERIFY(writeBytes(chainPathFor(database), chain));

    const VerifyReport report = verifyDatabase(database);
    QVERIFY(!report.ok());
    QCOMPARE(report.problemLines(), problems);
    // The second word of the first problem is the record number: "record 5: changed" gives "5:"
    // and then "5", and "records 8 to 10: not" gives "8".
    QVERIFY2(report.summary().endsWith(QStringLiteral("the first concerns record %1.")
                                           .arg(problems.first().section(u' ', 1, 1).remove(u':'))),
             qPrintable(report.summary()));
}

void TestRecordChain::missingChainFileIsAFailure()
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("tolm_log.csv"));
    QVERIFY(writeBytes(database, databaseText(tenRecords())));
    // The ten records are intact; without a chain there is nothing to hold them against, and that
    // must not count as a pass.
    const VerifyReport report = verifyDatabase(database);
    QVERIFY(!report.ok());
    QCOMPARE(report.summary(), QStringLiteral("There is no chain file beside the database (%1).")
                                   .arg(chainPathFor(database)));
}

void TestRecordChain::verificationChangesNoFile()
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("tolm_log.csv"));
    QByteArrayList lines = tenRecords();
    // One record is spoiled so that the check also goes through its reporting of problems, where a
    // repair or a note written beside the database would be most tempting.
    lines[2] = "changed";
    const QByteArray databaseBytes = databaseText(lines);
    const QByteArray chainBytes = chainText(tenRecords());
    QVERIFY(writeBytes(database, databaseBytes));
    QVERIFY(writeBytes(chainPathFor(database), chainBytes));
    QVERIFY(!verifyDatabase(database).ok());
    QCOMPARE(readBytes(database), databaseBytes);
    QCOMPARE(readBytes(chainPathFor(database)), chainBytes);
    // The database and its chain are the only files, so the check leaves no temporary or lock file
    // behind either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// The help guide tells an auditor to check a chain with its shell lines: run
// as the guide prints them, they accept the program's chain and catch a
// changed record.
void TestRecordChain::auditorCanRecomputeWithShellTools_data()
{
    QTest::addColumn<bool>("changeARecord");
    QTest::newRow("records as stored") << false;
    QTest::newRow("record 7 changed") << true;
}

void TestRecordChain::auditorCanRecomputeWithShellTools()
{
    QFETCH(bool, changeARecord);
    const QString script = auditScriptFromTheGuide();
    // An empty script would make bash succeed with no output. This check says plainly that the
    // guide's section was not found.
    QVERIFY2(script.contains(QLatin1String("sha256sum")), "no audit lines in the help guide");
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("tolm_log.csv"));
    QByteArrayList lines = tenRecords();
    QVERIFY(writeBytes(chainPathFor(database), chainText(lines)));
    // Index 6 is record 7. The chain file was written above from the unchanged line.
    if (changeARecord)
        lines[6].replace("SN-7", "SN-8");
    QVERIFY(writeBytes(database, databaseText(lines)));

    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    // This is false both when bash cannot be started and when the script takes longer than 30
    // seconds.
    QVERIFY(shell.waitForFinished(30000));
    // Both streams are joined, so anything the tools complain about makes the exact comparison for
    // the unchanged records fail.
    const QString output = QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError());
    if (changeARecord) {
        QVERIFY(shell.exitCode() != 0);
        QVERIFY2(output.contains(QLatin1String("< 7 ")) && !output.contains(QLatin1String("all records match")),
                 qPrintable(output));
    } else {
        QCOMPARE(output, QStringLiteral("all records match\n"));
        QCOMPARE(shell.exitCode(), 0);
    }
}

namespace {

// No record number is among the fields; storeRecord takes the lines beside them. The number serves
// to give each record its own serial.
records::RecordFields fieldsFor(int number)
{
    records::RecordFields fields;
    fields[records::RecordField::Date] = QStringLiteral("15 Dec 2026");
    fields[records::RecordField::MediaSN] = QStringLiteral("SN-%1").arg(number);
    fields[records::RecordField::Result] = QStringLiteral("Degaussed");
    return fields;
}

// A database as the program opens it at start.
struct OpenDatabase {
    // The order is that of a start: the chain memory path is set before attachChain, which has to
    // compare the chain file with what is remembered, and the lines are loaded first because
    // attachChain is handed them.
    explicit OpenDatabase(const QString& path, const QString& memoryPath = QString()) : database(path)
    {
        database.setSyncEnabled(false);
        database.setChainMemoryPath(memoryPath);
        if (database.exists())
            database.load(lines);
        else
            database.createEmpty();
        // The result is kept and not checked here, because several tests expect the chain to be
        // refused.
        attached = database.attachChain(lines).ok;
    }
    void store(int count)
    {
        // The count is read anew on each pass because storeRecord adds to the lines: starting from
        // two records, store(2) makes SN-3 and SN-4. Its result is left unchecked, as tests also
        // call this while writes are made to fail.
        for (int i = 0; i < count; ++i)
            database.storeRecord(lines, fieldsFor(int(lines.count()) + 1));
    }
    records::RecordDatabase database;
    records::RecordLines lines;
    bool attached = false;
};

// Stores `before` records, then one more, and the program dies between
// that record's database write and its chain write.
void storeThenCrashBeforeTheChainWrite(const QString& path, const QString& memoryPath, int before)
{
    // The work is done in a child process so that the exit ends only the child. The replaced write
    // call goes with it, and the files remain for the test to open.
    const int code = test_environment::runInChild([&] {
        OpenDatabase db(path, memoryPath);
        db.store(before);
        // Installed after the first records are stored, so those get their entries. From then on a
        // write to the database goes through, and the first write to a chain file ends the
        // process. With before = 2 this leaves three records and two entries.
        records::databaseFileCalls().write = [](int fd, const void* data, size_t count) -> ssize_t {
            if (isChainFile(fd))
                ::_exit(42);
            return ::write(fd, data, count);
        };
        db.store(1);
        // Reached only if storing the record wrote to no chain file. The 1 then differs from the
        // expected 42 and the helper reports it.
        return 1;
    });
    QCOMPARE(code, 42);
}

// The help guide's audit lines run on the database in `folder`; empty when
// they find every record matching its chain entry.
QString recomputeWithShellTools(const QString& folder)
{
    QProcess shell;
    shell.setWorkingDirectory(folder);
    shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), auditScriptFromTheGuide()});
    if (!shell.waitForFinished(30000))
        return QStringLiteral("timed out");
    const QString output = QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError());
    return shell.exitCode() == 0 && output == QStringLiteral("all records match\n") ? QString() : output;
}

} // namespace

void TestRecordChain::newDatabasesStartApart()
{
    // A new database, and one made afresh in the same place (a reinstall, a
    // lost chain): every chain starts from a value of its own, so no two
    // databases are taken for one.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_log.csv"));
    QByteArrayList starts;
    for (int round = 0; round < 2; ++round) {
        // The chain file has to go along with the database; with it still there, the second round
        // would meet the first round's chain.
        QFile::remove(path);
        QFile::remove(chainPathFor(path));
        OpenDatabase db(path);
        QVERIFY(db.attached);
        db.store(2);
        // The second round uses the same path, so a start value derived from the path alone would
        // appear twice in the list.
        starts.append(db.database.chainState().start);
        QVERIFY(verifyDatabase(path).ok());
        QCOMPARE(readBytes(chainPathFor(path)).split('\n').at(1), "# start " + starts.last());
    }
    OpenDatabase other(dir.filePath(QStringLiteral("other.csv")));
    starts.append(other.database.chainState().start);
    for (const QByteArray& start : std::as_const(starts)) {
        // A start value has the form of a SHA-256 hash in lower-case hex, as it takes the place of
        // the seed when the first entry is computed.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(QString::fromLatin1(start)).hasMatch());
        // The fixed seed would be the same for every new database, which is just what a start of
        // its own avoids.
        QVERIFY(start != ChainSeed());
        QCOMPARE(starts.count(start), 1);
    }
}

void TestRecordChain::everyAppendIsChained()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_log.csv"));
    {
        OpenDatabase db(path);
        QVERIFY(db.attached);
        db.store(3);
    }
    {
        // The next start goes on from where the chain stands.
        OpenDatabase db(path);
        // The block above has destroyed the first object, so this count can only come from the
        // files.
        QCOMPARE(db.database.chainState().count, 3);
        db.store(2);
    }
    const VerifyReport report = verifyDatabase(path);
    QVERIFY2(report.ok(), qPrintable(report.problemLines().join(u'\n') + report.summary()));
    QCOMPARE(report.records, 5);
    // The chain began with an empty database, so no record was adopted, and the summary below
    // lacks the sentence about records stored earlier.
    QCOMPARE(report.adopted, 0);
    QCOMPARE(report.summary(), path + QStringLiteral(": all 5 records match the chain."));
}

void TestRecordChain::aRecordWaitingForTheFileIsChainedWhenWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_log.csv"));
    OpenDatabase db(path);
    db.store(1);
    // Every write fails as on a full disk, to the database and to the chain file alike. The record
    // stays in memory as pending.
    records::databaseFileCalls().write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    db.store(1);
    // The call table is global, so it is put back at once; the checks and the tests that follow
    // need working writes.
    records::databaseFileCalls() = records::DatabaseFileCalls::system();
    QCOMPARE(db.database.pendingCount(), 1);
    // The chain must not get ahead of the database: an entry for the waiting record would be
    // reported as a record missing from the file.
    QCOMPARE(db.database.chainState().count, 1);

    db.store(1);
    // The one store writes the waiting record and its own, and both get their entries, so the
    // count goes from 1 to 3.
    QCOMPARE(db.database.chainState().count, 3);
    QVERIFY(verifyDatabase(path).ok());
}

void TestRecordChain::aTornLastLineShowsAndLaterRecordsVerify()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_log.csv"));
    {
        OpenDatabase db(path);
        db.store(2);
    }
    // A crash in the middle of the third append.
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    // A piece of a line without its line end. The record stored next must begin on a line of its
    // own, or the two would run together.
    file.write("3, 15 Dec 20");
    file.close();

    OpenDatabase db(path);
    db.store(1);
    const VerifyReport report = verifyDatabase(path);
    // The torn piece stands third in the file and the new record fourth, while entry 3 of the
    // chain belongs to the new record. The piece is therefore the line without an entry, and the
    // record after it matches.
    QCOMPARE(report.problemLines(), QStringList{QStringLiteral("record 3: added; the chain has no such record")});
    QCOMPARE(report.records, 4);
}

void TestRecordChain::anOldDatabaseGetsAChainCoveringItsRecords()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_log.csv"));
    // Only the database is written. The chain file is made when the database is opened.
    QVERIFY(writeBytes(path, databaseText(tenRecords())));
    {
        OpenDatabase db(path);
        QVERIFY(db.attached);
        // The records found at the first start are taken as they are and counted as adopted, so
        // the chain vouches for them from now on and not for the time before.
        QCOMPARE(db.database.chainState().adopted, 10);
        db.store(1);
    }
    const VerifyReport report = verifyDatabase(path);
    QVERIFY(report.ok());
    QCOMPARE(report.adopted, 10);
    QVERIFY(report.summary().contains(QStringLiteral("from record 11 on, each was chained as it was stored")));

    // A chain file that is not a chain is never written to.
    QVERIFY(writeBytes(chainPathFor(path), "garbage\n"));
    OpenDatabase damaged(path);
    QVERIFY(!damaged.attached);
    // The record is stored all the same, but there is no chain to carry on, and the file that
    // could not be understood keeps its bytes.
    damaged.store(1);
    QCOMPARE(readBytes(chainPathFor(path)), QByteArray("garbage\n"));
}

void TestRecordChain::theChainRunsOnAfterTheDatabaseIsReplaced()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_log.csv"));
    OpenDatabase db(path);
    db.store(3);
    // Kept before the restart, because the next chain must take it as its start. That ties the
    // emptied database to the archived one.
    const QByteArray lastValue = db.database.chainState().last;

    // The archive keeps the old chain beside it; the database starts again.
    QVERIFY(QFile::copy(path, dir.filePath(QStringLiteral("archive.csv"))));
    // The chain is copied before restartChain replaces it, and under the name that belongs to the
    // archive, so that the archive can be checked by itself later.
    QVERIFY(QFile::copy(chainPathFor(path), chainPathFor(dir.filePath(QStringLiteral("archive.csv")))));
    QVERIFY(writeBytes(path, QByteArray()));
    // The file was emptied behind the object's back, so the lines are cleared to agree with it. A
    // count left at 3 would go into the next record's number.
    db.lines.clear();
    QVERIFY(db.database.restartChain().ok);
    db.store(2);

    ChainState state;
    QCOMPARE(readChainState(chainPathFor(path), state), ReadStatus::Ok);
    QCOMPARE(state.start, lastValue);
    QCOMPARE(state.count, 2);
    QVERIFY(verifyDatabase(path).ok());
    QVERIFY(verifyDatabase(dir.filePath(QStringLiteral("archive.csv"))).ok());
}

void TestRecordChain::onlyTheTornPieceOfTheChainIsCut_data()
{
    QTest::addColumn<QByteArray>("tornPiece");
    // It begins with the number that the next record will get, but has no line feed and so is no
    // entry.
    QTest::newRow("a short torn entry") << QByteArray("4 0123abc");
    // A power loss can leave a long run of zero bytes at the end.
    QTest::newRow("zero bytes, longer than any entry") << QByteArray(10000, '\0');
    // The last line feed lies some 70 kB before the end of the file, so it has to be sought a long
    // way back, past the torn entry as well.
    QTest::newRow("a torn entry, then zero bytes") << QByteArray("4 0123") + QByteArray(70000, '\0');
}

void TestRecordChain::onlyTheTornPieceOfTheChainIsCut()
{
    QFETCH(QByteArray, tornPiece);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_log.csv"));
    {
        OpenDatabase db(path);
        db.store(3);
    }
    const QByteArray whole = readBytes(chainPathFor(path));
    QVERIFY(writeBytes(chainPathFor(path), whole + tornPiece));

    OpenDatabase db(path);
    QVERIFY(db.attached);
    // The torn piece adds nothing to the count, and the next entry is number 4.
    QCOMPARE(db.database.chainState().count, 3);
    db.store(1);
    const QByteArray after = readBytes(chainPathFor(path));
    // The cut may take the torn piece but not a byte of the whole entries. What follows them must
    // be one line beginning with "4 ", with no zero bytes or old digits in between.
    QVERIFY(after.startsWith(whole));
    QCOMPARE(after.mid(whole.size()).count('\n'), 1);
    QVERIFY(after.mid(whole.size()).startsWith("4 "));
    const VerifyReport report = verifyDatabase(path);
    QVERIFY2(report.ok(), qPrintable(report.problemLines().join(u'\n') + report.summary()));
    QCOMPARE(report.records, 4);
}

void TestRecordChain::aFailedChainWriteIsSaidAndWrittenWithTheNextRecord()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_log.csv"));
    OpenDatabase db(path);
    db.store(1);
    failChainWrites();
    db.store(1);
    records::databaseFileCalls() = records::DatabaseFileCalls::system();
    // The record itself is in the database and nothing waits for that file. Only its chain entry
    // is owed, which is a state of its own.
    QCOMPARE(db.database.pendingCount(), 0);
    QCOMPARE(db.database.chainHealth(), records::ChainHealth::Behind);
    // The text gives the system's reason and the number of entries owed, here the one for record
    // 2.
    QCOMPARE(db.database.chainStatusText(),
             records::chainBehindText(chainPathFor(path), QString::fromLocal8Bit(std::strerror(ENOSPC)), 1));

    // This store writes the owed entry for record 2 before that of record 3. The order matters
    // because each value is computed from the one before.
    db.store(1);
    QCOMPARE(db.database.chainHealth(), records::ChainHealth::Whole);
    QCOMPARE(db.database.chainStatusText(), QString());
    const VerifyReport report = verifyDatabase(path);
    QVERIFY2(report.ok(), qPrintable(report.problemLines().join(u'\n') + report.summary()));
    QCOMPARE(report.records, 3);
}

// What the station knows of its other databases is not written over with
// what it knows of this one.
void TestRecordChain::aRememberedChainsFileThatCannotBeReadIsKeptAndSaid()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_log.csv"));
    const QString memory = dir.filePath(QStringLiteral("TOLM_Logger.chains"));
    // The first line is not the one such a file begins with, so nothing after it can be read as
    // remembered chains.
    const QByteArray damaged("# not the remembered chains\nsomething else\n");
    QVERIFY(writeBytes(memory, damaged));
    OpenDatabase db(path, memory);
    db.store(2);
    // The chain itself is in order although the status text is not empty; the two are separate,
    // and the text speaks of the memory file.
    QCOMPARE(db.database.chainHealth(), records::ChainHealth::Whole);
    QCOMPARE(db.database.chainStatusText(),
             records::chainMemoryFailedText(memory, QStringLiteral("it does not hold remembered chains")));
    QCOMPARE(readBytes(memory), damaged);
    QVERIFY(verifyDatabase(path).ok());
}

// Each change is a line appended; the last line for a database counts, a
// line a crash tore counts for nothing, and a long file is written anew.
void TestRecordChain::rememberedChainsGrowALineAtATimeAndAreWrittenAnewWhenLarge()
{
    QTemporaryDir dir;
    const QString memoryPath = dir.filePath(QStringLiteral("TOLM_Logger.chains"));
    const QString first = dir.filePath(QStringLiteral("first.csv"));
    const QString second = dir.filePath(QStringLiteral("second.csv"));
    // The count is worked into one of the hashes, so each value differs from the others: 12
    // becomes "3132" followed by f up to 64 characters. A comparison then shows which line was
    // recalled.
    const auto chainAt = [](qsizetype chained) {
        return RememberedChain{QByteArray(64, 'a'), chained, QByteArray::number(chained).toHex().leftJustified(64, 'f'),
                               1, QByteArray(64, 'c')};
    };
    const auto lineCount = [&] { return readBytes(memoryPath).count('\n'); };

    ChainMemory memory(memoryPath);
    memory.setSyncEnabled(false);
    QVERIFY(memory.remember(first, chainAt(1)));
    QVERIFY(memory.remember(second, chainAt(7)));
    QVERIFY(memory.remember(first, chainAt(2)));
    // One header line and three remembered changes. The second change for the first database is
    // added and does not replace its earlier line.
    QCOMPARE(lineCount(), 4);
    // A new object is made for each recall, so the answer comes from the file and not from what
    // the writing object holds.
    QCOMPARE(ChainMemory(memoryPath).recall(first), chainAt(2));
    QCOMPARE(ChainMemory(memoryPath).recall(second), chainAt(7));

    // A line whole but for its line feed is one a crash tore.
    const QString scratchPath = dir.filePath(QStringLiteral("scratch.chains"));
    // A scratch file gives a line in the right form for count 99. Split off without its line feed,
    // it looks just like a whole line, so the missing end is the only sign that it was torn.
    QVERIFY(ChainMemory(scratchPath).remember(first, chainAt(99)));
    const QByteArray tornLine = readBytes(scratchPath).split('\n').at(1);
    const QByteArray whole = readBytes(memoryPath);
    QVERIFY(writeBytes(memoryPath, whole + tornLine));
    // The torn line would say 99; the last whole line for this database says 2.
    QCOMPARE(ChainMemory(memoryPath).recall(first), chainAt(2));
    ChainMemory afterCrash(memoryPath);
    afterCrash.setSyncEnabled(false);
    QVERIFY(afterCrash.remember(first, chainAt(3)));
    // The torn piece is cut off before the new line is appended. Left in place, it would run
    // together with that line and spoil it too. The whole lines before it stay, so 4 lines become
    // 5.
    QVERIFY(readBytes(memoryPath).startsWith(whole));
    QVERIFY(!readBytes(memoryPath).contains(tornLine));
    QVERIFY(readBytes(memoryPath).endsWith('\n'));
    QCOMPARE(lineCount(), 5);
    QCOMPARE(ChainMemory(memoryPath).recall(first), chainAt(3));

    qsizetype chained = 3;
    // The loop stops within 200 bytes of the size limit, so the two changes after it carry the
    // file across and bring about the rewriting.
    while (QFileInfo(memoryPath).size() + 200 < ChainMemory::kRewriteSize)
        QVERIFY(afterCrash.remember(first, chainAt(++chained)));
    QVERIFY(afterCrash.remember(first, chainAt(++chained)));
    QVERIFY(afterCrash.remember(first, chainAt(++chained)));
    QVERIFY(QFileInfo(memoryPath).size() <= ChainMemory::kRewriteSize);
    // After the rewriting there is one line for each of the two databases, beside the header and
    // whatever was appended since, where before there was a line for each change.
    QVERIFY(lineCount() < 10);
    QCOMPARE(ChainMemory(memoryPath).recall(first), chainAt(chained));
    // The second database has had no change since the start, so its line must be carried over when
    // the file is written anew.
    QCOMPARE(ChainMemory(memoryPath).recall(second), chainAt(7));

    // Cut shorter behind the station's back: written anew, never padded.
    QVERIFY(writeBytes(memoryPath, readBytes(memoryPath).first(readBytes(memoryPath).indexOf('\n') + 1)));
    // The object still remembers the old length. Writing at that place in a file cut down to its
    // header would leave a gap that reads as zero bytes.
    QVERIFY(afterCrash.remember(first, chainAt(++chained)));
    QVERIFY(!readBytes(memoryPath).contains('\0'));
    QCOMPARE(ChainMemory(memoryPath).recall(first), chainAt(chained));
    // The file no longer held this line, so it comes from what the object has in memory and was
    // written back with the rest.
    QCOMPARE(ChainMemory(memoryPath).recall(second), chainAt(7));
}

void TestRecordChain::recordsACrashLeftUnchainedAreChainedLate()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_log.csv"));
    const QString memory = dir.filePath(QStringLiteral("TOLM_Logger.chains"));
    // Leaves three records, two chain entries and a memory file that the opening below can compare
    // them with.
    storeThenCrashBeforeTheChainWrite(path, memory, 2);
    {
        ChainState state;
        QCOMPARE(readChainState(chainPathFor(path), state), ReadStatus::Ok);
        QCOMPARE(state.count, 2);
    }

    OpenDatabase db(path, memory);
    QVERIFY(db.attached);
    // One record is late, so the first and the last are the same. A zero in the first means that
    // none is, as a later test expects.
    QCOMPARE(db.database.lateFirst(), 3);
    QCOMPARE(db.database.lateLast(), 3);
    // The mark is a comment line just before the entry it concerns. The entry itself has the usual
    // form, so readers that skip lines beginning with "#" still find the numbers in order.
    QVERIFY(readBytes(chainPathFor(path)).contains("\n# late 3\n3 "));
    // Record 4 is chained in the ordinary way and gets no mark, so the report below names record 3
    // alone.
    db.store(1);

    const VerifyReport report = verifyDatabase(path, db.database.rememberedChain());
    // A verdict of its own: the records match, but record 3 lay without an entry for a while, and
    // the report must say so.
    QCOMPARE(report.verdict(), VerifyReport::Verdict::ChainedLate);
    QCOMPARE(report.problemLines(),
             QStringList{QStringLiteral(
                 "record 3: chained late; its chain entry was lost in a crash and written at the next start")});
    QCOMPARE(report.summary(), path + QStringLiteral(": all 4 records match the chain; 1 of them was chained late, "
                                                     "after a crash (the first is record 3)."));
    // Readers that know nothing of the mark read the entries as before.
    QCOMPARE(recomputeWithShellTools(dir.path()), QString());
}

void TestRecordChain::rightAfterTheCrashTheRecordWaitsForItsEntry_data()
{
    QTest::addColumn<QByteArray>("changedTo"); // record 3's serial since; empty: unchanged
    QTest::addColumn<QStringList>("problemLines");
    QTest::addColumn<bool>("waits"); // the verdict is "chained late", not "problems"
    QTest::newRow("as the crash left it")
        << QByteArray() << QStringList{QStringLiteral("record 3: waiting for its chain entry, lost in a crash; the "
                                                      "program writes it at its next start")}
        << true;
    // The replaced serial makes the line another one than the station remembers, so the crash no
    // longer explains the missing entry.
    QTest::newRow("changed since")
        << QByteArray("SN-9")
        << QStringList{QStringLiteral("record 3: not in the chain file; the chain file is shorter than the database")}
        << false;
}

void TestRecordChain::rightAfterTheCrashTheRecordWaitsForItsEntry()
{
    QFETCH(QByteArray, changedTo);
    QFETCH(QStringList, problemLines);
    QFETCH(bool, waits);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_log.csv"));
    const QString memory = dir.filePath(QStringLiteral("TOLM_Logger.chains"));
    storeThenCrashBeforeTheChainWrite(path, memory, 2);
    if (!changedTo.isEmpty()) {
        QByteArray bytes = readBytes(path);
        // The new serial is as long as the old one, and records 1 and 2 do not contain it, so
        // record 3 alone changes.
        bytes.replace("SN-3", changedTo);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // The memory file is read directly and the database is not opened as at a start, because that
    // would write the waiting entry and end the state this test looks at.
    const VerifyReport report = verifyDatabase(path, records::chain::ChainMemory(memory).recall(path));
    QCOMPARE(report.problemLines(), problemLines);
    // A record still waiting has the same verdict as one already chained late; the problem line
    // tells the two apart.
    QCOMPARE(report.verdict(), waits ? VerifyReport::Verdict::ChainedLate : VerifyReport::Verdict::Problems);
    if (waits)
        QCOMPARE(report.summary(), path + QStringLiteral(": all 2 chained records match the chain. Record 3 waits for "
                                                         "its chain entry after a crash."));
}

void TestRecordChain::aLineThatIsNotTheStationsOwnIsNotChainedLate()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_log.csv"));
    const QString memory = dir.filePath(QStringLiteral("TOLM_Logger.chains"));
    storeThenCrashBeforeTheChainWrite(path, memory, 2);
    QByteArray bytes = readBytes(path);
    // The change is made between the crash and the next start. Chaining the line now would give a
    // changed record a valid entry.
    bytes.replace("SN-3", "SN-9");
    QVERIFY(writeBytes(path, bytes));

    OpenDatabase db(path, memory);
    // The two entries that are there are good, so the chain is carried on, but record 3 is left
    // without an entry and the check reports it.
    QVERIFY(db.attached);
    QCOMPARE(db.database.lateFirst(), 0);
    QVERIFY(!readBytes(chainPathFor(path)).contains("# late"));
    QCOMPARE(verifyDatabase(path).verdict(), VerifyReport::Verdict::Problems);
}

void TestRecordChain::aChainThatIsNotTheOneWrittenIsNeverAdopted_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("found"); // entries found; -1 for a missing file
    QTest::addColumn<bool>("remembered");
    QTest::newRow("chain file deleted") << QStringLiteral("delete") << -1 << true;
    QTest::newRow("chain file cut after record 2") << QStringLiteral("cut") << 2 << true;
    QTest::newRow("record 2 changed and the chain made again")
        << QStringLiteral("rebuild") << 3 << true;
    QTest::newRow("chain file deleted where no chain was kept") << QStringLiteral("delete") << -1 << false;
}

void TestRecordChain::aChainThatIsNotTheOneWrittenIsNeverAdopted()
{
    QFETCH(QString, change);
    QFETCH(int, found);
    QFETCH(bool, remembered);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_log.csv"));
    const QString memory = dir.filePath(QStringLiteral("TOLM_Logger.chains"));
    {
        // Where nothing is to be remembered, the first run is given no memory file. The later
        // opening then names one that knows nothing of this database.
        OpenDatabase db(path, remembered ? memory : QString());
        db.store(3);
    }
    QByteArrayList lines = readBytes(path).split('\n');
    lines.removeLast();
    // Splitting at the line feed leaves a CR at the end of each line and an empty piece after the
    // last, which was removed above. The hashes are made over lines without the CR.
    for (QByteArray& line : lines)
        line.chop(1);
    if (change == QStringLiteral("delete")) {
        QVERIFY(QFile::remove(chainPathFor(path)));
    } else if (change == QStringLiteral("cut")) {
        QVERIFY(writeBytes(chainPathFor(path), chainText(lines.first(2))));
    } else {
        // The new chain agrees with the changed records from the first entry to the last, so the
        // two files show nothing wrong between them. Only what the station remembers of its own
        // chain can tell.
        lines[1].replace("SN-2", "SN-7");
        QVERIFY(writeBytes(path, databaseText(lines)));
        QVERIFY(writeBytes(chainPathFor(path), chainText(lines)));
    }
    // Empty when the chain file was deleted, so this alone cannot show that the file stays away;
    // the later check asks for its existence as well.
    const QByteArray chainBefore = readBytes(chainPathFor(path));

    OpenDatabase db(path, memory);
    if (!remembered) {
        // A database no chain was ever kept for here is adopted as before.
        QVERIFY(db.attached);
        QCOMPARE(db.database.chainState().adopted, 3);
        return;
    }
    QVERIFY(!db.attached);
    QCOMPARE(db.database.chainHealth(), records::ChainHealth::Lost);
    // The text gives both sides: the three entries the station remembers and what it found, with
    // -1 for no file at all.
    QCOMPARE(db.database.chainLostText(), records::chainLostText(path, chainPathFor(path), 3, found));
    QCOMPARE(db.database.chainStatusText(), records::chainLostStatusText(chainPathFor(path)));
    // The record still goes into the database. No chain file may be made or extended for it,
    // because a fresh chain would cover up the loss.
    db.store(1);
    QCOMPARE(QFile::exists(chainPathFor(path)), found >= 0);
    QCOMPARE(readBytes(chainPathFor(path)), chainBefore);

    const VerifyReport report = verifyDatabase(path, db.database.rememberedChain());
    QCOMPARE(report.verdict(), VerifyReport::Verdict::ChainLost);
    QVERIFY2(report.summary().startsWith(path + QStringLiteral(": The chain file ")), qPrintable(report.summary()));
}

void TestRecordChain::aNewChainSettlesALostOne()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_log.csv"));
    const QString memory = dir.filePath(QStringLiteral("TOLM_Logger.chains"));
    {
        OpenDatabase db(path, memory);
        db.store(2);
    }
    QVERIFY(QFile::remove(chainPathFor(path)));
    {
        OpenDatabase db(path, memory);
        // The loss is known from the memory file, as there is no chain file left to show it.
        QCOMPARE(db.database.chainHealth(), records::ChainHealth::Lost);
        // What an archive does: the records go, a new chain begins.
        QVERIFY(writeBytes(path, QByteArray()));
        db.lines.clear();
        // Starting a new chain is the deliberate step that ends the loss. It also has to be
        // remembered, or the next start would still look for the old chain.
        QVERIFY(db.database.restartChain().ok);
        db.store(1);
    }
    // A third start with the same memory file: it must expect the new chain and its one record.
    OpenDatabase db(path, memory);
    QVERIFY(db.attached);
    QCOMPARE(db.database.chainLostText(), QString());
    QVERIFY(verifyDatabase(path, db.database.rememberedChain()).ok());
}

void TestRecordChain::aLineBeginningWithRIsReported()
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("tolm_log.csv"));
    const QByteArrayList lines = tenRecords();
    QByteArrayList stored = lines;
    stored.insert(4, "Removed from the list, 15 Dec 2026, ");
    // An archive's header line stays where it belongs, at the top.
    QVERIFY(writeBytes(database, records::MakeFileHeader().toUtf8() + "\r\n" + databaseText(stored)));
    QVERIFY(writeBytes(chainPathFor(database), chainText(lines)));

    const VerifyReport report = verifyDatabase(database);
    // The line takes no record number, so records 5 to 10 still meet their own entries and it is
    // the only problem. It is named by its line in the file, since it has no place among the
    // records.
    QCOMPARE(report.verdict(), VerifyReport::Verdict::Problems);
    QCOMPARE(report.problemLines(),
             QStringList{QStringLiteral("line 6 of the file: begins with \"R\" but is no archive header; the record "
                                        "list does not show it and the chain does not cover it")});
    QCOMPARE(report.summary(), database + QStringLiteral(": 1 line begins with \"R\" but is no archive header; the "
                                                         "first is line 6."));
}

void TestRecordChain::eachRecordIsCountedOnceInTheSummary()
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("tolm_log.csv"));
    // The only record is the line for number 7, while the chain is made for the line of number 1,
    // so its hash is wrong whatever the chain value says.
    QVERIFY(writeBytes(database, databaseText({recordLine(7)})));
    // The one record changed, and its entry's chain value too.
    QByteArray chain = chainText({recordLine(1)});
    // The last byte is the line feed, so the one before it is the final hex digit of the entry's
    // chain value.
    const qsizetype lastDigit = chain.size() - 2;
    // Switching between 0 and 1 is sure to change the digit and keeps it a hex digit, so the entry
    // can still be read and is found wrong instead of unreadable.
    chain[lastDigit] = chain[lastDigit] == '0' ? '1' : '0';
    QVERIFY(writeBytes(chainPathFor(database), chain));

    const VerifyReport report = verifyDatabase(database);
    // Two findings about one record. The summary counts records, so it must say 1 of 1 and not 2
    // of 1.
    QCOMPARE(report.problems.size(), 2);
    QCOMPARE(report.summary(),
             database + QStringLiteral(": 1 of 1 records do not match the chain; the first concerns record 1."));
}

// A database of nothing but line feeds: millions of empty lines. The check
// reads it as it goes instead of holding every line, so memory grows by its
// reading pieces only, not by the lines.
void TestRecordChain::checkingAFileOfBareLineFeedsTakesLittleMemory()
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("tolm_log.csv"));
    // 4 << 20 is 4,194,304 empty lines. Held as one QByteArray of 24 bytes each, they would take
    // 96 MiB before any text, far above the limit below.
    constexpr qsizetype kSize = 4 << 20;
    QVERIFY(writeBytes(database, QByteArray(kSize, '\n')));
    QVERIFY(writeBytes(chainPathFor(database), chainText(tenRecords())));

    // The peak that getrusage gives does not go down again, so in the test's own process the large
    // chains of earlier tests could hide the growth. A child process gives a fresh measurement.
    const int code = test_environment::runInChild([&] {
        rusage before;
        ::getrusage(RUSAGE_SELF, &before);
        const VerifyReport report = verifyDatabase(database);
        rusage after;
        ::getrusage(RUSAGE_SELF, &after);
        // Each line feed ends one empty record, so the count shows that the file was read to its
        // end and not given up early. Exit code 1 stands for a wrong result and 2 for too much
        // memory.
        if (report.records != kSize || report.ok())
            return 1;
        // Linux gives ru_maxrss in kilobytes, hence the factor of 1024 in the comparison with 24
        // MiB.
        const long grownKb = after.ru_maxrss - before.ru_maxrss;
        std::fprintf(stderr, "peak memory grew by %ld kB\n", grownKb);
        return grownKb * 1024 < 24 * 1024 * 1024 ? 0 : 2;
    });
    QCOMPARE(code, 0);
}

QTEST_MAIN(TestRecordChain)
#include "tst_record_chain.moc"
