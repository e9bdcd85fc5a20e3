#include "chain_memory.h"

#include "file_io.h"
#include "replacement_file.h"
#include "record_chain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records::chain {

namespace {

constexpr QByteArrayView kFormatLine = "# TOLM Logger remembered chains 1";
// Far more than any station's list of databases.
constexpr qint64 kMaximumSize = 4 * 1024 * 1024;

// One line of the file; false for a line that is not one.
bool parseLine(const QByteArray& line, QString& key, RememberedChain& chain)
{
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 6 || !isHexValue(parts[0]) || !parseCount(parts[1], chain.chained) || !isHexValue(parts[2])
        || !parseCount(parts[3], chain.unchained) || (parts[4] != "-" && !isHexValue(parts[4])) || parts[5].isEmpty())
        return false;
    chain.start = parts[0];
    chain.last = parts[2];
    chain.newestHash = parts[4] == "-" ? QByteArray() : parts[4];
    key = QString::fromUtf8(QByteArray::fromPercentEncoding(parts[5]));
    return true;
}

QByteArray lineFor(const QString& key, const RememberedChain& chain)
{
    return chain.start + ' ' + QByteArray::number(chain.chained) + ' ' + chain.last + ' '
        + QByteArray::number(chain.unchained) + ' ' + (chain.newestHash.isEmpty() ? QByteArray("-") : chain.newestHash)
        + ' ' + key.toUtf8().toPercentEncoding("/") + '\n';
}

} // namespace

ChainMemory::ChainMemory(QString filePath) : m_filePath(std::move(filePath)) {}

QString ChainMemory::keyFor(const QString& databasePath)
{
    return QDir::cleanPath(QFileInfo(databasePath).absoluteFilePath());
}

void ChainMemory::loadOnce() const
{
    if (m_loaded || !enabled())
        return;
    // A file that cannot be read is tried again next time, and never
    // written over meanwhile: it holds what the station knows of its
    // other databases.
    using namespace file_io;
    m_unreadable.clear();
    const FileDescriptor file(openFile(m_filePath, O_RDONLY));
    if (!file.isOpen()) {
        m_loaded = errno == ENOENT;
        if (!m_loaded)
            m_unreadable = errorText(errno);
        return;
    }
    struct stat info;
    if (::fstat(file.get(), &info) != 0) {
        m_unreadable = errorText(errno);
        return;
    }
    if (info.st_size > kMaximumSize) {
        m_unreadable = QCoreApplication::translate("ChainMemory", "it is too large to hold remembered chains");
        return;
    }
    if (info.st_size == 0) {
        m_loaded = true;
        return;
    }
    QByteArray bytes(info.st_size, '\0');
    if (const qint64 read = readAt(file.get(), bytes.data(), bytes.size(), 0); read != bytes.size()) {
        m_unreadable = read < 0 ? errorText(errno) : QCoreApplication::translate("ChainMemory", "it could not be read whole");
        return;
    }
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines.front() != kFormatLine) {
        m_unreadable = QCoreApplication::translate("ChainMemory", "it does not hold remembered chains");
        return;
    }
    m_loaded = true;
    m_fileEnd = bytes.lastIndexOf('\n') + 1;
    // The last piece is either empty or a line a crash tore.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        QString key;
        RememberedChain chain;
        if (parseLine(lines[i], key, chain))
            m_chains.insert(key, chain);
    }
}

std::optional<RememberedChain> ChainMemory::recall(const QString& databasePath) const
{
    loadOnce();
    const auto found = m_chains.constFind(keyFor(databasePath));
    if (found == m_chains.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<QString> ChainMemory::chainEndingAt(const QByteArray& last, const QString& except) const
{
    loadOnce();
    const QString skipped = keyFor(except);
    for (auto it = m_chains.constBegin(); it != m_chains.constEnd(); ++it) {
        if (it.key() != skipped && it->chained > 0 && it->last == last)
            return it.key();
    }
    return std::nullopt;
}

bool ChainMemory::remember(const QString& databasePath, const RememberedChain& chain, QString* systemError)
{
    if (!enabled())
        return true;
    loadOnce();
    if (!m_unreadable.isEmpty()) {
        if (systemError)
            *systemError = m_unreadable;
        return false;
    }
    const QString key = keyFor(databasePath);
    const auto found = m_chains.constFind(key);
    if (found != m_chains.constEnd() && *found == chain && !m_unsaved)
        return true;
    m_chains.insert(key, chain);

    const QByteArray line = lineFor(key, chain);
    const bool appendable = !m_unsaved && m_fileEnd > 0 && m_fileEnd + line.size() <= kRewriteSize;
    const int error = appendable ? append(line) : rewrite();
    m_unsaved = error != 0;
    if (error != 0) {
        if (systemError)
            *systemError = file_io::errorText(error);
        return false;
    }
    return true;
}

// 0, or the error: the file is then as it was.
int ChainMemory::append(const QByteArray& line)
{
    using namespace file_io;
    const FileDescriptor file(openFile(m_filePath, O_WRONLY));
    if (!file.isOpen())
        return errno == ENOENT ? rewrite() : errno;
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
        return errno;
    // Cut shorter than this station wrote it: written anew whole rather than
    // padded out to where its lines ended.
    if (info.st_size < m_fileEnd)
        return rewrite();
    // What lies past the last whole line is a torn one.
    if (info.st_size != m_fileEnd && ::ftruncate(file.get(), m_fileEnd) != 0)
        return errno;
    if (::lseek(file.get(), m_fileEnd, SEEK_SET) != m_fileEnd)
        return errno;
    if (!writeAll(file.get(), line.constData(), line.size()) || (m_sync && ::fdatasync(file.get()) != 0)) {
        const int error = errno;
        // Taken back, so that no half line is left to read. Should that
        // fail as well, the half line is still no line, and the next change
        // writes the file anew.
        if (::ftruncate(file.get(), m_fileEnd) != 0)
            m_fileEnd = -1;
        return error;
    }
    m_fileEnd += line.size();
    return 0;
}

int ChainMemory::rewrite()
{
    QByteArray text = kFormatLine.toByteArray() + '\n';
    for (auto it = m_chains.constBegin(); it != m_chains.constEnd(); ++it)
        text += lineFor(it.key(), it.value());
    if (!file_io::replaceFile(m_filePath, text, m_sync))
        return errno;
    m_fileEnd = text.size();
    return 0;
}

} // namespace records::chain
