/*
 * Exercises RecordDatabase against real files in a temporary folder: storing, loading, locking,
 * and recovery from appends that fail before, during or after the write. Tests mostly compare the
 * file's bytes with lines built by storedLine, and the in-memory RecordLines with what a fresh
 * load returns. Failures come from swapped entries in the table that databaseFileCalls() returns,
 * from a second holder of the lock, or from permissions and a size limit met in a child process.
 * That table outlives a single test, so cleanup() puts the system calls back after each one.
 */
#include "records/database_file_calls.h"
#include "records/record_database.h"
#include "support/test_environment.h"
#include "support/test_files.h"

#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using records::databaseFileCalls;
using records::RecordDatabase;
using records::RecordField;
using records::RecordFields;
using records::RecordLines;

namespace {

using test_support::readFile;
using test_support::writeFile;

// Everything but the result is fixed, so two lines built from these fields can differ only in
// their number and result.
RecordFields runFields(const QString& result)
{
    RecordFields fields;
    fields[RecordField::Date] = QStringLiteral("15 Dec 2026");
    fields[RecordField::Time] = QStringLiteral("10:00:00");
    fields[RecordField::Machine] = QStringLiteral("Degausser");
    fields[RecordField::Company] = QStringLiteral("Acme Data");
    fields[RecordField::MediaType] = QStringLiteral("HDD");
    fields[RecordField::MediaSN] = QStringLiteral("WD-1234");
    // The é takes two bytes in UTF-8, so the stored line has more bytes than characters and a
    // mix-up of the two would show in the comparisons.
    fields[RecordField::MediaRemarks] = QStringLiteral("café");
    fields[RecordField::Result] = result;
    return fields;
}

// The expected text comes from records::makeRecordLine itself, so comparisons with it check
// numbers, order, encoding and line ends, but not how the fields are laid out within a line.
QByteArray storedLine(qsizetype number, const RecordFields& fields)
{
    return records::makeRecordLine(number, fields).toUtf8() + "\r\n";
}

// Returns -1 when stat fails, which keeps a missing file distinct from an empty one, whose size is
// 0.
qint64 fileSize(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_size : -1;
}

// Lets `budget` bytes through to the file, then fails every write; a
// negative budget lets everything through.
std::function<ssize_t(int, const void*, size_t)> writeWithin(qsizetype& budget)
{
    // The budget is captured by reference: a test can refill it later without installing the
    // function again, but the variable must live as long as the function may be called.
    return [&budget](int fd, const void* data, size_t count) -> ssize_t {
        if (budget == 0) {
            errno = EIO;
            return -1;
        }
        // A budget of 30 and a count of 80 give a short write of 30 bytes and leave 0, so the
        // caller's attempt at the remaining 50 gets EIO. Because the count is capped, the budget
        // stops exactly at 0 and cannot slip into the negative range that means unlimited.
        const size_t allowed = budget < 0 ? count : std::min(count, static_cast<size_t>(budget));
        const ssize_t written = ::write(fd, data, allowed);
        if (written > 0 && budget > 0)
            budget -= written;
        return written;
    };
}

// Args are the parameter types of the call being replaced and must be spelled out, since nothing
// in the argument list lets them be deduced: failingWith<int, off_t> fits truncate,
// failingWith<int> fits sync.
template <typename... Args>
std::function<int(Args...)> failingWith(int error)
{
    // errno is set on each call rather than when the function is made, so calls in between cannot
    // overwrite the error that the caller reads.
    return [error](Args...) {
        errno = error;
        return -1;
    };
}

} // namespace

// The private slots are run by Qt Test; a slot ending in _data supplies the rows for the slot of
// the same name, which then runs once per row.
class TestRecordDatabase : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row. It only chooses a new path and creates nothing, so
    // a test starts with a missing file and inherits neither content nor locks from an earlier
    // one.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("tolm_log_%1.csv").arg(++m_fileNumber));
    }

    // Qt Test calls this even when a check has ended the test early, so a failing lock, write,
    // truncate or sync cannot leak into the next test.
    void cleanup() { databaseFileCalls() = records::DatabaseFileCalls::system(); }

    // Record numbers start at 1 while RecordLines is indexed from 0, so record 1 is line(0).
    void storedRecordsAreNumberedByPosition()
    {
        RecordDatabase database(m_path);
        QVERIFY(database.createEmpty().ok);
        RecordLines lines;
        QVERIFY(database.load(lines).ok);

        const records::StoreResult first = database.storeRecord(lines, runFields(QStringLiteral("Degaussed")));
        const records::StoreResult second = database.storeRecord(lines, runFields(QStringLiteral("FAILED")));
        QVERIFY(first.ok && second.ok);
        QCOMPARE(first.recordNumber, 1);
        QCOMPARE(second.recordNumber, 2);
        QVERIFY(lines.line(0).startsWith(QStringLiteral("1, ")));
        QCOMPARE(readFile(m_path), storedLine(1, runFields(QStringLiteral("Degaussed")))
                                       + storedLine(2, runFields(QStringLiteral("FAILED"))));
    }

    // Creating is a success when the file is already there, and its content must survive. Only a
    // path that cannot be created, here one in a missing folder, reports a system error.
    void createEmptyLeavesAnExistingFile()
    {
        QVERIFY(writeFile(m_path, "1, kept, \r\n"));
        RecordDatabase database(m_path);
        QVERIFY(database.createEmpty().ok);
        QCOMPARE(readFile(m_path), QByteArray("1, kept, \r\n"));

        RecordDatabase nowhere(m_dir.filePath(QStringLiteral("no/such/folder.csv")));
        const records::FileResult result = nowhere.createEmpty();
        QVERIFY(!result.ok);
        QVERIFY(!result.systemError.isEmpty());
        QVERIFY(!nowhere.exists());
    }

    // The path from init() has no file behind it, so load fails; the line already in memory must
    // still be there afterwards.
    void loadFailureLeavesLinesAlone()
    {
        RecordLines lines;
        lines.append(QStringLiteral("1, earlier, "));
        QVERIFY(!RecordDatabase(m_path).load(lines).ok);
        QCOMPARE(lines.count(), 1);
    }

    // A crash can tear the last line; loading keeps it as a line and the next
    // record starts a line of its own, leaving earlier records untouched.
    void appendAfterTornLastLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("keptLines");
        const QByteArray whole = storedLine(1, runFields(QStringLiteral("Degaussed")))
            + storedLine(2, runFields(QStringLiteral("Crushed")));
        const QByteArray third = storedLine(3, runFields(QStringLiteral("Degaussed")));
        // Here the only line has no line break, yet it counts as one kept line, so the next record
        // gets number 2.
        QTest::newRow("no final line break") << QByteArray("1, hand written") << 1;
        QTest::newRow("killed in the middle of a line") << whole + third.left(third.size() / 2) << 3;
        // chopped(1) removes just the LF, so the file ends in CR. That remainder still belongs to
        // the third line and must not count as a fourth.
        QTest::newRow("killed between CR and LF") << whole + third.chopped(1) << 3;
        // The byte 0xE9 alone is not valid UTF-8. The row shows that an append leaves such bytes
        // as they are instead of writing the line again in another encoding.
        QTest::newRow("Windows-1252 line without break") << QByteArray("1, caf\xe9") << 1;
    }

    void appendAfterTornLastLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, keptLines);
        QVERIFY(writeFile(m_path, file));
        RecordDatabase database(m_path);
        RecordLines lines;
        QVERIFY(database.load(lines).ok);
        QCOMPARE(lines.count(), keptLines);

        const RecordFields fields = runFields(QStringLiteral("Degaussed"));
        const records::StoreResult stored = database.storeRecord(lines, fields);
        QVERIFY(stored.ok);
        QCOMPARE(stored.recordNumber, keptLines + 1);

        const QByteArray after = readFile(m_path);
        QVERIFY(after.startsWith(file));
        // Together with the check before it, this proves that the old bytes are intact and that a
        // line break separates them from the new record. For a file ending in CR, both checks hold
        // whether a lone LF or a full CR LF was added.
        QVERIFY(after.endsWith("\r\n" + storedLine(keptLines + 1, fields)));
        RecordLines reloaded;
        QVERIFY(database.load(reloaded).ok);
        QCOMPARE(reloaded.count(), keptLines + 1);
        // What is held in memory after the store must equal what a later start would read,
        // including the torn line.
        for (qsizetype i = 0; i < reloaded.count(); ++i)
            QCOMPARE(reloaded.line(i), lines.line(i));
    }

    // A missing file and an unlocked one both count as free, whereas a directory counts as in use.
    void fileInUse()
    {
        QVERIFY(!records::FileInUse(m_path));
        QVERIFY(writeFile(m_path, "1, a, \r\n"));
        QVERIFY(!records::FileInUse(m_path));
        QVERIFY(records::FileInUse(m_dir.path()));
    }

    // Another holder of the lock has its own open file description, as
    // another process would; it took the file before this program did.
    void lockedFileKeepsTheRecord()
    {
        QVERIFY(writeFile(m_path, storedLine(1, runFields(QStringLiteral("Degaussed")))));
        RecordDatabase database(m_path);
        RecordLines lines;
        QVERIFY(database.load(lines).ok);
        const QByteArray before = readFile(m_path);

        // flock locks belong to the open file description, so this separate open conflicts with
        // the database even within one process. Taking the lock after load() also shows that
        // loading alone does not hold the file.
        const int holder = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(holder >= 0);
        QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);
        QVERIFY(records::FileInUse(m_path));
        const records::StoreResult failed = database.storeRecord(lines, runFields(QStringLiteral("Crushed")));
        QVERIFY(!failed.ok);
        QVERIFY(!failed.systemError.isEmpty());
        // The refused record already has its number and its line in memory; only its text is
        // waiting. That is why lines holds 2 while the file still holds 1.
        QCOMPARE(failed.recordNumber, 2);
        QCOMPARE(failed.pendingCount, 1);
        QCOMPARE(lines.count(), 2);
        QCOMPARE(readFile(m_path), before);
        QCOMPARE(database.writeErrorText(),
                 QStringLiteral("Error Writing to CSV file.\r\n\r\nThe CSV File name is: \r\n") + m_path
                     + QStringLiteral("\r\n\r\nThe CSV file may be missing,\r\nor is \"write protected\", or is in "
                                      "use by\r\nanother application."));
        // Retrying while the lock is still held must fail without losing the waiting record, which
        // the later retry writes.
        QVERIFY(!database.writePending().ok);
        ::close(holder);

        // This check has to come before writePending(), because a database keeps the file locked
        // after a successful write and the file would then be in use again.
        QVERIFY(!records::FileInUse(m_path));
        QVERIFY(database.writePending().ok);
        QCOMPARE(database.pendingCount(), 0);
        QCOMPARE(readFile(m_path), before + storedLine(2, runFields(QStringLiteral("Crushed"))));
    }

    // Only a lock held elsewhere makes the file busy; a file system that
    // cannot lock at all (some network shares) is used without the lock.
    void lockFailures_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("inUse");
        QTest::newRow("no locks on this file system") << ENOLCK << false;
        QTest::newRow("locking not supported") << EOPNOTSUPP << false;
        QTest::newRow("lock held by another process") << EWOULDBLOCK << true;
    }

    // The lock call is replaced only after load(), so the error meets FileInUse and the store.
    // With EWOULDBLOCK the file keeps its 1 line and 1 record waits; with the other two errors it
    // grows to 2 lines and none wait.
    void lockFailures()
    {
        QFETCH(int, error);
        QFETCH(bool, inUse);
        const RecordFields fields = runFields(QStringLiteral("Degaussed"));
        QVERIFY(writeFile(m_path, storedLine(1, fields)));
        RecordDatabase database(m_path);
        RecordLines lines;
        QVERIFY(database.load(lines).ok);
        databaseFileCalls().lock = failingWith<int, int>(error);

        QCOMPARE(records::FileInUse(m_path), inUse);
        const records::StoreResult stored = database.storeRecord(lines, fields);
        QCOMPARE(stored.ok, !inUse);
        QCOMPARE(stored.pendingCount, inUse ? 1 : 0);
        QCOMPARE(readFile(m_path), inUse ? storedLine(1, fields) : storedLine(1, fields) + storedLine(2, fields));
    }

    // An append that fails part way and cannot be taken back leaves some of
    // its text in the file. The next append must finish that text rather
    // than write its records a second time, so that the file holds every
    // record once, whole, and as many lines as RecordLines.
    void failedRollbackWritesNoRecordTwice_data()
    {
        QTest::addColumn<int>("waiting");         // records kept from a failure that wrote nothing
        QTest::addColumn<bool>("syncFails");      // else the write stops after `cut` bytes
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("failures");        // failed appends in a row
        QTest::addColumn<bool>("truncateFailsOn"); // also during the append that succeeds

        // Record 2 serves as the measure for the cut points. The records in these rows have
        // one-digit numbers and the same fields, so their lines are equally long.
        const qsizetype lineSize = storedLine(2, runFields(QStringLiteral("Degaussed"))).size();
        // The int casts in the rows are needed, because braces do not allow narrowing from
        // qsizetype. Where syncFails is true, cut is not used and stays 0.
        const struct {
            const char* name;
            int waiting;
            bool syncFails;
            int cut;
            int failures;
        } cases[] = {
            {"write stops inside the record", 0, false, int(lineSize / 2), 1},
            {"write stops between CR and LF", 0, false, int(lineSize - 1), 1},
            {"write stops inside the second record", 1, false, int(lineSize + 10), 1},
            {"write stops twice", 0, false, 30, 2},
            {"sync fails", 0, true, 0, 1},
            {"sync fails with a record waiting", 1, true, 0, 1},
            {"sync fails twice", 0, true, 0, 2},
        };
        // Each case runs twice: once with truncation restored for the final append, so the
        // leftover could still be removed, and once with it still failing, so the leftover can
        // only be completed.
        for (const auto& c : cases) {
            for (const bool truncateFailsOn : {false, true}) {
                QTest::addRow("%s, %s", c.name, truncateFailsOn ? "file takes appends only" : "truncate works again")
                    << c.waiting << c.syncFails << c.cut << c.failures << truncateFailsOn;
            }
        }
    }

    void failedRollbackWritesNoRecordTwice()
    {
        QFETCH(int, waiting);
        QFETCH(bool, syncFails);
        QFETCH(int, cut);
        QFETCH(int, failures);
        QFETCH(bool, truncateFailsOn);

        const RecordFields fields = runFields(QStringLiteral("Degaussed"));
        RecordDatabase database(m_path);
        QVERIFY(database.createEmpty().ok);
        RecordLines lines;
        QVERIFY(database.storeRecord(lines, fields).ok);
        QByteArray expected = storedLine(1, fields);
        // The text the failed appends set out to write, and how much of it
        // is in the file.
        QByteArray intended;
        // Counts bytes of intended, not of the whole file; record 1 was stored before the failures
        // began and is in expected.
        qsizetype onFile = 0;

        // With a budget of 0 the write fails before any byte reaches the file. These records wait
        // in memory only and there is nothing to take back, so truncate can still be the real call
        // in this loop.
        qsizetype budget = 0;
        databaseFileCalls().write = writeWithin(budget);
        for (int i = 0; i < waiting; ++i) {
            QVERIFY(!database.storeRecord(lines, fields).ok);
            intended += storedLine(lines.count(), fields);
        }
        // From here on a partial append cannot be undone, which leaves its text in the file.
        databaseFileCalls().truncate = failingWith<int, off_t>(EIO);
        if (syncFails)
            databaseFileCalls().sync = failingWith<int>(EIO);
        for (int i = 0; i < failures; ++i) {
            // A budget of -1 lets the whole text through, so that only the sync fails; otherwise
            // each failed append gets a fresh allowance of cut bytes.
            budget = syncFails ? -1 : cut;
            const records::StoreResult failed = database.storeRecord(lines, fields);
            QVERIFY(!failed.ok);
            // A record counts as waiting even when its bytes are all in the file, as long as the
            // sync failed. With 1 waiting beforehand, the first failed sync reports 2.
            QCOMPARE(failed.pendingCount, waiting + i + 1);
            intended += storedLine(lines.count(), fields);
            // A failed append goes on where the last one stopped. With a cut of 30 and two
            // failures, the file holds 30 and then 60 bytes of the intended text, rather than the
            // first 30 twice.
            onFile = syncFails ? intended.size() : std::min(onFile + cut, intended.size());
            QCOMPARE(readFile(m_path), expected + intended.left(onFile));
        }

        databaseFileCalls() = records::DatabaseFileCalls::system();
        if (truncateFailsOn)
            databaseFileCalls().truncate = failingWith<int, off_t>(EIO);
        const records::StoreResult stored = database.storeRecord(lines, fields);
        QVERIFY(stored.ok);
        QCOMPARE(stored.pendingCount, 0);
        expected += intended + storedLine(lines.count(), fields);
        QCOMPARE(readFile(m_path), expected);

        RecordLines reloaded;
        QVERIFY(database.load(reloaded).ok);
        QCOMPARE(reloaded.count(), lines.count());
        for (qsizetype i = 0; i < reloaded.count(); ++i)
            QCOMPARE(reloaded.line(i), lines.line(i));
    }

    // Text another program added after the torn append is left alone: the
    // torn line stays a line of its own, and only the records not yet whole
    // in the file are written again.
    void tornAppendFollowedByOtherText_data()
    {
        QTest::addColumn<QByteArray>("otherText");
        QTest::newRow("a whole line") << QByteArray("x, written by hand, \r\n");
        QTest::newRow("no final line break") << QByteArray("x, written by hand");
    }

    void tornAppendFollowedByOtherText()
    {
        QFETCH(QByteArray, otherText);
        const RecordFields fields = runFields(QStringLiteral("Crushed"));
        RecordDatabase database(m_path);
        QVERIFY(database.createEmpty().ok);
        RecordLines lines;
        QVERIFY(database.storeRecord(lines, fields).ok);

        qsizetype budget = 0;
        databaseFileCalls().write = writeWithin(budget);
        // Nothing of record 2 is written, so it waits and goes ahead of record 3 in the next
        // append.
        QVERIFY(!database.storeRecord(lines, fields).ok);
        databaseFileCalls().truncate = failingWith<int, off_t>(EIO);
        // Enough for all of record 2 and the first 10 bytes of record 3. With truncate failing,
        // this leaves one waiting record whole in the file and the other torn.
        budget = storedLine(2, fields).size() + 10;
        QVERIFY(!database.storeRecord(lines, fields).ok);
        databaseFileCalls() = records::DatabaseFileCalls::system();
        const QByteArray torn = storedLine(1, fields) + storedLine(2, fields) + storedLine(3, fields).left(10);
        QCOMPARE(readFile(m_path), torn);

        QVERIFY(writeFile(m_path, torn + otherText));
        const records::StoreResult stored = database.storeRecord(lines, fields);
        QVERIFY(stored.ok);
        QCOMPARE(stored.recordNumber, 4);
        QCOMPARE(stored.pendingCount, 0);
        // Text without a final line break needs one before the records; otherwise record 3 would
        // run on from it.
        const QByteArray lineBreak = otherText.endsWith('\n') ? QByteArray() : QByteArray("\r\n");
        // Record 2 is already whole and is not repeated. Record 3 is written again in full, since
        // its first 10 bytes can no longer be completed with other text behind them, and record 4
        // follows.
        QCOMPARE(readFile(m_path),
                 torn + otherText + lineBreak + storedLine(3, fields) + storedLine(4, fields));
    }

    // The file is never created by a store; once it is back, the kept
    // records go in ahead of the new one.
    void missingFileKeepsRecordsUntilItIsBack()
    {
        RecordDatabase database(m_path);
        RecordLines lines;
        const RecordFields fields = runFields(QStringLiteral("Degaussed"));
        // Storing works without a load() beforehand: the record gets number 1 from the empty lines
        // and waits, because the file is missing.
        QVERIFY(!database.storeRecord(lines, fields).ok);
        const records::StoreResult second = database.storeRecord(lines, fields);
        QVERIFY(!second.ok);
        QCOMPARE(second.pendingCount, 2);
        QVERIFY(!database.exists());

        QVERIFY(database.createEmpty().ok);
        const records::StoreResult third = database.storeRecord(lines, fields);
        QVERIFY(third.ok);
        QCOMPARE(third.recordNumber, 3);
        QCOMPARE(third.pendingCount, 0);
        QCOMPARE(readFile(m_path), storedLine(1, fields) + storedLine(2, fields) + storedLine(3, fields));
    }

    void readOnlyFileIsInUseAndRefusesRecords()
    {
        const RecordFields fields = runFields(QStringLiteral("Degaussed"));
        QVERIFY(writeFile(m_path, storedLine(1, fields)));
        QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // The check runs in a child that, when run as root, gives up the
        // privilege to ignore file permissions.
        QVERIFY(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755) == 0);
        const QString path = m_path;
        // The child reports through its exit code, with a different number for each step that can
        // fail, because QVERIFY returns without a value and so does not fit a function returning
        // int.
        const int code = test_environment::runInChild([path, fields] {
            if (!test_environment::dropRootRights())
                return 10;
            if (!records::FileInUse(path))
                return 1;
            RecordDatabase database(path);
            RecordLines lines;
            if (!database.load(lines).ok)
                return 2;
            const records::StoreResult result = database.storeRecord(lines, fields);
            if (result.ok)
                return 3;
            return lines.count() == 2 && result.recordNumber == 2 && result.pendingCount == 1 ? 0 : 4;
        });
        QCOMPARE(code, 0);
        QCOMPARE(readFile(m_path), storedLine(1, fields));
    }

    // A full disk is a file size limit here: the write stops part way, the
    // part is taken back, and the record goes in with the next one once
    // there is room again.
    void fullDiskKeepsTheRecord()
    {
        const QString path = m_path;
        const RecordFields fields = runFields(QStringLiteral("Degaussed"));
        const int code = test_environment::runInChild([path, fields] {
            // Exceeding the file size limit raises SIGXFSZ, which ends the process by default.
            // With the signal ignored, write fails with EFBIG instead and the database gets to
            // handle it.
            std::signal(SIGXFSZ, SIG_IGN);
            RecordDatabase database(path);
            RecordLines lines;
            if (!database.createEmpty().ok || !database.storeRecord(lines, fields).ok)
                return 1;
            const qint64 size = fileSize(path);
            rlimit normal;
            ::getrlimit(RLIMIT_FSIZE, &normal);
            rlimit full = normal;
            // Only the soft limit is lowered, so an unprivileged process can raise it again later.
            // The extra 20 bytes let the write of record 2 begin but not finish.
            full.rlim_cur = static_cast<rlim_t>(size + 20);
            if (::setrlimit(RLIMIT_FSIZE, &full) != 0)
                return 2;
            const records::StoreResult failed = database.storeRecord(lines, fields);
            if (failed.ok)
                return 3;
            // The size must be back to that of record 1 alone, so the 20 bytes that fitted have
            // been cut off again.
            if (fileSize(path) != size)
                return 4;
            if (lines.count() != 2 || failed.pendingCount != 1)
                return 5;
            if (::setrlimit(RLIMIT_FSIZE, &normal) != 0)
                return 6;
            // Record 2 is still waiting and goes in first, so this store reports number 3 and
            // leaves nothing waiting.
            const records::StoreResult next = database.storeRecord(lines, fields);
            return next.ok && next.recordNumber == 3 && next.pendingCount == 0 ? 0 : 7;
        });
        QCOMPARE(code, 0);
        QCOMPARE(readFile(m_path), storedLine(1, fields) + storedLine(2, fields) + storedLine(3, fields));
    }

    // Two programs on one file, as two stations on a shared database: the
    // one that holds the file stores, the other keeps its record waiting
    // instead of giving it a number the file has already.
    void aSecondProgramOnTheFileGetsNoNumberOfItsOwn()
    {
        const RecordFields fields = runFields(QStringLiteral("Degaussed"));
        RecordDatabase first(m_path);
        QVERIFY(first.createEmpty().ok);
        RecordLines firstLines;
        QVERIFY(first.load(firstLines).ok);
        RecordDatabase second(m_path);
        RecordLines secondLines;
        // Both programs load while the file is empty, so each would call its first record number
        // 1. The lock that the first keeps after its store prevents the duplicate.
        QVERIFY(second.load(secondLines).ok);

        QVERIFY(first.storeRecord(firstLines, fields).ok);
        QVERIFY(records::FileInUse(m_path));
        QVERIFY(!second.storeRecord(secondLines, fields).ok);
        QVERIFY(first.storeRecord(firstLines, fields).ok);
        QCOMPARE(readFile(m_path), storedLine(1, fields) + storedLine(2, fields));
    }

    // The file stays held across its replacement by an empty one, and is
    // let go only when asked.
    void theFileStaysHeldUntilReleased()
    {
        RecordDatabase database(m_path);
        QVERIFY(database.createEmpty().ok);
        QVERIFY(database.hold().ok);
        QVERIFY(records::FileInUse(m_path));
        RecordDatabase other(m_path);
        // The result carries inUse apart from ok, so a caller can tell a lock held elsewhere from
        // other failures.
        const RecordDatabase::HoldResult refused = other.hold();
        QVERIFY(!refused.ok);
        QVERIFY(refused.inUse);

        // flock is advisory, so a plain write by code that does not ask for the lock still goes
        // through; it gives startEmpty() some content to clear.
        QVERIFY(writeFile(m_path, "x\r\n"));
        QVERIFY(database.startEmpty().ok);
        QCOMPARE(readFile(m_path), QByteArray());
        QVERIFY(records::FileInUse(m_path));
        QVERIFY(!other.startEmpty().ok);

        database.release();
        QVERIFY(!records::FileInUse(m_path));
        QVERIFY(other.hold().ok);
    }

    // Where the file system cannot lock, each program reads what the others
    // appended since its own last write and numbers on from there.
    void withoutLocksEachAppendNumbersOnFromTheFile()
    {
        // ENOLCK makes locking unavailable to both databases, so neither can keep the other out
        // and only reading the file again avoids duplicate numbers.
        databaseFileCalls().lock = failingWith<int, int>(ENOLCK);
        const RecordFields fields = runFields(QStringLiteral("Crushed"));
        RecordDatabase first(m_path);
        QVERIFY(first.createEmpty().ok);
        RecordLines firstLines;
        QVERIFY(first.load(firstLines).ok);
        RecordDatabase second(m_path);
        RecordLines secondLines;
        QVERIFY(second.load(secondLines).ok);

        QCOMPARE(first.storeRecord(firstLines, fields).recordNumber, 1);
        // The second database loaded an empty file, yet it must find record 1 there and continue
        // with 2.
        QCOMPARE(second.storeRecord(secondLines, fields).recordNumber, 2);
        QCOMPARE(first.storeRecord(firstLines, fields).recordNumber, 3);
        QCOMPARE(readFile(m_path), storedLine(1, fields) + storedLine(2, fields) + storedLine(3, fields));
        QCOMPARE(firstLines.count(), 3);
        // Lines written by others are picked up only during a store. The first sees record 2 while
        // storing record 3; the second has not stored since and does not know of record 3.
        QCOMPARE(secondLines.count(), 2);
    }

    // The database is opened without following a symbolic link: a link put
    // in its place does not take the records elsewhere.
    void aLinkInPlaceOfTheDatabaseIsNotFollowed()
    {
        const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere.csv"));
        QVERIFY(writeFile(elsewhere, storedLine(1, runFields(QStringLiteral("Degaussed")))));
        QVERIFY(QFile::link(elsewhere, m_path));
        RecordDatabase database(m_path);
        RecordLines lines;
        lines.append(QStringLiteral("1, x, "));
        QVERIFY(!database.storeRecord(lines, runFields(QStringLiteral("Crushed"))).ok);
        QCOMPARE(readFile(elsewhere), storedLine(1, runFields(QStringLiteral("Degaussed"))));
        // A link at the path is reported as in use, although its target is an ordinary file that
        // nobody has locked.
        QVERIFY(records::FileInUse(m_path));
    }

    // A file that cannot be written is told apart from one in use.
    void readOnlyIsNotInUse()
    {
        const QString path = m_path;
        QVERIFY(writeFile(path, storedLine(1, runFields(QStringLiteral("Degaussed")))));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // QTemporaryDir creates its folder for the owner alone. Without search permission for
        // others, a child that has given up root could not reach the file, and the check would not
        // see a read-only file.
        QVERIFY(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755) == 0);
        const int code = test_environment::runInChild([path] {
            if (!test_environment::dropRootRights())
                return 10;
            // CheckDatabaseAccess is the finer check: FileInUse just answers true for a read-only
            // file, as readOnlyFileIsInUseAndRefusesRecords shows.
            return records::CheckDatabaseAccess(path) == records::DatabaseAccess::ReadOnly ? 0 : 1;
        });
        QCOMPARE(code, 0);
        QCOMPARE(records::CheckDatabaseAccess(m_dir.filePath(QStringLiteral("none.csv"))),
                 records::DatabaseAccess::Missing);
    }

private:
    // One folder serves the whole run and is removed with the test object, so tests are kept apart
    // by file name alone.
    QTemporaryDir m_dir;
    QString m_path;
    // Raised by init() before use, so the first file is tolm_log_1.csv and no two data rows share
    // a path.
    int m_fileNumber = 0;
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRecordDatabase)
#include "tst_record_database.moc"
