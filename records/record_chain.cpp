/*
 * Builds and reads the text of a record chain, where an entry's value hashes the value before it
 * together with the hash of its own record line. The appending side works on a ChainState in
 * memory: chaining a line moves the state on and returns text that the caller still has to write.
 * The reading side rebuilds such a state from the two ends of the file, or walks backwards through
 * it for the value at an earlier record. Both readers recognise entries through parseEntry, and
 * the backward walk relies on a state that matches the same file.
 */
#include "record_chain.h"

#include "file_io.h"
#include "sha256.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

namespace records::chain {

namespace {

constexpr QByteArrayView kFormatLine = "# TOLM Logger record chain 1";
constexpr QByteArrayView kStartPrefix = "# start ";
constexpr QByteArrayView kAdoptedPrefix = "# adopted ";
constexpr QByteArrayView kLatePrefix = "# late ";
// Far more than the header, or one entry and its late mark, take.
constexpr qint64 kTailBytes = 4096;

// The lines are views into `text`, which must outlive them. A final line feed adds no empty line,
// but an unfinished last line is returned like a whole one, so callers that care must check for
// its line feed themselves.
QList<QByteArrayView> splitLines(QByteArrayView text)
{
    QList<QByteArrayView> lines;
    qsizetype begin = 0;
    while (begin < text.size()) {
        qsizetype end = text.indexOf('\n', begin);
        if (end < 0)
            end = text.size();
        lines.append(text.sliced(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

} // namespace

bool isHexValue(QByteArrayView text)
{
    // Lower-case hex digits only, as the program writes them; looked up
    // rather than compared, as a check reads two of these per record.
    static constexpr auto kNotHexDigit = [] {
        std::array<unsigned char, 256> table{};
        table.fill(1);
        for (unsigned char c = '0'; c <= '9'; ++c)
            table[c] = 0;
        for (unsigned char c = 'a'; c <= 'f'; ++c)
            table[c] = 0;
        return table;
    }();
    if (text.size() != 64)
        return false;
    // One bad character leaves a 1 that later characters cannot clear. The cast keeps bytes above
    // 127 from becoming negative indexes.
    unsigned char notHex = 0;
    for (const char c : text)
        notHex |= kNotHexDigit[static_cast<unsigned char>(c)];
    return notHex == 0;
}

bool parseCount(QByteArrayView text, qsizetype& value)
{
    // Eighteen digits reach at most 10^18 - 1, which a 64-bit qsizetype holds, so the sum below
    // cannot overflow. "0" passes, "07" does not, and `value` is left alone on failure.
    if (text.isEmpty() || text.size() > 18 || (text.size() > 1 && text.front() == '0'))
        return false;
    qsizetype number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    value = number;
    return true;
}

// Checks the form only, not whether the value follows from the entry before. The hash and value
// are views into `line`; on failure `entry` may already hold the number.
bool parseEntry(QByteArrayView line, Entry& entry)
{
    constexpr qsizetype kHexDigits = 64;
    const qsizetype blank = line.indexOf(' ');
    // For record 12 the first blank is at 2, so the line must have 2 + 1 + 64 + 1 + 64 = 132
    // characters and its second blank at 67. The length is tested first, which keeps that index
    // and the slices below in range.
    if (blank <= 0 || line.size() != blank + 1 + kHexDigits + 1 + kHexDigits || line[blank + 1 + kHexDigits] != ' ')
        return false;
    const QByteArrayView lineHash = line.sliced(blank + 1, kHexDigits);
    const QByteArrayView value = line.sliced(blank + 2 + kHexDigits, kHexDigits);
    // Records are numbered from 1; an entry "0" follows no record.
    if (!parseCount(line.first(blank), entry.number) || entry.number < 1 || !isHexValue(lineHash)
        || !isHexValue(value))
        return false;
    entry.lineHash = lineHash;
    entry.value = value;
    return true;
}

QByteArray ChainSeed()
{
    return lineHash("TOLM Logger record chain");
}

QByteArray newChainStart()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    // Eight words of 4 bytes make 32 bytes, hence the 64 digits that isHexValue asks for.
    return QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
}

QByteArray lineHash(QByteArrayView line)
{
    return Sha256::hex(line);
}

QByteArray nextChainValue(QByteArrayView previousValue, QByteArrayView lineHashHex)
{
    Sha256 hash;
    hash.addData(previousValue);
    hash.addData(lineHashHex);
    return hash.hexResult();
}

QString chainPathFor(const QString& databasePath)
{
    return databasePath + QStringLiteral(".chain");
}

// readChainState expects these three lines in this order. `count` and `last` are not written; they
// come back from the entries.
QByteArray ChainState::headerText() const
{
    return kFormatLine.toByteArray() + '\n' + kStartPrefix.toByteArray() + start + '\n'
        + kAdoptedPrefix.toByteArray() + QByteArray::number(adopted) + '\n';
}

QByteArray lateMark(qsizetype record)
{
    return kLatePrefix.toByteArray() + QByteArray::number(record);
}

bool parseLateMark(QByteArrayView line, qsizetype& record)
{
    return line.startsWith(kLatePrefix) && parseCount(line.sliced(kLatePrefix.size()), record);
}

QByteArray ChainState::lateChainLine(QByteArrayView line)
{
    // The mark must be made before chainLine raises `count`: with 7 records chained, both the mark
    // and the entry then say 8.
    QByteArray text = lateMark(count + 1) + '\n';
    text += chainLine(line);
    return text;
}

// Moves the state on at once, whether or not the text ever reaches the file, so each returned
// entry must be written, in order, or kept for later.
QByteArray ChainState::chainLine(QByteArrayView line)
{
    const QByteArray hash = lineHash(line);
    last = nextChainValue(last, hash);
    ++count;
    return QByteArray::number(count) + ' ' + hash + ' ' + last + '\n';
}

ReadStatus readChainState(const QString& chainPath, ChainState& state)
{
    using namespace file_io;
    const FileDescriptor file(openFile(chainPath, O_RDONLY));
    if (!file.isOpen())
        return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
        return ReadStatus::Unreadable;
    const qint64 size = info.st_size;

    QByteArray head(qMin<qint64>(size, kTailBytes), '\0');
    if (readAt(file.get(), head.data(), head.size(), 0) != head.size())
        return ReadStatus::Unreadable;
    const QList<QByteArrayView> headLines = splitLines(head);
    // Filled separately, so that the caller's state changes only when the result is Ok.
    ChainState read;
    // Three line feeds prove that the header lines exist and are whole before they are indexed;
    // otherwise a torn "# adopted 1" could pass for the start of "# adopted 12".
    if (head.count('\n') < 3 || headLines[0] != kFormatLine || !headLines[1].startsWith(kStartPrefix)
        || !headLines[2].startsWith(kAdoptedPrefix))
        return ReadStatus::Malformed;
    read.start = headLines[1].sliced(kStartPrefix.size()).toByteArray();
    if (!isHexValue(read.start) || !parseCount(headLines[2].sliced(kAdoptedPrefix.size()), read.adopted))
        return ReadStatus::Malformed;
    // Stands when the chain has no entry yet; the first record then follows the start value.
    read.last = read.start;

    // A piece torn by a crash has no line feed: the last whole line counts,
    // and the next append cuts the piece off first.
    const qint64 whole = endOfLastLine(file.get(), size);
    if (whole < 0)
        return ReadStatus::Unreadable;
    // With whole lines up to byte 10000, the window covers bytes 5904 to 9999.
    const qint64 windowStart = qMax<qint64>(0, whole - kTailBytes);
    QByteArray tail(whole - windowStart, '\0');
    if (readAt(file.get(), tail.data(), tail.size(), windowStart) != tail.size())
        return ReadStatus::Unreadable;
    QList<QByteArrayView> tailLines = splitLines(tail);
    // The window may begin inside a line.
    if (windowStart > 0 && !tailLines.isEmpty())
        tailLines.removeFirst();
    bool found = false;
    for (qsizetype i = tailLines.size() - 1; i >= 0 && !found; --i) {
        const QByteArrayView entry = tailLines[i];
        if (entry.isEmpty() || entry.front() == '#')
            continue;
        Entry parsed;
        // Only the last line that is neither empty nor a "#" line is judged; damage further up is
        // not noticed here.
        if (!parseEntry(entry, parsed))
            return ReadStatus::Malformed;
        read.count = parsed.number;
        read.last = parsed.value.toByteArray();
        found = true;
    }
    // The window reaches back past any run of "#" lines the program writes.
    if (!found && windowStart > 0)
        return ReadStatus::Malformed;
    state = read;
    return ReadStatus::Ok;
}

// `state` answers for the start and for the newest record without opening the file. `value` is set
// only when true is returned.
bool chainValueAfter(const QString& chainPath, const ChainState& state, qsizetype record, QByteArray& value)
{
    using namespace file_io;
    if (record == 0) {
        value = state.start;
        return true;
    }
    if (record == state.count) {
        value = state.last;
        return true;
    }
    if (record > state.count)
        return false;
    const FileDescriptor file(openFile(chainPath, O_RDONLY));
    struct stat info;
    if (!file.isOpen() || ::fstat(file.get(), &info) != 0)
        return false;
    // A negative result, from a failed read, skips the loop and ends in false.
    qint64 end = endOfLastLine(file.get(), info.st_size);
    // Backwards a piece at a time; `carry` is the start of a line whose
    // beginning lies in the next piece back.
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray carry;
    while (end > 0) {
        const qint64 size = qMin(end, kPiece);
        QByteArray piece(size, '\0');
        if (readAt(file.get(), piece.data(), size, end - size) != size)
            return false;
        piece += carry;
        end -= size;
        qsizetype lineEnd = piece.size();
        for (;;) {
            const qsizetype lineFeed = piece.lastIndexOf('\n', lineEnd - 1);
            if (lineFeed < 0 && end > 0)
                break;
            const qsizetype lineStart = lineFeed + 1;
            Entry entry;
            const QByteArrayView line = QByteArrayView(piece).sliced(lineStart, lineEnd - lineStart);
            if (!line.isEmpty() && line.front() != '#' && parseEntry(line, entry)) {
                if (entry.number == record) {
                    value = entry.value.toByteArray();
                    return true;
                }
                // Numbers rise through the file, so on the way back a smaller one means the record
                // is absent: looking for 5, meeting 4 before any 5 settles it.
                if (entry.number < record)
                    return false;
            }
            // The first line of the file has been looked at, so nothing is left to search.
            if (lineFeed < 0)
                return false;
            lineEnd = lineFeed;
        }
        carry = piece.left(lineEnd);
    }
    return false;
}

} // namespace records::chain
