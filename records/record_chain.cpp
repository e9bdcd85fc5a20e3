#include "record_chain.h"

#include "sha256.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

namespace records::chain {

namespace {

constexpr QByteArrayView kFormatLine = "# TOLM Logger record chain 1";
constexpr QByteArrayView kStartPrefix = "# start ";
constexpr QByteArrayView kAdoptedPrefix = "# adopted ";
// Far more than the header and one entry take.
constexpr qint64 kTailBytes = 4096;

bool isHexValue(QByteArrayView text)
{
    if (text.size() != 64)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

bool parseCount(QByteArrayView text, qsizetype& value)
{
    bool ok = false;
    const qlonglong number = text.toByteArray().toLongLong(&ok);
    if (!ok || number < 0 || text.isEmpty() || text.front() == '+' || text.front() == '-')
        return false;
    value = qsizetype(number);
    return true;
}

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

QByteArray ChainSeed()
{
    return lineHash("TOLM Logger record chain");
}

QByteArray newChainStart()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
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

QByteArray ChainState::headerText() const
{
    return kFormatLine.toByteArray() + '\n' + kStartPrefix.toByteArray() + start + '\n'
        + kAdoptedPrefix.toByteArray() + QByteArray::number(adopted) + '\n';
}

QByteArray ChainState::chainLine(QByteArrayView line)
{
    const QByteArray hash = lineHash(line);
    last = nextChainValue(last, hash);
    ++count;
    return QByteArray::number(count) + ' ' + hash + ' ' + last + '\n';
}

ReadStatus readChainState(const QString& chainPath, ChainState& state)
{
    QFile file(chainPath);
    if (!file.exists())
        return ReadStatus::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return ReadStatus::Unreadable;

    const QByteArray head = file.read(kTailBytes);
    const QList<QByteArrayView> headLines = splitLines(head);
    ChainState read;
    if (headLines.size() < 3 || headLines[0] != kFormatLine || !headLines[1].startsWith(kStartPrefix)
        || !headLines[2].startsWith(kAdoptedPrefix))
        return ReadStatus::Malformed;
    read.start = headLines[1].sliced(kStartPrefix.size()).toByteArray();
    if (!isHexValue(read.start) || !parseCount(headLines[2].sliced(kAdoptedPrefix.size()), read.adopted))
        return ReadStatus::Malformed;
    read.last = read.start;

    const qint64 size = file.size();
    QByteArray tail = head;
    if (size > head.size()) {
        if (!file.seek(qMax<qint64>(0, size - kTailBytes)))
            return ReadStatus::Unreadable;
        tail = file.read(kTailBytes);
    }
    // An entry torn by a crash has no line feed yet: the last whole entry
    // counts, and the next append starts on a fresh line.
    if (!tail.endsWith('\n')) {
        const qsizetype lastBreak = tail.lastIndexOf('\n');
        tail.truncate(lastBreak < 0 ? 0 : lastBreak + 1);
    }
    const QList<QByteArrayView> tailLines = splitLines(tail);
    for (qsizetype i = tailLines.size() - 1; i >= 0; --i) {
        const QByteArrayView entry = tailLines[i];
        if (entry.isEmpty() || entry.front() == '#')
            continue;
        const QList<QByteArray> parts = entry.toByteArray().split(' ');
        if (parts.size() != 3 || !parseCount(parts[0], read.count) || !isHexValue(parts[1])
            || !isHexValue(parts[2]))
            return ReadStatus::Malformed;
        read.last = parts[2];
        break;
    }
    state = read;
    return ReadStatus::Ok;
}

bool copyChainFile(const QString& databasePath, const QString& archivePath)
{
    QFile from(chainPathFor(databasePath));
    if (!from.exists())
        return true;
    if (!from.open(QIODevice::ReadOnly))
        return false;
    QSaveFile to(chainPathFor(archivePath));
    if (!to.open(QIODevice::WriteOnly))
        return false;
    QByteArray piece;
    while (!(piece = from.read(1 << 20)).isEmpty()) {
        if (to.write(piece) != piece.size())
            return false;
    }
    return from.error() == QFileDevice::NoError && to.commit();
}

} // namespace records::chain
