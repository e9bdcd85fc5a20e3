/*
 * Maps a hash of each successfully destroyed medium's serial number to the newest line that
 * records it. Indexing resumes at m_indexed, so idle-time calls and a question share the same
 * progress, and find first catches up with all remaining lines. The caller passes the same lines
 * each time and calls reset when they are replaced.
 */
#include "destroyed_media_index.h"

#include "record_fields.h"
#include "record_split.h"

#include "outcomes/outcome_catalogue.h"
#include "platform/text_codec.h"

#include <array>

namespace records {

namespace {

constexpr int kMediaSNField = static_cast<int>(RecordField::MediaSN);
constexpr int kResultField = static_cast<int>(RecordField::Result);

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

size_t serialKey(QByteArrayView utf8)
{
    return qHash(utf8);
}

// The key of a serial number as stored: UTF-8 bytes as they are, anything
// else (a Windows-1252 line) through its text.
size_t storedSerialKey(QByteArrayView raw)
{
    // Both spellings of a number must give one key: an é stored as the single byte E9 is hashed
    // like its UTF-8 form C3 A9.
    if (isAscii(raw) || platform::isValidUtf8(raw))
        return serialKey(raw);
    return serialKey(platform::encodeLine(platform::decodeLine(raw)));
}

} // namespace

std::optional<DestroyedMediaIndex::Found> DestroyedMediaIndex::find(const RecordLines& lines,
                                                                   const QString& mediaSerial)
{
    const QString serial = trimRecordText(mediaSerial);
    if (serial.isEmpty())
        return std::nullopt;
    indexSome(lines, lines.count());
    const auto found = m_newestLine.constFind(serialKey(platform::encodeLine(serial)));
    if (found == m_newestLine.cend())
        return std::nullopt;
    const QString line = lines.line(*found);
    if (trimRecordText(recordPiece(line, kMediaSNField)) != serial)
        return std::nullopt;
    // Line indexes start at 0 and record numbers at 1, so index 4 is reported as record 5.
    return Found{*found + 1, trimRecordText(recordPiece(line, static_cast<int>(RecordField::Date)))};
}

void DestroyedMediaIndex::reset()
{
    m_newestLine.clear();
    m_indexed = 0;
}

bool DestroyedMediaIndex::indexSome(const RecordLines& lines, qsizetype maxLines)
{
    // Only a shrunken count is noticed here; lines replaced by as many or more need an explicit
    // reset.
    if (lines.count() < m_indexed)
        reset();
    // With 10 lines, 4 indexed and maxLines 3, this call stops at 7 and returns false; the next
    // reaches 10 and returns true.
    const qsizetype end = qMin(lines.count(), m_indexed + maxLines);
    for (; m_indexed < end; ++m_indexed) {
        const QByteArrayView line = lines.rawLine(m_indexed);
        if (RecordLines::isHeaderLine(line))
            continue;
        const RecordFieldBytes fields = viewerFieldBytes(line);
        if (!outcomes::sanitizes(outcomes::kindOfStoredResult(fields[kResultField])))
            continue;
        const QByteArrayView serial = fields[kMediaSNField];
        // Lines are visited in ascending order and insert replaces an earlier entry, so the newest
        // line remains.
        if (!serial.isEmpty())
            m_newestLine.insert(storedSerialKey(serial), m_indexed);
    }
    return m_indexed == lines.count();
}

} // namespace records
