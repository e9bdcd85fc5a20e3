/*
 * Wraps the raw file calls so that callers see whole results: interrupted opens, reads and writes
 * are repeated, and partial ones are continued where the whole amount is wanted. Failures come
 * back as -1 or false with the reason in errno, so it must be read before another call changes it.
 * FileDescriptor carries ownership of an open file between the callers and the background close.
 */
#include "file_io.h"

#include "database_file_calls.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace records::file_io {

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void FileDescriptor::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

bool FileDescriptor::close()
{
    // Given up before closing, so the destructor cannot close the same number again, even when
    // this close fails.
    const int fd = release();
    return fd < 0 || ::close(fd) == 0;
}

int openNative(const QByteArray& name, int flags, mode_t mode)
{
    int fd;
    do {
        fd = ::open(name.constData(), flags | O_CLOEXEC | O_NOFOLLOW, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int openFile(const QString& path, int flags, mode_t mode)
{
    return openNative(QFile::encodeName(path), flags, mode);
}

qint64 readAt(int fd, char* target, qint64 size, qint64 offset)
{
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, target + got, static_cast<size_t>(size - got), static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

qsizetype readSome(int fd, char* target, qsizetype maxBytes)
{
    for (;;) {
        const ssize_t n = ::read(fd, target, static_cast<size_t>(maxBytes));
        if (n >= 0 || errno != EINTR)
            return n;
    }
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

qint64 endOfLastLine(int fd, qint64 end)
{
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray piece;
    while (end > 0) {
        const qint64 size = qMin(end, kPiece);
        piece.resize(size);
        const qint64 got = readAt(fd, piece.data(), size, end - size);
        // A short read means the file ends before `end`. That sets no errno, so EIO is supplied
        // for the caller.
        if (got != size) {
            if (got >= 0)
                errno = EIO;
            return -1;
        }
        // For `end` 100000 the first piece starts at 34464; a last line feed at index 10 in it
        // gives 34475.
        if (const void* found = ::memrchr(piece.constData(), '\n', static_cast<size_t>(size)))
            return end - size + (static_cast<const char*>(found) - piece.constData()) + 1;
        end -= size;
    }
    return 0;
}

void closeInBackground(FileDescriptor file)
{
    if (!file.isOpen())
        return;
    // The thread takes over the descriptor and nobody learns how the close went, so data that must
    // last has to be synced beforehand.
    std::thread([fd = file.release()] { ::close(fd); }).detach();
}

bool syncFolder(const QString& folder)
{
    // A folder reached through a link is synced all the same.
    const FileDescriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.isOpen())
        return false;
    // The result is worked out before `dir` closes, so errno still belongs to the sync.
    return databaseFileCalls().sync(dir.get()) == 0 || errno == EINVAL;
}

} // namespace records::file_io
