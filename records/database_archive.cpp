#include "database_archive.h"

#include "file_io.h"
#include "replacement_file.h"
#include "record_chain.h"
#include "record_fields.h"
#include "sha256.h"

#include "platform/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

using file_io::errorText;
using file_io::FileDescriptor;
using file_io::readSome;
using file_io::writeAll;

namespace {

// Large enough that system calls cost little next to the copying, small
// enough that a piece is still in the processor's cache when it is hashed
// (larger pieces copied more slowly here) and that memory does not grow
// with the database.
constexpr qsizetype kPieceSize = 1 << 20;
// Pieces in flight between the copy and the hash.
constexpr int kSlots = 4;


// Hashes the pieces of the copy on a thread of its own, in the order they
// are handed over, while the copy goes on writing.
class PieceHasher {
public:
    PieceHasher() : m_thread([this] { run(); }) {}
    ~PieceHasher()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    PieceHasher(const PieceHasher&) = delete;
    PieceHasher& operator=(const PieceHasher&) = delete;

    // The bytes must stay as they are until waitFor(the count returned).
    qsizetype add(QByteArrayView bytes)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_queue.push_back(bytes);
            ++m_added;
        }
        m_changed.notify_all();
        return m_added;
    }
    // Waits until the first `count` pieces handed over are hashed.
    void waitFor(qsizetype count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_hashed >= count; });
    }
    // The hash's 32 bytes, once everything handed over is hashed.
    QByteArray result()
    {
        waitFor(m_added);
        const Sha256::Digest digest = m_hash.digest();
        return QByteArray(reinterpret_cast<const char*>(digest.data()), qsizetype(digest.size()));
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            const QByteArrayView bytes = m_queue.front();
            m_queue.pop_front();
            lock.unlock();
            m_hash.addData(bytes);
            lock.lock();
            ++m_hashed;
            m_changed.notify_all();
        }
    }

    Sha256 m_hash;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArrayView> m_queue;
    qsizetype m_added = 0;
    qsizetype m_hashed = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

// Writes to the archive and hands what it wrote to the hash. The disk
// starts writing each piece at once, so little is left for the final sync.
class ArchiveWriter {
public:
    explicit ArchiveWriter(int fd) : m_fd(fd)
    {
        for (Slot& slot : m_slots)
            slot.piece.reset(new char[kPieceSize]);
    }

    // The next piece to read into; free once its hash is done.
    char* nextPiece()
    {
        Slot& slot = m_slots[m_next % kSlots];
        m_hasher.waitFor(slot.hashedAfter);
        slot.mended.clear();
        return slot.piece.get();
    }
    // Space for the mended copy of the piece nextPiece gave.
    QByteArray& mendedPiece() { return m_slots[m_next % kSlots].mended; }

    // Writes `bytes`, which lie in the piece or the mended piece of the
    // current slot, and moves on to the next slot.
    bool writePiece(QByteArrayView bytes)
    {
        Slot& slot = m_slots[m_next++ % kSlots];
        slot.hashedAfter = m_hasher.add(bytes);
        return writeOut(bytes);
    }
    // Small texts (the header, the waiting records) are copied for the hash.
    bool writeText(const QByteArray& text)
    {
        m_texts.push_back(text);
        m_hasher.add(m_texts.back());
        return writeOut(m_texts.back());
    }
    QByteArray sha256() { return m_hasher.result(); }

private:
    bool writeOut(QByteArrayView bytes)
    {
        if (!writeAll(m_fd, bytes.data(), bytes.size()))
            return false;
        ::sync_file_range(m_fd, m_written, bytes.size(), SYNC_FILE_RANGE_WRITE);
        m_written += bytes.size();
        return true;
    }

    struct Slot {
        std::unique_ptr<char[]> piece;
        QByteArray mended;
        qsizetype hashedAfter = 0;
    };
    int m_fd;
    off_t m_written = 0;
    std::array<Slot, kSlots> m_slots;
    qsizetype m_next = 0;
    std::deque<QByteArray> m_texts;
    // Last, so that it stops before the pieces it reads go away.
    PieceHasher m_hasher;
};

// Copies the file piece by piece, ending every line with CR LF; all other
// bytes go as they are. False with errno set on failure.
bool copyLinesWithCrLf(int in, ArchiveWriter& out)
{
    ::posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);
    // The byte before the current piece; a file starts as if after a line.
    char before = '\n';
    for (;;) {
        char* const data = out.nextPiece();
        const qsizetype size = readSome(in, data, kPieceSize);
        if (size < 0)
            return false;
        if (size == 0)
            break;

        // Most files need no mending: the piece is written as it was read.
        QByteArray& mended = out.mendedPiece();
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
        before = data[size - 1];
        if (copiedTo == 0) {
            if (!out.writePiece(QByteArrayView(data, size)))
                return false;
        } else {
            mended.append(data + copiedTo, size - copiedTo);
            if (!out.writePiece(mended))
                return false;
        }
    }
    // The last line is ended, also when a crash left only its CR.
    if (before == '\r')
        return out.writeText("\n");
    if (before != '\n')
        return out.writeText("\r\n");
    return true;
}

// Copies a file whole into `to`; false with errno set on failure.
bool copyWhole(int from, int to)
{
    const std::unique_ptr<char[]> piece(new char[1 << 20]);
    for (;;) {
        const qsizetype size = readSome(from, piece.get(), 1 << 20);
        if (size < 0)
            return false;
        if (size == 0)
            return true;
        if (!writeAll(to, piece.get(), size))
            return false;
    }
}

ArchiveCopyResult failedCopy(int error)
{
    ArchiveCopyResult result;
    result.systemError = errorText(error);
    return result;
}

// The names an archive writes: itself, its checksum and its chain.
QStringList archiveFamily(const QString& path)
{
    return {path, checksumPathFor(path), chain::chainPathFor(path)};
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

bool archiveNamesCollide(const QString& archivePath, const QString& databasePath)
{
    const QStringList taken = archiveFamily(databasePath) + archiveFamily(chain::chainPathFor(databasePath));
    for (const QString& written : archiveFamily(archivePath)) {
        for (const QString& kept : taken) {
            if (isSameFile(written, kept))
                return true;
        }
    }
    return false;
}

ArchiveCopyResult writeArchiveCopy(const QString& databasePath, QByteArrayView pendingLines,
                                   const QString& archivePath, const QString& chainPath)
{
    FileDescriptor database;
    if (!databasePath.isEmpty()) {
        database.reset(file_io::openFile(databasePath, O_RDONLY));
        if (!database.isOpen())
            return failedCopy(errno);
    }
    FileDescriptor chainFile;
    if (!chainPath.isEmpty()) {
        chainFile.reset(file_io::openFile(chainPath, O_RDONLY));
        if (!chainFile.isOpen() && errno != ENOENT)
            return failedCopy(errno);
    }

    file_io::ReplacementFile archive(archivePath);
    if (!archive.isOpen())
        return failedCopy(archive.openError());
    QByteArray sha256;
    {
        ArchiveWriter out(archive.fd());
        if (!out.writeText(platform::encodeLine(MakeFileHeader()) + "\r\n"))
            return failedCopy(errno);
        if (database.isOpen() && !copyLinesWithCrLf(database.get(), out))
            return failedCopy(errno);
        database.reset();
        if (!pendingLines.isEmpty() && !out.writeText(pendingLines.toByteArray()))
            return failedCopy(errno);
        sha256 = out.sha256();
    }

    const QString checksumPath = checksumPathFor(archivePath);
    file_io::ReplacementFile checksum(checksumPath);
    if (!checksum.isOpen())
        return failedCopy(checksum.openError());
    const QByteArray line = checksumLine(sha256, archivePath);
    if (!writeAll(checksum.fd(), line.constData(), line.size()))
        return failedCopy(errno);

    // The archive keeps its chain beside it, so it can still be checked.
    std::optional<file_io::ReplacementFile> chainCopy;
    if (chainFile.isOpen()) {
        chainCopy.emplace(chain::chainPathFor(archivePath));
        if (!chainCopy->isOpen())
            return failedCopy(chainCopy->openError());
        if (!copyWhole(chainFile.get(), chainCopy->fd()))
            return failedCopy(errno);
    }

    if (!archive.finish() || !checksum.finish() || (chainCopy && !chainCopy->finish()))
        return failedCopy(errno);
    // An older archive of the same name is let go on a thread of its own.
    FileDescriptor replaced(file_io::openFile(archivePath, O_RDONLY));
    if (!archive.rename())
        return failedCopy(errno);
    file_io::closeInBackground(std::move(replaced));
    // From here the archive is in place: a companion that cannot follow it
    // is named, so the supervisor knows exactly what is there.
    ArchiveCopyResult result;
    result.archiveInPlace = true;
    if (!checksum.rename()) {
        result.systemError = errorText(errno);
        result.notInPlace = checksumPath;
        return result;
    }
    if (chainCopy && !chainCopy->rename()) {
        result.systemError = errorText(errno);
        result.notInPlace = chain::chainPathFor(archivePath);
        return result;
    }
    if (!file_io::syncFolder(QFileInfo(archivePath).absolutePath())) {
        result.systemError = errorText(errno);
        return result;
    }
    result.ok = true;
    result.sha256 = sha256;
    return result;
}

ArchiveResult archiveDatabase(RecordDatabase& database, const QString& archivePath)
{
    // A file that cannot take them now leaves them to go into the copy.
    database.writePending();
    const bool haveFile = database.exists();
    if (!haveFile && database.pendingCount() == 0)
        return ArchiveResult{ArchiveOutcome::NothingToArchive, {}, {}, {}};

    const ArchiveCopyResult copy = writeArchiveCopy(haveFile ? database.path() : QString(), database.pendingLines(),
                                                    archivePath, chain::chainPathFor(database.path()));
    if (!copy.ok && !copy.notInPlace.isEmpty())
        return ArchiveResult{ArchiveOutcome::CompanionNotInPlace, copy.systemError, copy.notInPlace, {}};
    if (!copy.ok)
        return ArchiveResult{ArchiveOutcome::Failed, copy.systemError, {}, {}};

    QString notRemembered;
    database.rememberArchive(archivePath, &notRemembered);

    // Every record is in the archive now. A file that cannot be removed is
    // emptied when the new database is created in its place. The removed
    // file's space is freed on a thread of its own: the supervisor need not
    // wait for it.
    FileDescriptor removed(file_io::openFile(database.path(), O_RDONLY));
    ::unlink(QFile::encodeName(database.path()).constData());
    ::unlink(QFile::encodeName(chain::chainPathFor(database.path())).constData());
    database.discardPending();
    database.release();
    file_io::closeInBackground(std::move(removed));
    return ArchiveResult{ArchiveOutcome::Archived, {}, {}, notRemembered};
}

FileResult createEmptyFile(const QString& path)
{
    FileDescriptor file(file_io::openFile(path, O_WRONLY | O_CREAT | O_TRUNC));
    if (!file.isOpen() || !file.close())
        return FileResult{false, errorText(errno)};
    return {};
}

} // namespace records
