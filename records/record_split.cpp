/*
 * Cuts a record line at each comma, with no quoting, either into strings or into views of its raw
 * bytes. viewerFields trims the pieces that splitRecordLine gives; viewerFieldBytes finds and
 * trims its fields in one pass.
 */
#include "record_split.h"

namespace records {

QStringList splitRecordLine(QStringView line)
{
    QStringList pieces;
    pieces.reserve(kRecordPieceCount);
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = line.indexOf(u',', start);
        if (comma < 0) {
            pieces.append(line.mid(start).toString());
            break;
        }
        pieces.append(line.mid(start, comma - start).toString());
        start = comma + 1;
    }
    // Lets viewerFields index each field unchecked: "7, x" gives two pieces and 22 empty ones.
    while (pieces.size() < kRecordPieceCount)
        pieces.append(QString());
    return pieces;
}

QString recordPiece(QStringView line, int k)
{
    qsizetype start = 0;
    for (int i = 0; i < k; ++i) {
        const qsizetype comma = line.indexOf(u',', start);
        if (comma < 0)
            return QString();
        start = comma + 1;
    }
    const qsizetype comma = line.indexOf(u',', start);
    return (comma < 0 ? line.mid(start) : line.mid(start, comma - start)).toString();
}

QString trimRecordText(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(begin, end - begin).toString();
}

RecordFields viewerFields(QStringView line)
{
    const QStringList pieces = splitRecordLine(line);
    RecordFields fields;
    for (int i = 0; i < kRecordFieldCount; ++i)
        fields.values[i] = trimRecordText(pieces.at(i));
    return fields;
}

RecordFieldBytes viewerFieldBytes(QByteArrayView line)
{
    RecordFieldBytes fields;
    qsizetype start = 0;
    // A start equal to the size is still a field, the empty one after a final comma: in "a," the
    // second field is empty at 2, then start becomes 3 and the loop ends, leaving the other views
    // null.
    for (int f = 0; f < kRecordFieldCount && start <= line.size(); ++f) {
        qsizetype end = line.indexOf(',', start);
        if (end < 0)
            end = line.size();
        qsizetype first = start;
        qsizetype last = end;
        // Without uchar, bytes from 0x80 on would be negative where char is signed, and be cut off
        // as blanks.
        while (first < last && uchar(line[first]) <= 32)
            ++first;
        while (last > first && uchar(line[last - 1]) <= 32)
            --last;
        // A view into the caller's bytes, which must outlive the result.
        fields[std::size_t(f)] = line.sliced(first, last - first);
        start = end + 1;
    }
    return fields;
}

} // namespace records
