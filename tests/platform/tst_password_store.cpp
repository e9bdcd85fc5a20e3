// The per-user password file: owner-only from the moment it exists, replaced
// in one step, and read without following links planted in its place.

#include "fakes/fake_folders.h"

#include "platform/password_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::FilePasswordStore;
using State = platform::PasswordStore::State;

namespace {

// Uses lstat, so a link planted at the path shows its own mode and not its target's. The low
// twelve bits are kept: read, write and execute for owner, group and others, plus setuid, setgid
// and sticky. A path that cannot be examined gives 07777, which never equals the expected 0600, so
// a missing file fails the comparison.
mode_t permissions(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 07777;
    return info.st_mode & 07777;
}

// Tells whether two looks at a path met the same file. The result of lstat is not checked: info
// starts zeroed, so a missing file gives 0.
ino_t inode(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_ino;
}

// Puts a file in place as if it had been there before the store came along, making missing parent
// folders on the way. The chmod sets the mode exactly, whatever the umask took away at creation.
bool writeFile(const QString& path, const QByteArray& contents, mode_t mode)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return false;
    file.close();
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Lets every permission through, so only the program's own modes count.
class OpenFileCreationMask {
public:
    // umask returns the mask it replaces, which is kept for the destructor. With a usual mask of
    // 077, a file asked for with 0666 would come out as 0600 and hide a wrong mode; with 0 it
    // stays 0666. The mask belongs to the whole process, so it is put back even when a failed
    // check leaves the test early.
    OpenFileCreationMask() : m_previous(::umask(0)) {}
    ~OpenFileCreationMask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

} // namespace

class TestPasswordStore : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row. Assigning the new folder
    // destroys the previous QTemporaryDir, which deletes its contents, so no test sees another's
    // files.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void nothingStoredYet();
    void storedOwnerOnly();
    void replacesAReadableFileByAnOwnerOnlyOne();
    void newFilesAreOwnerOnlyFromTheStart();
    void readingWhatIsThere_data();
    void readingWhatIsThere();
    void writeThatFails();
    void placeBelowThePerUserDataFolder();

private:
    // The folders TOLM and TOLM_Logger are not made here; a first write has to cope with their
    // absence.
    QString storePath() const { return m_dir->path() + QStringLiteral("/TOLM/TOLM_Logger/supervisor-password"); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPasswordStore::nothingStoredYet()
{
    const FilePasswordStore store(storePath());
    QCOMPARE(store.read().state, State::Missing);
    // Reading must leave no trace: the folder that would hold the file is still missing
    // afterwards.
    QVERIFY(!QFileInfo::exists(QFileInfo(storePath()).path()));
}

void TestPasswordStore::storedOwnerOnly()
{
    const OpenFileCreationMask mask;
    FilePasswordStore store(storePath());
    // The first write starts from an empty temporary folder, so it also has to make the folders on
    // the way.
    const platform::PasswordStore::Written written = store.write("DDC7BFB4428CFB35");
    QVERIFY2(written.ok, qPrintable(written.error));
    QCOMPARE(permissions(storePath()), mode_t(0600));

    const platform::PasswordStore::Stored stored = store.read();
    QCOMPARE(stored.state, State::Present);
    QCOMPARE(stored.value, QByteArray("DDC7BFB4428CFB35"));

    // The second write meets an existing file and has to replace it, where the first one had none.
    QVERIFY(store.write("FD10439956A2B548").ok);
    QCOMPARE(store.read().value, QByteArray("FD10439956A2B548"));
    // No new file is left behind.
    QCOMPARE(QDir(QFileInfo(storePath()).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("supervisor-password")});
}

void TestPasswordStore::replacesAReadableFileByAnOwnerOnlyOne()
{
    const OpenFileCreationMask mask;
    QVERIFY(writeFile(storePath(), "0123456789ABCDEF", 0644));
    // Taken before the write, while the old file still exists. A replacement made beside it must
    // have another inode, whereas truncating and refilling the old file would keep this one.
    const ino_t before = inode(storePath());

    FilePasswordStore store(storePath());
    QVERIFY(store.write("FD10439956A2B548").ok);
    QCOMPARE(permissions(storePath()), mode_t(0600));
    // A new file took the old one's place; the readable one was not reused.
    QVERIFY(inode(storePath()) != before);
    QCOMPARE(store.read().value, QByteArray("FD10439956A2B548"));
}

void TestPasswordStore::newFilesAreOwnerOnlyFromTheStart()
{
    const OpenFileCreationMask mask;
    const QString path = m_dir->path() + QStringLiteral("/new");
    // The result is a bare descriptor that the caller has to close, or -1 with the reason in
    // errno.
    const int fd = FilePasswordStore::createOwnerOnlyFile(path);
    QVERIFY(fd >= 0);
    struct stat info {};
    // Asks the open descriptor before anything is written, so the mode seen is the one the file
    // was created with and handed over in.
    QCOMPARE(::fstat(fd, &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
    ::close(fd);

    // A name that is taken, also by a link to elsewhere, is never opened.
    QCOMPARE(FilePasswordStore::createOwnerOnlyFile(path), -1);
    // EEXIST shows that the taken name was the reason, and not a missing folder or lacking
    // permission.
    QCOMPARE(errno, EEXIST);
    const QString link = m_dir->path() + QStringLiteral("/link");
    const QString target = m_dir->path() + QStringLiteral("/target");
    // The target does not exist, so the link dangles. An open that followed it would create the
    // target, which the last check would notice.
    QVERIFY(QFile::link(target, link));
    QCOMPARE(FilePasswordStore::createOwnerOnlyFile(link), -1);
    QVERIFY(!QFileInfo::exists(target));
}

void TestPasswordStore::readingWhatIsThere_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("state");
    QTest::addColumn<QByteArray>("value");

    QTest::newRow("value") << QByteArray("DDC7BFB4428CFB35") << int(State::Present) << QByteArray("DDC7BFB4428CFB35");
    // The line break is dropped from the end: 18 bytes in the file give a value of 16.
    QTest::newRow("line break left by an editor") << QByteArray("DDC7BFB4428CFB35\r\n") << int(State::Present)
                                                  << QByteArray("DDC7BFB4428CFB35");
    // An empty file counts as present with an empty value; only a file that is not there is
    // reported as missing.
    QTest::newRow("empty file") << QByteArray() << int(State::Present) << QByteArray();
    QTest::newRow("not a password is read as it is") << QByteArray("hello") << int(State::Present)
                                                     << QByteArray("hello");
    // Too much content is refused as a whole: the value stays empty and is not a shortened piece
    // of the file.
    QTest::newRow("far too large") << QByteArray(5000, 'A') << int(State::Unreadable) << QByteArray();
    QTest::newRow("a link in its place") << QByteArray("<link>") << int(State::Unreadable) << QByteArray();
}

void TestPasswordStore::readingWhatIsThere()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, state);
    QFETCH(QByteArray, value);

    // The marker stands for a case and is never written to a file. The link leads to an owner-only
    // file with a well-formed value, so the link itself is the only reason left to refuse it.
    if (contents == "<link>") {
        const QString elsewhere = m_dir->path() + QStringLiteral("/elsewhere");
        QVERIFY(writeFile(elsewhere, "DDC7BFB4428CFB35", 0600));
        QDir().mkpath(QFileInfo(storePath()).path());
        QVERIFY(QFile::link(elsewhere, storePath()));
    } else {
        QVERIFY(writeFile(storePath(), contents, 0600));
    }

    const platform::PasswordStore::Stored stored = FilePasswordStore(storePath()).read();
    QCOMPARE(int(stored.state), state);
    QCOMPARE(stored.value, value);
    // An error text comes exactly with Unreadable; a present file has none, even when it is empty.
    QCOMPARE(stored.error.isEmpty(), state != int(State::Unreadable));
}

void TestPasswordStore::writeThatFails()
{
    // A file where the folder should be: no permission check involved, so
    // this fails for every user, root included.
    QVERIFY(writeFile(m_dir->path() + QStringLiteral("/TOLM"), "not a folder", 0600));
    FilePasswordStore store(storePath());
    const platform::PasswordStore::Written written = store.write("DDC7BFB4428CFB35");
    QVERIFY(!written.ok);
    QVERIFY(!written.error.isEmpty());
    // The path runs through a regular file, so nothing can be stored there. That must not pass for
    // Missing, which stands for a place where nothing has been stored yet.
    QCOMPARE(store.read().state, State::Unreadable);

    // With no data folder known, the store must refuse to write and to read, and not fall back on
    // some other place.
    FilePasswordStore nowhere(FilePasswordStore::pathBelow(QString()));
    QVERIFY(!nowhere.write("DDC7BFB4428CFB35").ok);
    QCOMPARE(nowhere.read().state, State::Unreadable);
}

void TestPasswordStore::placeBelowThePerUserDataFolder()
{
    FakeFolders folders;
    const std::unique_ptr<platform::PasswordStore> store = platform::makeUserPasswordStore(folders);
    QCOMPARE(store->location(), folders.root() + QStringLiteral("/TOLM/TOLM_Logger/supervisor-password"));

    // The central database's password: a store of its own beside it, as
    // private, and writing one leaves the other alone.
    const std::unique_ptr<platform::PasswordStore> central = platform::makeCentralDatabasePasswordStore(folders);
    QCOMPARE(central->location(), folders.root() + QStringLiteral("/TOLM/TOLM_Logger/central-database-password"));
    // Both are written before either is read back, so a second write that landed in the first
    // one's file would show.
    QVERIFY(store->write("DDC7BFB4428CFB35").ok);
    QVERIFY(central->write("station secret").ok);
    QCOMPARE(permissions(central->location()), mode_t(0600));
    QCOMPARE(central->read().value, QByteArray("station secret"));
    QCOMPARE(store->read().value, QByteArray("DDC7BFB4428CFB35"));
}

QTEST_GUILESS_MAIN(TestPasswordStore)
#include "tst_password_store.moc"
