#include "record_database.h"

#include "database_file_calls.h"
#include "platform/text_codec.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

namespace {

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

FileResult failure(int error)
{
    return FileResult{false, errorText(error)};
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

int openFile(const QString& path, int flags, mode_t mode = 0)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(name.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

bool FileInUse(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 && errno == ENOENT)
        return false;
    const FileDescriptor file(openFile(path, O_RDWR));
    if (!file.isOpen())
        return true;
    if (databaseFileCalls().lock(file.get(), LOCK_EX | LOCK_NB) != 0)
        return true;
    ::flock(file.get(), LOCK_UN);
    return false;
}

RecordDatabase::RecordDatabase(QString path) : m_path(std::move(path)) {}

bool RecordDatabase::exists() const
{
    struct stat info;
    return ::stat(QFile::encodeName(m_path).constData(), &info) == 0;
}

FileResult RecordDatabase::createEmpty() const
{
    const FileDescriptor file(openFile(m_path, O_WRONLY | O_CREAT, 0666));
    if (!file.isOpen())
        return failure(errno);
    return {};
}

FileResult RecordDatabase::load(RecordLines& lines) const
{
    const FileDescriptor file(openFile(m_path, O_RDONLY));
    if (!file.isOpen())
        return failure(errno);
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
        return failure(errno);

    int readError = 0;
    const bool loaded = lines.load(info.st_size, [&](char* target, qsizetype maxBytes) -> qsizetype {
        for (;;) {
            const ssize_t n = ::read(file.get(), target, static_cast<size_t>(maxBytes));
            if (n >= 0)
                return n;
            if (errno != EINTR) {
                readError = errno;
                return -1;
            }
        }
    });
    if (!loaded)
        return failure(readError);
    return {};
}

StoreResult RecordDatabase::storeRecord(RecordLines& lines, const RecordFields& fields)
{
    StoreResult result;
    result.recordNumber = lines.count() + 1;
    QByteArray line = platform::encodeLine(makeRecordLine(result.recordNumber, fields));
    lines.appendRaw(line);
    line.append("\r\n", 2);

    const FileResult written = appendToFile(line);
    if (!written.ok) {
        m_pending.append(line);
        ++m_pendingCount;
        result.ok = false;
        result.systemError = written.systemError;
    }
    result.pendingCount = m_pendingCount;
    return result;
}

FileResult RecordDatabase::writePending()
{
    if (m_pendingCount == 0)
        return {};
    return appendToFile(QByteArrayView());
}

void RecordDatabase::discardPending()
{
    m_pending.clear();
    m_pendingCount = 0;
}

FileResult RecordDatabase::appendToFile(QByteArrayView newLines)
{
    // Opened for reading too, to see whether the file's last line is whole.
    const FileDescriptor file(openFile(m_path, O_RDWR | O_APPEND));
    if (!file.isOpen())
        return failure(errno);
    const int fd = file.get();
    if (databaseFileCalls().lock(fd, LOCK_EX | LOCK_NB) != 0)
        return failure(errno);

    struct stat info;
    if (::fstat(fd, &info) != 0)
        return failure(errno);
    const off_t sizeBefore = info.st_size;

    QByteArray text;
    text.reserve(2 + m_pending.size() + newLines.size());
    if (sizeBefore > 0) {
        char last = 0;
        const ssize_t n = ::pread(fd, &last, 1, sizeBefore - 1);
        if (n != 1)
            return failure(n < 0 ? errno : EIO);
        // A line torn by a crash stays a line of its own.
        if (last == '\r')
            text.append('\n');
        else if (last != '\n')
            text.append("\r\n", 2);
    }
    text.append(m_pending);
    text.append(newLines);

    // One write, so a crash leaves at most the last line torn. A write that
    // fails part way is taken back, so a failed append leaves the file as it
    // was and the waiting records are written whole next time.
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t n = databaseFileCalls().write(fd, text.constData() + done, static_cast<size_t>(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            if (done > 0 && databaseFileCalls().truncate(fd, sizeBefore) != 0) {
                // Nothing more can be done; the torn text stays a line of its own.
            }
            return failure(error);
        }
        done += n;
    }
    if (m_sync && databaseFileCalls().sync(fd) != 0) {
        const int error = errno;
        if (databaseFileCalls().truncate(fd, sizeBefore) != 0) {
            // As above.
        }
        return failure(error);
    }
    ::flock(fd, LOCK_UN);

    m_pending.clear();
    m_pendingCount = 0;
    return {};
}

} // namespace records
