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

enum class Lock { Taken, NotSupported, HeldElsewhere, Failed };

// The exclusive lock every append holds. Some file systems, such as some
// network shares, cannot lock at all; there the file is used without it.
Lock lockExclusively(int fd, int& error)
{
    for (;;) {
        if (databaseFileCalls().lock(fd, LOCK_EX | LOCK_NB) == 0)
            return Lock::Taken;
        error = errno;
        if (error == EINTR)
            continue;
        if (error == EWOULDBLOCK || error == EAGAIN)
            return Lock::HeldElsewhere;
        if (error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS)
            return Lock::NotSupported;
        return Lock::Failed;
    }
}

// Reads up to `size` bytes from `offset` into `target`; fewer only where
// the file ends. Returns the count read, or -1 with errno set.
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

} // namespace

bool FileInUse(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 && errno == ENOENT)
        return false;
    const FileDescriptor file(openFile(path, O_RDWR));
    if (!file.isOpen())
        return true;
    int error = 0;
    const Lock lock = lockExclusively(file.get(), error);
    if (lock == Lock::Taken)
        ::flock(file.get(), LOCK_UN);
    return lock == Lock::HeldElsewhere || lock == Lock::Failed;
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
    forgetTornAppend();
}

void RecordDatabase::forgetTornAppend()
{
    m_tornAt = -1;
    m_tornLead.clear();
}

void RecordDatabase::dropWrittenPending(qint64 written)
{
    qsizetype lineStart = 0;
    for (;;) {
        const qsizetype lineEnd = m_pending.indexOf("\r\n", lineStart);
        if (lineEnd < 0 || lineEnd + 2 > written)
            break;
        lineStart = lineEnd + 2;
        --m_pendingCount;
    }
    m_pending.remove(0, lineStart);
}

FileResult RecordDatabase::checkTornAppend(int fd, qint64 fileSize, qint64& onFile)
{
    onFile = 0;
    const QByteArray intended = m_tornLead + m_pending;
    // One byte more than the torn text, to see whether anything follows it.
    QByteArray found;
    if (fileSize > m_tornAt) {
        found.resize(qMin<qint64>(fileSize - m_tornAt, intended.size() + 1));
        const qint64 got = readAt(fd, found.data(), found.size(), m_tornAt);
        if (got < 0)
            return failure(errno);
        found.truncate(got);
    }
    qsizetype matching = 0;
    while (matching < found.size() && matching < intended.size() && found[matching] == intended[matching])
        ++matching;
    if (fileSize - m_tornAt == matching) {
        onFile = matching;
        return {};
    }
    // Something else has changed the file since. The waiting records that
    // are whole in it stay there; the rest are appended like any others, and
    // a torn line stays a line of its own.
    dropWrittenPending(matching - m_tornLead.size());
    forgetTornAppend();
    return {};
}

FileResult RecordDatabase::appendToFile(QByteArrayView newLines)
{
    // Opened for reading too, to see how the file ends.
    const FileDescriptor file(openFile(m_path, O_RDWR | O_APPEND));
    if (!file.isOpen())
        return failure(errno);
    const int fd = file.get();
    int lockError = 0;
    const Lock lock = lockExclusively(fd, lockError);
    if (lock == Lock::HeldElsewhere || lock == Lock::Failed)
        return failure(lockError);

    struct stat info;
    if (::fstat(fd, &info) != 0)
        return failure(errno);

    // The text this append sets out to write begins at `start` with `lead`,
    // the line break the file's last line lacks, and then the waiting and the
    // new records; the file may already hold the first `onFile` bytes of it.
    qint64 start = info.st_size;
    QByteArray lead;
    qint64 onFile = 0;
    if (m_tornAt >= 0) {
        const FileResult checked = checkTornAppend(fd, info.st_size, onFile);
        if (!checked.ok)
            return checked;
    }
    if (m_tornAt >= 0) {
        start = m_tornAt;
        lead = m_tornLead;
        // Written afresh where the torn text can be taken back now, so that
        // none of it rests on a write whose sync failed.
        if (onFile > 0 && databaseFileCalls().truncate(fd, static_cast<off_t>(start)) == 0)
            onFile = 0;
    } else if (start > 0) {
        char last = 0;
        const qint64 n = readAt(fd, &last, 1, start - 1);
        if (n != 1)
            return failure(n < 0 ? errno : EIO);
        // A line torn by a crash stays a line of its own.
        if (last == '\r')
            lead = "\n";
        else if (last != '\n')
            lead = "\r\n";
    }

    // Every record in the file after this append that was not there before
    // it: waiting ones already whole in the file from a torn append count.
    const QByteArray recordsWritten = m_pending + newLines.toByteArray();

    QByteArray text;
    text.reserve(lead.size() + m_pending.size() + newLines.size());
    text.append(lead);
    text.append(m_pending);
    text.append(newLines);
    text.remove(0, static_cast<qsizetype>(onFile));
    const off_t sizeBefore = static_cast<off_t>(start + onFile);

    // One write, so a crash leaves at most the last line torn. A failed
    // append is taken back, so the file is as it was and the waiting records
    // are written whole next time; where taking it back fails too, the next
    // append finishes the text from where this one stopped.
    qsizetype done = 0;
    int error = 0;
    while (done < text.size()) {
        const ssize_t n = databaseFileCalls().write(fd, text.constData() + done, static_cast<size_t>(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    if (error == 0 && m_sync && databaseFileCalls().sync(fd) != 0)
        error = errno;
    if (error != 0) {
        if (done > 0 && databaseFileCalls().truncate(fd, sizeBefore) != 0) {
            m_tornAt = start;
            m_tornLead = lead;
        }
        return failure(error);
    }

    m_pending.clear();
    m_pendingCount = 0;
    forgetTornAppend();
    chainWritten(recordsWritten);
    return {};
}

FileResult RecordDatabase::attachChain(const RecordLines& lines)
{
    m_chainAttached = false;
    m_chainEndsWhole = false;
    m_chainPending.clear();
    const QString chainPath = chain::chainPathFor(m_path);
    switch (chain::readChainState(chainPath, m_chain)) {
    case chain::ReadStatus::Ok:
        m_chainAttached = true;
        return {};
    case chain::ReadStatus::Unreadable:
    case chain::ReadStatus::Malformed:
        return FileResult{false, QStringLiteral("not a record chain")};
    case chain::ReadStatus::Missing:
        break;
    }

    // A database from before the chain: its records are chained as they
    // stand now, and the chain says how many there were.
    qsizetype adopted = 0;
    for (qsizetype i = 0; i < lines.count(); ++i)
        adopted += RecordLines::isHeaderLine(lines.rawLine(i)) ? 0 : 1;
    m_chain = chain::ChainState{};
    m_chain.start = m_chain.last = chain::newChainStart();
    m_chain.adopted = adopted;
    m_chainPending = m_chain.headerText();
    m_chainAttached = true;
    // Written a piece at a time: a million records would otherwise hold the
    // whole chain in memory at once.
    constexpr qsizetype kPieceBytes = 1 << 20;
    FileResult written;
    for (qsizetype i = 0; i < lines.count(); ++i) {
        const QByteArrayView line = lines.rawLine(i);
        if (RecordLines::isHeaderLine(line))
            continue;
        m_chainPending += m_chain.chainLine(line);
        if (m_chainPending.size() >= kPieceBytes && written.ok)
            written = appendChainText();
    }
    const FileResult last = appendChainText();
    return written.ok ? last : written;
}

FileResult RecordDatabase::restartChain()
{
    const QByteArray start = m_chainAttached ? m_chain.last : chain::newChainStart();
    m_chain = chain::ChainState{.start = start, .adopted = 0, .count = 0, .last = start};
    m_chainAttached = true;
    m_chainEndsWhole = false;
    // A chain file left at this path belongs to a database that is gone.
    QFile::remove(chain::chainPathFor(m_path));
    m_chainPending = m_chain.headerText();
    return appendChainText();
}

void RecordDatabase::chainWritten(QByteArrayView written)
{
    if (!m_chainAttached)
        return;
    qsizetype begin = 0;
    while (begin < written.size()) {
        qsizetype end = written.indexOf('\n', begin);
        if (end < 0)
            end = written.size();
        QByteArrayView line = written.sliced(begin, end - begin);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!RecordLines::isHeaderLine(line))
            m_chainPending += m_chain.chainLine(line);
        begin = end + 1;
    }
    appendChainText();
}

FileResult RecordDatabase::appendChainText()
{
    if (m_chainPending.isEmpty())
        return {};
    const FileDescriptor file(openFile(chain::chainPathFor(m_path), O_RDWR | O_APPEND | O_CREAT, 0666));
    if (!file.isOpen())
        return failure(errno);
    const int fd = file.get();
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return failure(errno);
    // An entry torn by a crash is dropped, so every entry stays whole; after
    // this object's own complete write the file is known to end whole.
    if (!m_chainEndsWhole && info.st_size > 0) {
        QByteArray tail(qMin<qint64>(info.st_size, 4096), '\0');
        const qint64 got = readAt(fd, tail.data(), tail.size(), info.st_size - tail.size());
        if (got != tail.size())
            return failure(got < 0 ? errno : EIO);
        if (!tail.endsWith('\n')) {
            const qsizetype lastBreak = tail.lastIndexOf('\n');
            const off_t keep = lastBreak < 0 ? 0 : off_t(info.st_size - tail.size() + lastBreak + 1);
            if (databaseFileCalls().truncate(fd, keep) != 0)
                return failure(errno);
        }
    }
    m_chainEndsWhole = false;
    qsizetype done = 0;
    while (done < m_chainPending.size()) {
        const ssize_t n = ::write(fd, m_chainPending.constData() + done, size_t(m_chainPending.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            // The entries that went out whole stay; a torn one is dropped
            // from the file before the next append writes it again.
            if (done > 0)
                m_chainPending.remove(0, m_chainPending.lastIndexOf('\n', done - 1) + 1);
            return failure(error);
        }
        done += n;
    }
    if (m_sync && ::fsync(fd) != 0)
        return failure(errno);
    m_chainPending.clear();
    m_chainEndsWhole = true;
    return {};
}

} // namespace records
