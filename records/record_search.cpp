#include "record_search.h"

#include "record_fields.h"
#include "record_split.h"

#include "platform/text_codec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace records {

namespace {

constexpr char kBlockStart = '\x02';
constexpr char kFieldEnd = '\x03';

// The fields a query is compared with, in the order of a key block. The
// date comes first, so that a number can be looked for in the rest alone.
constexpr std::array<RecordField, 4> kTextFields = {RecordField::Date, RecordField::MediaOwner,
                                                    RecordField::MediaSN, RecordField::MediaPN};
constexpr int kLastFieldNeeded = static_cast<int>(RecordField::MediaPN);

bool isTrimmed(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

QByteArrayView trimmed(QByteArrayView piece)
{
    while (!piece.isEmpty() && isTrimmed(piece.front()))
        piece = piece.sliced(1);
    while (!piece.isEmpty() && isTrimmed(piece.back()))
        piece.chop(1);
    return piece;
}

bool isAscii(QByteArrayView text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

void appendFoldedAscii(QByteArray& to, QByteArrayView text)
{
    const qsizetype at = to.size();
    to.append(text);
    char* data = to.data() + at;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = data[i];
        if (c >= 'A' && c <= 'Z')
            data[i] = char(c + ('a' - 'A'));
    }
}

// Case-folded UTF-8 with every control character a blank, so that a folded
// text never holds the index's separators.
QByteArray foldText(QStringView text)
{
    QString folded = text.toString().toCaseFolded();
    for (QChar& c : folded) {
        if (c.unicode() < 32)
            c = u' ';
    }
    return folded.toUtf8();
}

// Where pieces 0 to kLastFieldNeeded of a raw record line lie; pieces past
// the line's end are empty.
std::array<QByteArrayView, kLastFieldNeeded + 1> neededPieces(QByteArrayView raw)
{
    std::array<QByteArrayView, kLastFieldNeeded + 1> pieces{};
    const char* const begin = raw.data();
    const char* const end = begin + raw.size();
    const char* p = begin;
    for (int k = 0; k <= kLastFieldNeeded && p != nullptr; ++k) {
        const auto* comma = static_cast<const char*>(std::memchr(p, ',', size_t(end - p)));
        pieces[size_t(k)] = QByteArrayView(p, (comma ? comma : end) - p);
        p = comma ? comma + 1 : nullptr;
    }
    return pieces;
}

// A query of digits alone is a number: every date holds the year's digits,
// so a number is never looked for in the dates.
bool isNumberQuery(QByteArrayView folded)
{
    return !folded.isEmpty()
        && std::all_of(folded.begin(), folded.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The text is `number` in decimal, without leading zeros.
bool isNumber(QByteArrayView text, qsizetype number)
{
    char digits[24];
    int length = 0;
    do {
        digits[length++] = char('0' + number % 10);
        number /= 10;
    } while (number > 0);
    if (text.size() != length)
        return false;
    for (int i = 0; i < length; ++i) {
        if (text[i] != digits[length - 1 - i])
            return false;
    }
    return true;
}

// Whether a key block holds the needle. Blocks are a few dozen bytes, too
// short for memmem's set-up to pay.
bool blockContains(const char* block, qsizetype size, const QByteArray& needle)
{
    const char first = needle.front();
    const qsizetype rest = needle.size() - 1;
    const char* const end = block + size - rest;
    for (const char* p = block; p < end;) {
        p = static_cast<const char*>(std::memchr(p, first, size_t(end - p)));
        if (!p)
            return false;
        if (std::memcmp(p + 1, needle.constData() + 1, size_t(rest)) == 0)
            return true;
        ++p;
    }
    return false;
}

} // namespace

void RecordSearchIndex::clear()
{
    m_keys.clear();
    m_keys.squeeze();
    m_blockStarts.assign(1, 0);
    m_unusualNumbers.clear();
    m_numberNotPosition.clear();
}

bool RecordSearchIndex::update(const RecordLines& lines, qsizetype maxLines)
{
    if (lines.count() < indexedLines())
        clear();
    const qsizetype from = indexedLines();
    qsizetype to = lines.count();
    if (maxLines >= 0)
        to = qMin(to, from + maxLines);
    // Room for every line not yet indexed, taken once rather than slice by
    // slice; a key block is a few dozen bytes. Grown by half at least, so a
    // record stored now and then does not copy the whole index each time.
    const qsizetype remaining = lines.count() - from;
    if (m_keys.capacity() - m_keys.size() < (to - from) * 40)
        m_keys.reserve(qMax(m_keys.size() + remaining * 48, m_keys.size() + m_keys.size() / 2));
    if (m_blockStarts.capacity() < size_t(lines.count() + 1))
        m_blockStarts.reserve(qMax(size_t(lines.count() + 1), m_blockStarts.size() + m_blockStarts.size() / 2));
    for (qsizetype i = from; i < to; ++i)
        addLine(lines.rawLine(i), i);
    return upToDate(lines);
}

void RecordSearchIndex::addLine(QByteArrayView raw, qsizetype index)
{
    if (RecordLines::isHeaderLine(raw)) {
        m_numberNotPosition.push_back(index);
        m_blockStarts.push_back(m_keys.size());
        return;
    }
    const auto pieces = neededPieces(raw);
    bool ascii = isAscii(pieces[0]);
    for (const RecordField field : kTextFields)
        ascii = ascii && isAscii(pieces[size_t(field)]);

    QByteArray number;
    m_keys.append(kBlockStart);
    if (ascii) {
        const QByteArrayView digits = trimmed(pieces[0]);
        if (!isNumber(digits, index + 1))
            number = digits.toByteArray();
        for (const RecordField field : kTextFields) {
            appendFoldedAscii(m_keys, trimmed(pieces[size_t(field)]));
            m_keys.append(kFieldEnd);
        }
    } else {
        // The line decides as a whole whether it is UTF-8 or Windows-1252.
        const QString line = platform::decodeLine(raw);
        number = foldText(trimRecordText(recordPiece(line, 0)));
        if (isNumber(number, index + 1))
            number.clear();
        for (const RecordField field : kTextFields) {
            m_keys.append(foldText(trimRecordText(recordPiece(line, int(field)))));
            m_keys.append(kFieldEnd);
        }
    }
    m_blockStarts.push_back(m_keys.size());

    if (!number.isNull()) {
        m_numberNotPosition.push_back(index);
        m_unusualNumbers.emplace(std::move(number), index);
    }
}

QByteArray RecordSearchIndex::foldQuery(QStringView query)
{
    return foldText(trimRecordText(query));
}

std::vector<qsizetype> RecordSearchIndex::scan(const QByteArray& folded, const std::vector<qsizetype>* within) const
{
    std::vector<qsizetype> found;
    const char* const keys = m_keys.constData();
    const bool skipDate = isNumberQuery(folded);
    const auto check = [&](qsizetype line) {
        const char* begin = keys + m_blockStarts[size_t(line)];
        const char* const end = keys + m_blockStarts[size_t(line) + 1];
        if (skipDate && begin != end) {
            const auto* dateEnd = static_cast<const char*>(std::memchr(begin, kFieldEnd, size_t(end - begin)));
            begin = dateEnd ? dateEnd + 1 : end;
        }
        if (blockContains(begin, end - begin, folded))
            found.push_back(line);
    };
    if (within) {
        for (const qsizetype line : *within) {
            if (line >= indexedLines())
                break;
            check(line);
        }
    } else {
        found.reserve(size_t(indexedLines() / 8));
        for (qsizetype line = 0; line < indexedLines(); ++line)
            check(line);
    }
    return found;
}

RecordSearchIndex::Matches RecordSearchIndex::find(const QByteArray& folded, const std::vector<qsizetype>* within) const
{
    Matches matches;
    if (folded.isEmpty())
        return matches;
    // Narrowing pays while the last result is a small part of the records;
    // a result of most of them is as fast checked afresh.
    if (within && qsizetype(within->size()) * 4 > indexedLines())
        within = nullptr;
    matches.byText = scan(folded, within);

    // The record number: normally the line's position, otherwise one of the
    // few lines noted while indexing.
    bool ok = false;
    const qlonglong number = folded.toLongLong(&ok);
    if (ok && number >= 1 && number <= indexedLines() && QByteArray::number(number) == folded
        && !std::binary_search(m_numberNotPosition.begin(), m_numberNotPosition.end(), qsizetype(number - 1)))
        matches.byNumber.push_back(qsizetype(number - 1));
    const auto [first, last] = m_unusualNumbers.equal_range(folded);
    for (auto it = first; it != last; ++it)
        matches.byNumber.push_back(it->second);
    std::sort(matches.byNumber.begin(), matches.byNumber.end());
    return matches;
}

const std::vector<qsizetype>& RecordFilter::apply(const RecordSearchIndex& index, QStringView query)
{
    const QByteArray folded = RecordSearchIndex::foldQuery(query);
    // A number grown into a date ("06" to "06 mar") looks in the dates too,
    // which the number's result never did.
    const bool narrows = !m_folded.isEmpty() && folded.contains(m_folded)
        && isNumberQuery(folded) == isNumberQuery(m_folded) && m_indexedLines == index.indexedLines();
    m_folded = folded;
    m_indexedLines = index.indexedLines();
    m_newestFirst.clear();
    if (folded.isEmpty()) {
        m_byText.clear();
        return m_newestFirst;
    }
    RecordSearchIndex::Matches matches = index.find(folded, narrows ? &m_byText : nullptr);
    m_byText = std::move(matches.byText);

    // The record whose number was typed comes first; then the others, newest
    // first, each line once. Both lists ascend.
    m_newestFirst.reserve(m_byText.size() + matches.byNumber.size());
    m_newestFirst.assign(matches.byNumber.rbegin(), matches.byNumber.rend());
    std::set_difference(m_byText.rbegin(), m_byText.rend(), matches.byNumber.rbegin(), matches.byNumber.rend(),
                        std::back_inserter(m_newestFirst), std::greater<>());
    return m_newestFirst;
}

} // namespace records
