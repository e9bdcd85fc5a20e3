/*
 * Tests copying a record database into an archive file, archiving it (copy, then removal of the
 * database), telling whether two paths name one file, and creating empty files. The tests write
 * raw bytes to a database file in a temporary folder, call the records functions on it and compare
 * the resulting files byte for byte with lines built by the same makeRecordLine the library
 * offers. Failures are provoked for real, with a held lock, a file size limit, a read-only folder
 * or a folder in place of the database. The folder is shared by all tests, so init() clears the
 * usual names and tests that make other folders clean up after themselves.
 */
#include "records/database_archive.h"

#include "records/record_fields.h"
#include "support/test_environment.h"
#include "support/test_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using records::ArchiveOutcome;
using records::RecordDatabase;
using records::RecordField;
using records::RecordFields;
using records::RecordLines;

namespace {

using test_support::readFile;
using test_support::writeFile;

// The line expected in front of the database's bytes in each archive; the expected contents below
// are built as Header plus lines.
const QByteArray Header = records::MakeFileHeader().toLatin1() + "\r\n";

// The rule written out byte by byte: every LF gets a CR before it unless it
// has one, and a last line without its LF gets one.
QByteArray withCrLf(const QByteArray& bytes)
{
    // Works on the whole input at once, so it has no piece boundaries and can serve as the
    // reference for copies made in pieces. For example "a\nb" becomes "a\r\nb\r\n".
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            out += '\r';
        out += bytes[i];
    }
    // A last line torn after its CR gets only the LF, so "b\r" becomes "b\r\n" and not "b\r\r\n".
    // Empty input stays empty instead of gaining a blank line.
    if (!out.isEmpty() && !out.endsWith('\n'))
        out += out.endsWith('\r') ? "\n" : "\r\n";
    return out;
}

// Only the serial number depends on n, so the record a test stores with runFields(n) matches
// storedLine(n) exactly when the database also numbers it n.
RecordFields runFields(int n)
{
    RecordFields fields;
    fields[RecordField::Date] = QStringLiteral("15 Dec 2026");
    fields[RecordField::MediaSN] = QStringLiteral("WD-%1").arg(n);
    fields[RecordField::Result] = QStringLiteral("Degaussed");
    return fields;
}

QByteArray storedLine(int n)
{
    // The bytes a record is expected to have on disk: UTF-8 text ended by CR LF.
    return records::makeRecordLine(n, runFields(n)).toUtf8() + "\r\n";
}

// Files the copy leaves behind by mistake.
QStringList temporaries(const QString& folder)
{
    // The names start with a dot, so without QDir::Hidden the list would be empty even when such
    // files were left behind.
    return QDir(folder).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden);
}

// Holds the lock every append takes, as another program holding the file
// would.
class FileHolder {
public:
    // An flock belongs to the open file description, so this descriptor conflicts with one the
    // database opens on the same file, even within one process. O_RDWR without O_CREAT means a
    // missing file is not created; m_fd is then -1 and nothing is held.
    explicit FileHolder(const QString& path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR))
    {
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX | LOCK_NB);
    }
    ~FileHolder() { release(); }
    void release()
    {
        // Closing the descriptor drops the lock. Setting m_fd to -1 lets a test release early and
        // the destructor call this again without closing a descriptor number that may since have
        // been reused.
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

} // namespace

// QtTest runs the private slots as tests and takes the rows of a test from the slot of the same
// name ending in _data. That slot runs before init(), so the _data slots build their paths from
// m_dir and not from m_database or m_archive.
class TestDatabaseArchive : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, because m_dir lives as long as the test object and
    // would otherwise carry one row's files into the next.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_database = m_dir.filePath(QStringLiteral("tolm_log.csv"));
        m_archive = m_dir.filePath(QStringLiteral("archive.csv"));
        QFile::remove(m_database);
        QFile::remove(m_archive);
        QFile::remove(m_archive + QStringLiteral(".sha256"));
    }

    void copyIsHeaderThenEveryLineEndedByCrLf_data()
    {
        QTest::addColumn<QByteArray>("database");
        QTest::addColumn<QByteArray>("archived");
        const QByteArray a = storedLine(1);
        const QByteArray b = storedLine(2);
        const QByteArray c = storedLine(3);
        QTest::newRow("three records") << a + b + c << a + b + c;
        QTest::newRow("empty file") << QByteArray() << QByteArray();
        QTest::newRow("lines ended by LF alone") << QByteArray("1, a, \n2, b, \n") << QByteArray("1, a, \r\n2, b, \r\n");
        QTest::newRow("last line without line break") << a + "2, b, " << a + "2, b, \r\n";
        QTest::newRow("last line torn after its CR") << a + "2, b, \r" << a + "2, b, \r\n";
        // The byte e9 followed by a comma is not valid UTF-8, so a copy that decoded and
        // re-encoded the text would change it. A CR inside a line is not a line break and stays
        // alone.
        QTest::newRow("empty lines, stray CR, Windows-1252 bytes kept")
            << QByteArray("\n1, caf\xe9, \r\n\r\n2, x\ry, \n") << QByteArray("\r\n1, caf\xe9, \r\n\r\n2, x\ry, \r\n");
        // The database's own first line is treated like any other, so this archive begins with two
        // header lines: the one the copy writes and the one already there.
        QTest::newRow("header line of an older archive kept") << Header + a << Header + a;

        // Line breaks on both sides of the copy's piece boundaries.
        QByteArray large;
        int n = 0;
        // Real lines fill almost 1 MiB, then the resize cuts or pads to exactly 1048575 bytes, one
        // short of the boundary.
        while (large.size() < (1 << 20) - 40)
            large += storedLine(++n);
        large.resize((1 << 20) - 1, 'x');
        // The CR lands at offset 1048575, the last byte of the first MiB, and its LF at 1048576. A
        // copy that forgot the previous piece's last byte would add a second CR here.
        QByteArray crLfAcross = large + "\r\n" + b;
        QTest::newRow("CR LF across pieces") << crLfAcross << crLfAcross;
        // Here the x takes offset 1048575 and the bare LF comes first in the next MiB, so this one
        // does need a CR.
        QByteArray lfStartsPiece = large + "x\n" + b;
        QTest::newRow("LF alone starting a piece") << lfStartsPiece << withCrLf(lfStartsPiece);
        // The 3145728 bare LFs each gain a CR, so that stretch doubles in size on output; the
        // unfinished "end" then gets its CR LF.
        QByteArray many = lfStartsPiece + QByteArray(3 << 20, '\n') + "end";
        QTest::newRow("pieces of LFs alone") << many << withCrLf(many);
    }

    void copyIsHeaderThenEveryLineEndedByCrLf()
    {
        QFETCH(QByteArray, database);
        QFETCH(QByteArray, archived);
        QVERIFY(writeFile(m_database, database));

        const records::ArchiveCopyResult copy = records::writeArchiveCopy(m_database, {}, m_archive);
        QVERIFY2(copy.ok, qPrintable(copy.systemError));
        const QByteArray written = readFile(m_archive);
        // Comparing sizes first reports two plain numbers on a mismatch. The contents can run to
        // several megabytes, so they are only checked for equality and not printed.
        QCOMPARE(written.size(), Header.size() + archived.size());
        QVERIFY(written == Header + archived);
        // The digest covers the file as written, header and added line breaks included, not the
        // database's bytes.
        QCOMPARE(copy.sha256, QCryptographicHash::hash(written, QCryptographicHash::Sha256));
        // The database is only read.
        QVERIFY(readFile(m_database) == database);
        QVERIFY(temporaries(m_dir.path()).isEmpty());
    }

    // sha256sum checks the copy from its folder, whatever the name.
    void checksumFileChecksWithSha256sum_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("archive.csv");
        QTest::newRow("blanks") << QStringLiteral("Archive 15 Dec 2026.csv");
        // For a name with a backslash, sha256sum's format doubles the backslash and puts another
        // at the start of the line.
        QTest::newRow("backslash") << QStringLiteral("back\\slash.csv");
        QTest::newRow("not ASCII") << QStringLiteral("archivé.txt");
    }

    void checksumFileChecksWithSha256sum()
    {
        QFETCH(QString, name);
        const QString folder = m_dir.filePath(QStringLiteral("archives"));
        QVERIFY(QDir().mkpath(folder));
        const QString archive = folder + u'/' + name;
        QVERIFY(writeFile(m_database, storedLine(1) + storedLine(2)));

        const records::ArchiveCopyResult copy = records::writeArchiveCopy(m_database, {}, archive);
        QVERIFY(copy.ok);
        const QByteArray line = readFile(archive + QStringLiteral(".sha256"));
        QVERIFY(line.endsWith('\n'));
        QCOMPARE(line.count('\n'), 1);
        // Uses contains and not startsWith because of that leading backslash; the two blanks after
        // the digest are part of the format.
        QVERIFY(line.contains(copy.sha256.toHex() + "  "));

        QProcess check;
        // The checksum file is looked up, and the name inside it resolved, relative to this
        // folder.
        check.setWorkingDirectory(folder);
        check.start(QStringLiteral("sha256sum"), {QStringLiteral("-c"), name + QStringLiteral(".sha256")});
        QVERIFY(check.waitForFinished(30000));
        QVERIFY2(check.exitCode() == 0, check.readAllStandardError().constData());
        QVERIFY(check.readAllStandardOutput().endsWith(": OK\n"));

        // A changed copy fails the check.
        QFile tampered(archive);
        QVERIFY(tampered.open(QIODevice::Append));
        tampered.write("3, forged, \r\n");
        // Closing flushes the added line to disk before sha256sum reads the file again; a mismatch
        // makes it exit with 1.
        tampered.close();
        check.start(QStringLiteral("sha256sum"), {QStringLiteral("-c"), name + QStringLiteral(".sha256")});
        QVERIFY(check.waitForFinished(30000));
        QCOMPARE(check.exitCode(), 1);
        // rmpath removes only empty folders, and this one still holds the copy and its checksum
        // file, so removeRecursively does the work.
        QVERIFY(QDir().rmpath(folder) || QDir(folder).removeRecursively());
    }

    void archivingRemovesTheDatabaseOnlyOnceTheCopyIsWhole()
    {
        QVERIFY(writeFile(m_database, storedLine(1) + storedLine(2) + storedLine(3)));
        // The target already exists, so this also checks that a successful archive replaces an
        // older file instead of adding to it.
        QVERIFY(writeFile(m_archive, "an older archive\r\n"));
        RecordDatabase database(m_database);
        const records::ArchiveResult result = records::archiveDatabase(database, m_archive);
        QCOMPARE(result.outcome, ArchiveOutcome::Archived);
        QVERIFY(!database.exists());
        QVERIFY(readFile(m_archive) == Header + storedLine(1) + storedLine(2) + storedLine(3));
        QVERIFY(QFile::exists(m_archive + QStringLiteral(".sha256")));
    }

    void noDatabaseAndNothingWaitingIsNothingToArchive()
    {
        RecordDatabase database(m_database);
        // Finding nothing is an outcome of its own, not a failure, and must not leave an archive
        // holding only a header.
        QCOMPARE(records::archiveDatabase(database, m_archive).outcome, ArchiveOutcome::NothingToArchive);
        QVERIFY(!QFile::exists(m_archive));
        QVERIFY(!QFile::exists(m_archive + QStringLiteral(".sha256")));
    }

    // A record whose append failed is in the archive: written to the file
    // first when the file takes it again, put after the file's lines when it
    // still does not, and on its own when the file is gone.
    void recordsWaitingForTheFileReachTheArchive_data()
    {
        QTest::addColumn<bool>("fileFreeAgain");
        QTest::addColumn<bool>("fileGone");
        QTest::newRow("file free again") << true << false;
        QTest::newRow("file still held") << false << false;
        QTest::newRow("file gone") << false << true;
    }

    void recordsWaitingForTheFileReachTheArchive()
    {
        QFETCH(bool, fileFreeAgain);
        QFETCH(bool, fileGone);
        QVERIFY(writeFile(m_database, storedLine(1)));
        RecordDatabase database(m_database);
        RecordLines lines;
        QVERIFY(database.load(lines).ok);
        FileHolder holder(m_database);
        // The held lock makes the append fail, and the record then waits in the database object.
        // It was numbered after the one loaded line, so it must later appear as storedLine(2).
        QVERIFY(!database.storeRecord(lines, runFields(2)).ok);
        QCOMPARE(database.pendingCount(), 1);
        if (fileFreeAgain)
            holder.release();
        if (fileGone)
            QVERIFY(QFile::remove(m_database));

        QCOMPARE(records::archiveDatabase(database, m_archive).outcome, ArchiveOutcome::Archived);
        holder.release();
        QCOMPARE(database.pendingCount(), 0);
        QVERIFY(!database.exists());
        // With the file free or still held the archive has records 1 and 2. With the file gone,
        // record 1 went with it and only the waiting record 2 remains.
        const QByteArray expected = Header + (fileGone ? QByteArray() : storedLine(1)) + storedLine(2);
        QCOMPARE(readFile(m_archive), expected);
    }

    // However the copy fails, the database keeps its lines and its waiting
    // records, a file already at the archive's name keeps its bytes, and no
    // temporary file is left.
    void failedCopyChangesNothing_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<bool>("databaseIsFolder");
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<bool>("readOnlyFolder");
        const QString blocker = m_dir.filePath(QStringLiteral("plain-file"));
        // The test body creates plain-file as an ordinary file, so no folder can be opened or made
        // at that path.
        QTest::newRow("folder is a file") << blocker + QStringLiteral("/archive.csv") << false << false << false;
        QTest::newRow("folder missing") << m_dir.filePath(QStringLiteral("no/such/archive.csv")) << false << false
                                        << false;
        QTest::newRow("under /proc") << QStringLiteral("/proc/tolm-archive.csv") << false << false << false;
        QTest::newRow("database unreadable") << m_dir.filePath(QStringLiteral("archive.csv")) << true << false
                                             << false;
        QTest::newRow("disk full") << m_dir.filePath(QStringLiteral("archive.csv")) << false << true << false;
        QTest::newRow("read-only folder") << m_dir.filePath(QStringLiteral("locked/archive.csv")) << false << false
                                          << true;
    }

    void failedCopyChangesNothing()
    {
        QFETCH(QString, archive);
        QFETCH(bool, databaseIsFolder);
        QFETCH(bool, diskFull);
        QFETCH(bool, readOnlyFolder);
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("plain-file")), "x"));
        const QByteArray lines = storedLine(1) + storedLine(2) + storedLine(3);
        QString databasePath = m_database;
        if (databaseIsFolder) {
            databasePath = m_dir.filePath(QStringLiteral("folder.csv"));
            QVERIFY(QDir().mkpath(databasePath));
        } else {
            QVERIFY(writeFile(m_database, lines));
        }
        const QByteArray olderArchive = "an older archive\r\n";
        // Gives the copy something to spoil where the target folder is already there. The locked
        // folder is made only afterwards, so the read-only row has no older archive.
        if (QFileInfo(archive).dir().exists() && !archive.startsWith(QStringLiteral("/proc")))
            QVERIFY(writeFile(archive, olderArchive));
        const QString locked = m_dir.filePath(QStringLiteral("locked"));
        if (readOnlyFolder) {
            QVERIFY(QDir().mkpath(locked));
            // Without the write bit the folder can be entered and listed, but no file can be
            // created in it.
            QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        }
        // Taken once the setup is done and with hidden files included, so the same listing
        // afterwards shows leftovers under whatever name.
        const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        // Every record, in the file or waiting for it, is still held.
        const auto attempt = [&] {
            // May run through runInChild, so it reports by number: 0 is success, 1 an append that
            // succeeded despite the lock, 2 an archive that did not fail, 3 a vanished database
            // folder, 4 lost or changed records.
            RecordDatabase database(databasePath);
            RecordLines recordLines;
            database.load(recordLines);
            if (!databaseIsFolder) {
                // The holder ends with this block, so the lock is free again before archiving and
                // cannot be the cause of the failure expected there.
                FileHolder holder(databasePath);
                if (database.storeRecord(recordLines, runFields(4)).ok)
                    return 1;
            }
            if (records::archiveDatabase(database, archive).outcome != ArchiveOutcome::Failed)
                return 2;
            if (databaseIsFolder)
                return database.exists() ? 0 : 3;
            // Record 4 may have reached the file during the attempt or may still be waiting.
            // Joining both parts accepts either, but not a record that is lost, doubled or out of
            // order.
            return readFile(databasePath) + database.pendingLines().toByteArray() == lines + storedLine(4) ? 0 : 4;
        };
        if (readOnlyFolder && ::geteuid() == 0) {
            // Root writes into read-only folders; an operator does not.
            QVERIFY(test_environment::giveToUnprivilegedUser(m_dir.path()));
            // The value 10 keeps a failure to drop root's rights apart from the codes 1 to 4 that
            // attempt returns.
            QCOMPARE(test_environment::runInChild([&] { return test_environment::dropRootRights() ? attempt() : 10; }),
                     0);
        } else if (diskFull) {
            // The file size limit stops the copy part way through.
            QCOMPARE(test_environment::runInChild([&] {
                         // Exceeding the limit raises SIGXFSZ, which ends the process by default.
                         // Once ignored, the write itself fails and the copy has to handle the
                         // error.
                         std::signal(SIGXFSZ, SIG_IGN);
                         rlimit limit;
                         ::getrlimit(RLIMIT_FSIZE, &limit);
                         limit.rlim_cur = Header.size() + 100;
                         ::setrlimit(RLIMIT_FSIZE, &limit);
                         return attempt();
                     }),
                     0);
        } else {
            QCOMPARE(attempt(), 0);
        }

        // Removing the folder's entries needs the write bit back, or the cleanup at the end would
        // fail for a user other than root.
        if (readOnlyFolder)
            QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (QFile::exists(archive))
            QCOMPARE(readFile(archive), olderArchive);
        QVERIFY(!QFile::exists(archive + QStringLiteral(".sha256")));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        // Later rows start from the same m_dir, so folders left here would change their setup.
        // Removing a folder that a row never made does nothing.
        QDir(locked).removeRecursively();
        QDir(m_dir.filePath(QStringLiteral("folder.csv"))).removeRecursively();
    }

    void sameFileFollowsLinksAndRelativeParts_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        const QString folder = m_dir.path();
        QVERIFY(writeFile(folder + QStringLiteral("/db.csv"), "1, \r\n"));
        // Holds the same bytes as db.csv, so comparing contents would wrongly call the two the
        // same file.
        QVERIFY(writeFile(folder + QStringLiteral("/other.csv"), "1, \r\n"));
        QDir().mkpath(folder + QStringLiteral("/sub"));
        QFile::link(folder + QStringLiteral("/db.csv"), folder + QStringLiteral("/link.csv"));
        // The link points back to the folder itself, so sub/up/db.csv leads to db.csv.
        QFile::link(folder, folder + QStringLiteral("/sub/up"));
        // A hard link is a second name for the same file, with no link to follow. Resolving paths
        // cannot reveal it; only the file's identity on its device can.
        QVERIFY(::link(QFile::encodeName(folder + QStringLiteral("/db.csv")).constData(),
                       QFile::encodeName(folder + QStringLiteral("/hard.csv")).constData())
                == 0);
        const QString db = folder + QStringLiteral("/db.csv");
        QTest::newRow("same name") << db << db << true;
        QTest::newRow("relative parts") << folder + QStringLiteral("/sub/../db.csv") << db << true;
        QTest::newRow("doubled separators") << folder + QStringLiteral("//./db.csv") << db << true;
        QTest::newRow("symbolic link") << folder + QStringLiteral("/link.csv") << db << true;
        QTest::newRow("through a linked folder") << folder + QStringLiteral("/sub/up/db.csv") << db << true;
        QTest::newRow("hard link") << folder + QStringLiteral("/hard.csv") << db << true;
        QTest::newRow("another file") << folder + QStringLiteral("/other.csv") << db << false;
        // Neither name exists yet, so there is no file to compare and the answer has to come from
        // the paths once the relative parts are resolved.
        QTest::newRow("new name, same path") << folder + QStringLiteral("/sub/../new.csv")
                                             << folder + QStringLiteral("/new.csv") << true;
        QTest::newRow("new name, other path") << folder + QStringLiteral("/new.csv") << db << false;
        QTest::newRow("nothing named") << QString() << QString() << false;
    }

    void sameFileFollowsLinksAndRelativeParts()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        QCOMPARE(records::isSameFile(first, second), same);
        // The answer must not depend on which path comes first, even when only one of them exists.
        QCOMPARE(records::isSameFile(second, first), same);
    }

    void createEmptyFileEmptiesOrFails()
    {
        QVERIFY(writeFile(m_database, storedLine(1)));
        QVERIFY(records::createEmptyFile(m_database).ok);
        QCOMPARE(QFileInfo(m_database).size(), 0);
        const records::FileResult missing = records::createEmptyFile(m_dir.filePath(QStringLiteral("no/x.csv")));
        QVERIFY(!missing.ok);
        QVERIFY(!missing.systemError.isEmpty());
    }

    // Records carry names and serial numbers: the files the program makes
    // are its user's and the group's to read, nobody else's, whatever the
    // umask lets through.
    void filesAreCreatedForOwnerAndGroupOnly()
    {
        // With a mask of 0 the system strips no permission bits, so the modes seen below are those
        // the program asked for. The mask applies to the whole process, so results are gathered in
        // variables and checked only after it is restored; a failing QVERIFY would return before
        // that.
        const mode_t mask = ::umask(0);
        RecordDatabase database(m_database);
        RecordLines lines;
        const bool created = database.createEmpty().ok && database.load(lines).ok && database.attachChain(lines).ok
            && database.storeRecord(lines, runFields(1)).ok;
        const QString chain = m_database + QStringLiteral(".chain");
        // Both modes are read before archiving, which removes the database and is expected to
        // leave a chain file under the archive's name.
        const mode_t chainMode = QFileInfo::exists(chain) ? modeOf(chain) : 0;
        const mode_t databaseMode = modeOf(m_database);
        const bool archived = records::archiveDatabase(database, m_archive).outcome == ArchiveOutcome::Archived;
        // Archiving removed the database, so this creates the file anew and the loop below checks
        // the mode createEmptyFile gives it.
        const bool emptied = records::createEmptyFile(m_database).ok;
        ::umask(mask);
        QVERIFY(created && archived && emptied);

        QCOMPARE(databaseMode, mode_t(0640));
        QCOMPARE(chainMode, mode_t(0640));
        // 0640 lets the owner read and write and the group read. A failure message shows the mode
        // in octal.
        for (const QString& path : {m_database, m_archive, m_archive + QStringLiteral(".sha256"),
                                    m_archive + QStringLiteral(".chain")})
            QVERIFY2(modeOf(path) == 0640, qPrintable(path + QStringLiteral(": %1").arg(modeOf(path), 0, 8)));
    }

private:
    static mode_t modeOf(const QString& path)
    {
        // Masking with 0777 drops the file type bits, so 0100640 gives 0640. A missing file gives
        // 0, which fails the comparison with 0640.
        struct stat info;
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
    }

    QTemporaryDir m_dir;
    QString m_database;
    QString m_archive;
};

// Provides a main with a QCoreApplication, so no display is needed. The class is declared in a
// .cpp file, which is why its moc output is included at the end.
QTEST_GUILESS_MAIN(TestDatabaseArchive)
#include "tst_database_archive.moc"
