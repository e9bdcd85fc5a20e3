#include "record_database.h"

#include "database_file_calls.h"
#include "platform/text_codec.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

using file_io::FileDescriptor;
using file_io::openFile;
using file_io::readAt;

namespace {

FileResult failure(int error)
{
    return FileResult{false, file_io::errorText(error)};
}

enum class Lock { Taken, NotSupported, HeldElsewhere, Failed };

// The exclusive lock a program using the database holds. Some file
// systems, such as some network shares, cannot lock at all; there the file
// is used without it.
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

qsizetype recordLineCount(const RecordLines& lines)
{
    return lines.count() - lines.headerLineCount();
}

// A kept record line with its number replaced; a line that does not begin
// with a number keeps its text and gets the number in front.
QByteArray renumberedLine(QByteArrayView line, qsizetype number)
{
    qsizetype digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    const QByteArray prefix = QByteArray::number(number);
    if (digits > 0 && line.sliced(digits).startsWith(", "))
        return prefix + line.sliced(digits).toByteArray();
    return prefix + ", " + line.toByteArray();
}

// The record lines (not archive header lines) of `text`, each ended by LF.
template <typename Each>
void forEachRecordLine(QByteArrayView text, Each each)
{
    qsizetype begin = 0;
    while (begin < text.size()) {
        qsizetype end = text.indexOf('\n', begin);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(begin, end - begin);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!RecordLines::isHeaderLine(line))
            each(line);
        begin = end + 1;
    }
}

} // namespace

DatabaseAccess CheckDatabaseAccess(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 && errno == ENOENT)
        return DatabaseAccess::Missing;
    const FileDescriptor file(openFile(path, O_RDWR));
    if (!file.isOpen()) {
        const int error = errno;
        return error == EACCES || error == EROFS || error == EPERM ? DatabaseAccess::ReadOnly : DatabaseAccess::InUse;
    }
    int error = 0;
    const Lock lock = lockExclusively(file.get(), error);
    if (lock == Lock::Taken)
        ::flock(file.get(), LOCK_UN);
    return lock == Lock::HeldElsewhere || lock == Lock::Failed ? DatabaseAccess::InUse : DatabaseAccess::Free;
}

bool FileInUse(const QString& path)
{
    const DatabaseAccess access = CheckDatabaseAccess(path);
    return access == DatabaseAccess::InUse || access == DatabaseAccess::ReadOnly;
}

RecordDatabase::RecordDatabase(QString path) : m_path(std::move(path)) {}

void RecordDatabase::setPath(const QString& path)
{
    if (path != m_path) {
        release();
        m_knownSize = -1;
    }
    m_path = path;
    m_chainEndsWhole = false;
}

bool RecordDatabase::exists() const
{
    struct stat info;
    return ::stat(QFile::encodeName(m_path).constData(), &info) == 0;
}

FileResult RecordDatabase::createEmpty() const
{
    const FileDescriptor file(openFile(m_path, O_WRONLY | O_CREAT));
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
        const qsizetype n = file_io::readSome(file.get(), target, maxBytes);
        if (n < 0)
            readError = errno;
        return n;
    });
    if (!loaded)
        return failure(readError);
    // What others append after this is theirs to be read before an append.
    m_knownSize = info.st_size;
    return {};
}

int RecordDatabase::openHeld()
{
    const QByteArray name = QFile::encodeName(m_path);
    struct stat atPath;
    const bool present = ::stat(name.constData(), &atPath) == 0;
    const int statError = present ? 0 : errno;
    if (m_file.isOpen()) {
        struct stat held;
        if (present && ::fstat(m_file.get(), &held) == 0 && held.st_dev == atPath.st_dev
            && held.st_ino == atPath.st_ino && held.st_nlink > 0)
            return 0;
        // The file was removed or replaced (a share that went away, an
        // archive): writing on would put records where nobody looks.
        release();
        m_knownSize = -1;
    }
    if (!present)
        return statError;
    FileDescriptor file(openFile(m_path, O_RDWR | O_APPEND));
    if (!file.isOpen())
        return errno;
    return takeFile(std::move(file));
}

int RecordDatabase::takeFile(FileDescriptor file)
{
    int lockError = 0;
    switch (lockExclusively(file.get(), lockError)) {
    case Lock::Taken:
        m_lockless = false;
        break;
    case Lock::NotSupported:
        m_lockless = true;
        break;
    case Lock::HeldElsewhere:
    case Lock::Failed:
        return lockError;
    }
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
        return errno;
    if (m_knownSize < 0)
        m_knownSize = info.st_size;
    m_file = std::move(file);
    return 0;
}

RecordDatabase::HoldResult RecordDatabase::hold()
{
    const int error = openHeld();
    if (error == 0)
        return {};
    return HoldResult{false, error == EWOULDBLOCK || error == EAGAIN, file_io::errorText(error)};
}

void RecordDatabase::release()
{
    m_file.reset();
    m_lockless = false;
}

FileResult RecordDatabase::startEmpty()
{
    int error = openHeld();
    if (error == ENOENT) {
        FileDescriptor created(openFile(m_path, O_RDWR | O_APPEND | O_CREAT));
        error = created.isOpen() ? takeFile(std::move(created)) : errno;
    }
    if (error != 0)
        return failure(error);
    if (::ftruncate(m_file.get(), 0) != 0)
        return failure(errno);
    m_knownSize = 0;
    forgetTornAppend();
    return {};
}

FileResult RecordDatabase::readOthersLines(RecordLines& lines)
{
    struct stat info;
    if (::fstat(m_file.get(), &info) != 0)
        return failure(errno);
    const qint64 size = info.st_size;
    if (size <= m_knownSize) {
        m_knownSize = size;
        return {};
    }
    QByteArray added(size - m_knownSize, '\0');
    const qint64 got = readAt(m_file.get(), added.data(), added.size(), m_knownSize);
    if (got < 0)
        return failure(errno);
    added.truncate(got);
    qsizetype begin = 0;
    while (begin < added.size()) {
        qsizetype end = added.indexOf('\n', begin);
        if (end < 0)
            end = added.size();
        QByteArrayView line = QByteArrayView(added).sliced(begin, end - begin);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.appendRaw(line);
        begin = end + 1;
    }
    m_knownSize += got;

    // The other program chained what it wrote: the chain goes on from there.
    m_chainEndsWhole = false;
    if (chainAttached() && m_chainPending.isEmpty()) {
        chain::ChainState state;
        if (chain::readChainState(chain::chainPathFor(m_path), state) == chain::ReadStatus::Ok
            && state.start == m_chain.start) {
            m_chain = state;
            m_fileChained = state.count;
            m_fileLast = state.last;
        }
    }
    return {};
}

StoreResult RecordDatabase::storeRecord(RecordLines& lines, const RecordFields& fields)
{
    FileResult ready;
    if (const int error = openHeld(); error != 0)
        ready = failure(error);
    else if (m_lockless && m_tornAt < 0)
        ready = readOthersLines(lines);

    StoreResult result;
    result.recordNumber = lines.count() + 1;
    QByteArray line = platform::encodeLine(makeRecordLine(result.recordNumber, fields));
    lines.appendRaw(line);
    line.append("\r\n", 2);

    const FileResult written = ready.ok ? appendToFile(line) : ready;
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

FileResult RecordDatabase::appendKeptRecords(RecordLines& lines, const QByteArrayList& keptLines)
{
    if (keptLines.isEmpty())
        return {};
    if (const int error = openHeld(); error != 0)
        return failure(error);
    if (m_lockless && m_tornAt < 0) {
        const FileResult caught = readOthersLines(lines);
        if (!caught.ok)
            return caught;
    }
    QByteArrayList renumbered;
    QByteArray text;
    // Records waiting for the file are in the lines already.
    qsizetype number = lines.count();
    for (const QByteArray& kept : keptLines) {
        renumbered.append(renumberedLine(kept, ++number));
        text += renumbered.last() + "\r\n";
    }
    const FileResult written = appendToFile(text);
    if (!written.ok)
        return written;
    for (const QByteArray& line : renumbered)
        lines.appendRaw(line);
    return {};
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
    if (const int error = openHeld(); error != 0)
        return failure(error);
    const int fd = m_file.get();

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

    // Before the records reach the file the station notes that they are
    // about to, so that a crash before their chain entries are written
    // leaves them known as this station's own.
    const std::optional<chain::RememberedChain> rememberedBefore = m_remembered;
    if (chainAttached() && m_memory.enabled()) {
        qsizetype newRecords = 0;
        QByteArrayView newest;
        forEachRecordLine(recordsWritten, [&](QByteArrayView line) {
            ++newRecords;
            newest = line;
        });
        if (newRecords > 0)
            rememberChain(m_chainPendingCount + newRecords, chain::lineHash(newest));
    }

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
        if (rememberedBefore && m_remembered != rememberedBefore)
            m_memory.remember(m_path, *rememberedBefore);
        m_remembered = rememberedBefore;
        return failure(error);
    }

    m_knownSize = sizeBefore + text.size();
    m_pending.clear();
    m_pendingCount = 0;
    forgetTornAppend();
    chainWritten(recordsWritten);
    return {};
}

FileResult RecordDatabase::attachChain(const RecordLines& lines)
{
    m_chainHealth = ChainHealth::None;
    m_chainError.clear();
    m_chainEndsWhole = false;
    m_chainPending.clear();
    m_chainPendingCount = 0;
    m_lateFirst = m_lateLast = 0;
    m_lostFrom.reset();
    m_lostFoundCount = -1;
    m_remembered = m_memory.recall(m_path);
    const QString chainPath = chain::chainPathFor(m_path);
    switch (chain::readChainState(chainPath, m_chain)) {
    case chain::ReadStatus::Ok:
        m_fileChained = m_chain.count;
        m_fileLast = m_chain.last;
        m_chainHealth = ChainHealth::Whole;
        if (m_remembered) {
            checkAgainstMemory(lines);
            if (m_chainHealth == ChainHealth::Lost)
                return FileResult{false, QCoreApplication::translate("RecordDatabase", "the record chain is not the one this station wrote")};
        }
        if (!m_chainPending.isEmpty()) {
            const FileResult late = appendChainText();
            if (!late.ok)
                return late;
        }
        rememberChain(0, m_remembered ? m_remembered->newestHash : QByteArray());
        return {};
    case chain::ReadStatus::Unreadable:
        m_chainHealth = ChainHealth::NotAChain;
        m_chainError = QCoreApplication::translate("RecordDatabase", "it cannot be read");
        return FileResult{false, m_chainError};
    case chain::ReadStatus::Malformed:
        m_chainHealth = ChainHealth::NotAChain;
        m_chainError = QCoreApplication::translate("RecordDatabase", "not a record chain");
        return FileResult{false, m_chainError};
    case chain::ReadStatus::Missing:
        break;
    }

    // Deleting the chain must not make the records look like an old
    // database's: once this station has kept a chain here, a missing one is
    // a loss to report, not a chain to start.
    const qsizetype records = recordLineCount(lines);
    if (m_remembered && records > 0) {
        m_chainHealth = ChainHealth::Lost;
        m_lostFrom = m_remembered;
        return FileResult{false, QCoreApplication::translate("RecordDatabase", "the record chain has gone")};
    }

    // A database from before the chain: its records are chained as they
    // stand now, and the chain says how many there were.
    m_chain = chain::ChainState{};
    m_chain.start = m_chain.last = chain::newChainStart();
    m_chain.adopted = records;
    m_fileChained = 0;
    m_fileLast = m_chain.start;
    m_chainHealth = ChainHealth::Whole;
    m_chainPending = m_chain.headerText();
    // Written a piece at a time: a million records would otherwise hold the
    // whole chain in memory at once.
    constexpr qsizetype kPieceBytes = 1 << 20;
    FileResult written;
    for (qsizetype i = 0; i < lines.count(); ++i) {
        const QByteArrayView line = lines.rawLine(i);
        if (RecordLines::isHeaderLine(line))
            continue;
        m_chainPending += m_chain.chainLine(line);
        ++m_chainPendingCount;
        if (m_chainPending.size() >= kPieceBytes && written.ok)
            written = appendChainText();
    }
    const FileResult last = appendChainText();
    rememberChain(m_chainPendingCount, QByteArray());
    return written.ok ? last : written;
}

void RecordDatabase::checkAgainstMemory(const RecordLines& lines)
{
    const chain::RememberedChain remembered = *m_remembered;
    const QString chainPath = chain::chainPathFor(m_path);
    QByteArray value;
    if (m_chain.start != remembered.start || m_chain.count < remembered.chained
        || !chain::chainValueAfter(chainPath, m_chain, remembered.chained, value) || value != remembered.last) {
        m_chainHealth = ChainHealth::Lost;
        m_lostFrom = remembered;
        m_lostFoundCount = m_chain.count;
        return;
    }

    // Records this station wrote whose entries never reached the file: the
    // newest records of the database, when the newest is the one it wrote.
    const qsizetype lost = remembered.unchained - (m_chain.count - remembered.chained);
    if (lost <= 0 || remembered.newestHash.isEmpty() || recordLineCount(lines) - lost < m_chain.count)
        return;
    QList<qsizetype> ours;
    for (qsizetype i = lines.count() - 1; i >= 0 && ours.size() < lost; --i) {
        if (!RecordLines::isHeaderLine(lines.rawLine(i)))
            ours.prepend(i);
    }
    if (ours.size() < lost || chain::lineHash(lines.rawLine(ours.last())) != remembered.newestHash)
        return;
    m_lateFirst = m_chain.count + 1;
    for (const qsizetype i : ours) {
        m_chainPending += m_chain.lateChainLine(lines.rawLine(i));
        ++m_chainPendingCount;
    }
    m_lateLast = m_chain.count;
}

FileResult RecordDatabase::restartChain()
{
    const QByteArray start = chainAttached() ? m_chain.last : chain::newChainStart();
    m_chain = chain::ChainState{.start = start, .adopted = 0, .count = 0, .last = start};
    m_chainHealth = ChainHealth::Whole;
    m_chainError.clear();
    m_chainEndsWhole = false;
    m_lateFirst = m_lateLast = 0;
    m_lostFrom.reset();
    m_lostFoundCount = -1;
    m_fileChained = 0;
    m_fileLast = start;
    m_chainPending = m_chain.headerText();
    m_chainPendingCount = 0;
    const FileResult written = appendChainText();
    rememberChain(0, QByteArray());
    return written;
}

void RecordDatabase::chainWritten(QByteArrayView written)
{
    if (!chainAttached())
        return;
    forEachRecordLine(written, [&](QByteArrayView line) {
        m_chainPending += m_chain.chainLine(line);
        ++m_chainPendingCount;
    });
    if (m_chainPendingCount == 0)
        return;
    if (appendChainText().ok)
        rememberChain(0, QByteArray());
}

FileResult RecordDatabase::appendChainText()
{
    if (m_chainPending.isEmpty())
        return {};
    const auto behind = [this](int error) {
        m_chainHealth = ChainHealth::Behind;
        m_chainError = file_io::errorText(error);
        return failure(error);
    };
    // Only a new chain, which starts with its header, creates the file: a
    // chain file that has gone is a loss, not a place to start entries. A
    // new chain starts the file afresh: what is there belongs to a database
    // that is gone, or is a piece of this header torn by a crash.
    const bool newChain = m_chainPending.startsWith("# TOLM Logger record chain");
    const FileDescriptor file(
        openFile(chain::chainPathFor(m_path), O_RDWR | O_APPEND | (newChain ? O_CREAT | O_TRUNC : 0)));
    if (!file.isOpen())
        return behind(errno);
    const int fd = file.get();
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return behind(errno);
    // A piece torn by a crash is cut off, however long, so every entry stays
    // whole; after this object's own complete write the file is known to
    // end whole. A file without one whole line is no chain to cut.
    if (!m_chainEndsWhole && info.st_size > 0) {
        const qint64 whole = file_io::endOfLastLine(fd, info.st_size);
        if (whole < 0)
            return behind(errno);
        if (whole == 0) {
            m_chainHealth = ChainHealth::NotAChain;
            m_chainError = QCoreApplication::translate("RecordDatabase", "not a record chain");
            return FileResult{false, m_chainError};
        }
        if (whole < info.st_size && databaseFileCalls().truncate(fd, static_cast<off_t>(whole)) != 0)
            return behind(errno);
    }
    m_chainEndsWhole = false;
    qsizetype done = 0;
    while (done < m_chainPending.size()) {
        const ssize_t n = databaseFileCalls().write(fd, m_chainPending.constData() + done,
                                                    size_t(m_chainPending.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            // The entries that went out whole stay; a torn one is dropped
            // from the file before the next append writes it again.
            if (done > 0) {
                const qsizetype wholeEnd = m_chainPending.lastIndexOf('\n', done - 1) + 1;
                forEachRecordLine(QByteArrayView(m_chainPending).first(wholeEnd), [&](QByteArrayView line) {
                    if (line.startsWith('#'))
                        return;
                    const qsizetype lastBlank = line.lastIndexOf(' ');
                    m_fileLast = line.sliced(lastBlank + 1).toByteArray();
                    ++m_fileChained;
                    --m_chainPendingCount;
                });
                m_chainPending.remove(0, wholeEnd);
            }
            return behind(error);
        }
        done += n;
    }
    if (m_sync && databaseFileCalls().sync(fd) != 0)
        return behind(errno);
    m_chainPending.clear();
    m_chainPendingCount = 0;
    m_fileChained = m_chain.count;
    m_fileLast = m_chain.last;
    m_chainEndsWhole = true;
    m_chainHealth = ChainHealth::Whole;
    m_chainError.clear();
    return {};
}

void RecordDatabase::rememberChain(qsizetype unchained, const QByteArray& newestHash)
{
    if (!m_memory.enabled())
        return;
    const chain::RememberedChain remembered{
        .start = m_chain.start,
        .chained = m_fileChained,
        .last = m_fileLast,
        .unchained = unchained,
        .newestHash = unchained > 0 ? newestHash : QByteArray(),
    };
    QString error;
    if (m_memory.remember(m_path, remembered, &error)) {
        m_remembered = remembered;
        m_memoryError.clear();
    } else {
        m_memoryError = error;
    }
}

bool RecordDatabase::rememberArchive(const QString& archivePath, QString* systemError)
{
    if (!m_memory.enabled() || !chainAttached())
        return true;
    return m_memory.remember(archivePath,
                             chain::RememberedChain{.start = m_chain.start,
                                                    .chained = m_fileChained,
                                                    .last = m_fileLast,
                                                    .unchained = 0,
                                                    .newestHash = {}},
                             systemError);
}

QString RecordDatabase::chainStatusText() const
{
    const QString chainPath = chain::chainPathFor(m_path);
    switch (m_chainHealth) {
    case ChainHealth::Behind:
        return chainBehindText(chainPath, m_chainError, m_chainPendingCount);
    case ChainHealth::NotAChain:
        return chainDamagedText(chainPath, m_chainError);
    case ChainHealth::Lost:
        return chainLostStatusText(chainPath);
    case ChainHealth::None:
    case ChainHealth::Whole:
        break;
    }
    if (!m_memoryError.isEmpty())
        return chainMemoryFailedText(m_memory.filePath(), m_memoryError);
    return {};
}

QString RecordDatabase::chainLostText() const
{
    if (m_chainHealth != ChainHealth::Lost || !m_lostFrom)
        return {};
    return records::chainLostText(m_path, chain::chainPathFor(m_path), m_lostFrom->chained, m_lostFoundCount);
}

} // namespace records
