#include "database_archive.h"

#include "record_chain.h"
#include "sha256.h"

#include "record_fields.h"

#include "platform/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

namespace {

// Large enough that system calls cost little next to the copying, small
// enough that memory does not grow with the database.
constexpr qsizetype kPieceSize = 1 << 20;

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Closes now; a close that fails may have lost written data.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

int openFile(const QByteArray& name, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(name.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

qsizetype readSome(int fd, char* target, qsizetype maxBytes)
{
    for (;;) {
        const ssize_t n = ::read(fd, target, static_cast<size_t>(maxBytes));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

// A new file beside `finalName`, removed again unless it is renamed into
// place.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString& finalName) : m_finalName(QFile::encodeName(finalName))
    {
        const QFileInfo info(finalName);
        const QString prefix = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.';
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_name = QFile::encodeName(prefix + QString::number(QRandomGenerator::global()->generate(), 36)
                                       + QStringLiteral(".tmp"));
            m_file.reset(openFile(m_name, O_WRONLY | O_CREAT | O_EXCL, 0666));
            m_error = m_file.isOpen() ? 0 : errno;
            if (m_error != EEXIST)
                break;
        }
    }
    ~TemporaryFile()
    {
        const bool created = m_file.isOpen() || m_closed;
        m_file.reset();
        if (created && !m_renamed)
            ::unlink(m_name.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool isOpen() const { return m_file.isOpen(); }
    int fd() const { return m_file.get(); }
    int openError() const { return m_error; }

    // Makes the written bytes durable, then gives the file its final name.
    // False with errno set on failure.
    bool commit()
    {
        if (::fsync(m_file.get()) != 0)
            return false;
        m_closed = true;
        if (!m_file.close())
            return false;
        if (::rename(m_name.constData(), m_finalName.constData()) != 0)
            return false;
        m_renamed = true;
        return true;
    }

private:
    QByteArray m_finalName;
    QByteArray m_name;
    FileDescriptor m_file;
    int m_error = 0;
    bool m_closed = false;
    bool m_renamed = false;
};

// Writes to a file and hashes what it writes.
class HashingWriter {
public:
    explicit HashingWriter(int fd) : m_fd(fd) {}

    bool write(QByteArrayView bytes)
    {
        m_hash.addData(bytes);
        return writeAll(m_fd, bytes.data(), bytes.size());
    }
    // The hash's 32 bytes.
    QByteArray result()
    {
        const Sha256::Digest digest = m_hash.digest();
        return QByteArray(reinterpret_cast<const char*>(digest.data()), qsizetype(digest.size()));
    }

private:
    int m_fd;
    Sha256 m_hash;
};

// Copies the file piece by piece, ending every line with CR LF; all other
// bytes go as they are. False with errno set on failure.
bool copyLinesWithCrLf(int in, HashingWriter& out)
{
    ::posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);
    const std::unique_ptr<char[]> piece(new char[kPieceSize]);
    QByteArray mended;
    // The byte before the current piece; a file starts as if after a line.
    char before = '\n';
    for (;;) {
        const qsizetype size = readSome(in, piece.get(), kPieceSize);
        if (size < 0)
            return false;
        if (size == 0)
            break;
        const char* const data = piece.get();

        // Most files need no mending: the piece is written as it was read.
        mended.clear();
        qsizetype copiedTo = 0;
        for (qsizetype at = 0;;) {
            const auto* found = static_cast<const char*>(std::memchr(data + at, '\n', static_cast<size_t>(size - at)));
            if (found == nullptr)
                break;
            const qsizetype lineFeed = found - data;
            if ((lineFeed > 0 ? data[lineFeed - 1] : before) != '\r') {
                if (mended.isEmpty())
                    mended.reserve(2 * size);
                mended.append(data + copiedTo, lineFeed - copiedTo);
                mended.append("\r\n", 2);
                copiedTo = lineFeed + 1;
            }
            at = lineFeed + 1;
        }
        if (copiedTo == 0) {
            if (!out.write(QByteArrayView(data, size)))
                return false;
        } else {
            mended.append(data + copiedTo, size - copiedTo);
            if (!out.write(mended))
                return false;
        }
        before = data[size - 1];
    }
    // The last line is ended, also when a crash left only its CR.
    if (before == '\r')
        return out.write("\n");
    if (before != '\n')
        return out.write("\r\n");
    return true;
}

// Makes the renames in a folder durable. File systems that cannot sync a
// folder (some network shares) say so with EINVAL; their renames are as
// durable as they can be.
bool syncFolder(const QString& folder)
{
    const FileDescriptor dir(openFile(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY));
    if (!dir.isOpen())
        return false;
    return ::fsync(dir.get()) == 0 || errno == EINVAL;
}

ArchiveCopyResult failedCopy(int error)
{
    return ArchiveCopyResult{false, errorText(error), {}};
}

} // namespace

QString checksumPathFor(const QString& archivePath)
{
    return archivePath + QStringLiteral(".sha256");
}

QByteArray checksumLine(QByteArrayView sha256, const QString& archivePath)
{
    const QByteArray name = QFile::encodeName(QFileInfo(archivePath).fileName());
    QByteArray line;
    if (name.contains('\\') || name.contains('\n') || name.contains('\r')) {
        QByteArray escaped = name;
        escaped.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r");
        line = '\\' + sha256.toByteArray().toHex() + "  " + escaped;
    } else {
        line = sha256.toByteArray().toHex() + "  " + name;
    }
    return line + '\n';
}

bool isSameFile(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    struct stat a;
    struct stat b;
    if (::stat(QFile::encodeName(first).constData(), &a) == 0
        && ::stat(QFile::encodeName(second).constData(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    return QDir::cleanPath(QFileInfo(first).absoluteFilePath()) == QDir::cleanPath(QFileInfo(second).absoluteFilePath());
}

ArchiveCopyResult writeArchiveCopy(const QString& databasePath, QByteArrayView pendingLines,
                                   const QString& archivePath)
{
    FileDescriptor database;
    if (!databasePath.isEmpty()) {
        database.reset(openFile(QFile::encodeName(databasePath), O_RDONLY));
        if (!database.isOpen())
            return failedCopy(errno);
    }

    TemporaryFile archive(archivePath);
    if (!archive.isOpen())
        return failedCopy(archive.openError());
    HashingWriter out(archive.fd());
    if (!out.write(platform::encodeLine(MakeFileHeader()) + "\r\n"))
        return failedCopy(errno);
    if (database.isOpen() && !copyLinesWithCrLf(database.get(), out))
        return failedCopy(errno);
    database.reset();
    if (!out.write(pendingLines))
        return failedCopy(errno);
    const QByteArray sha256 = out.result();

    const QString checksumPath = checksumPathFor(archivePath);
    TemporaryFile checksum(checksumPath);
    if (!checksum.isOpen())
        return failedCopy(checksum.openError());
    const QByteArray line = checksumLine(sha256, archivePath);
    if (!writeAll(checksum.fd(), line.constData(), line.size()))
        return failedCopy(errno);

    if (!archive.commit() || !checksum.commit())
        return failedCopy(errno);
    if (!syncFolder(QFileInfo(archivePath).absolutePath()))
        return failedCopy(errno);
    return ArchiveCopyResult{true, {}, sha256};
}

ArchiveResult archiveDatabase(RecordDatabase& database, const QString& archivePath)
{
    // A file that cannot take them now leaves them to go into the copy.
    database.writePending();
    const bool haveFile = database.exists();
    if (!haveFile && database.pendingCount() == 0)
        return ArchiveResult{ArchiveOutcome::NothingToArchive, {}};

    const ArchiveCopyResult copy =
        writeArchiveCopy(haveFile ? database.path() : QString(), database.pendingLines(), archivePath);
    if (!copy.ok)
        return ArchiveResult{ArchiveOutcome::Failed, copy.systemError};
    // The archive keeps its chain beside it, so it can still be checked.
    if (!chain::copyChainFile(database.path(), archivePath))
        return ArchiveResult{ArchiveOutcome::Failed, errorText(errno)};

    // Every record is in the archive now. A file that cannot be removed is
    // emptied when the new database is created in its place.
    ::unlink(QFile::encodeName(database.path()).constData());
    ::unlink(QFile::encodeName(chain::chainPathFor(database.path())).constData());
    database.discardPending();
    return ArchiveResult{ArchiveOutcome::Archived, {}};
}

FileResult createEmptyFile(const QString& path)
{
    FileDescriptor file(openFile(QFile::encodeName(path), O_WRONLY | O_CREAT | O_TRUNC, 0666));
    if (!file.isOpen() || !file.close())
        return FileResult{false, errorText(errno)};
    return {};
}

} // namespace records
