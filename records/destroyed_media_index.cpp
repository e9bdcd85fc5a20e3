#include "destroyed_media_index.h"

#include "record_fields.h"
#include "record_split.h"

#include "platform/text_codec.h"

#include <array>

namespace records {

namespace {

constexpr int kDateField = static_cast<int>(RecordField::Date);
constexpr int kMediaSNField = static_cast<int>(RecordField::MediaSN);
constexpr int kResultField = static_cast<int>(RecordField::Result);

// The raw bytes of the fields this index needs, cut at the commas without
// decoding the whole line.
bool cutFields(QByteArrayView line, std::array<QByteArrayView, kRecordFieldCount>& fields)
{
    qsizetype begin = 0;
    for (int field = 0; field < kRecordFieldCount; ++field) {
        const qsizetype comma = line.indexOf(',', begin);
        if (comma < 0)
            return false;
        fields[size_t(field)] = line.sliced(begin, comma - begin);
        begin = comma + 1;
    }
    return true;
}

QString fieldText(QByteArrayView raw)
{
    return trimRecordText(platform::decodeLine(raw));
}

} // namespace

bool isSuccessResult(QStringView result)
{
    return result == u"Degaussed" || result == u"Crushed" || result == u"Degaussed and Crushed";
}

std::optional<DestroyedMediaIndex::Found> DestroyedMediaIndex::find(const RecordLines& lines,
                                                                   const QString& mediaSerial)
{
    const QString serial = trimRecordText(mediaSerial);
    if (serial.isEmpty())
        return std::nullopt;
    indexUpTo(lines);
    const auto found = m_destroyed.constFind(serial);
    if (found == m_destroyed.cend())
        return std::nullopt;
    return *found;
}

void DestroyedMediaIndex::reset()
{
    m_destroyed.clear();
    m_indexed = 0;
}

void DestroyedMediaIndex::indexUpTo(const RecordLines& lines)
{
    if (lines.count() < m_indexed)
        reset();
    std::array<QByteArrayView, kRecordFieldCount> fields;
    for (; m_indexed < lines.count(); ++m_indexed) {
        const QByteArrayView line = lines.rawLine(m_indexed);
        if (RecordLines::isHeaderLine(line) || !cutFields(line, fields))
            continue;
        // Cheap tests first: most lines are successes with a serial number.
        const QByteArrayView result = fields[kResultField].trimmed();
        if (result.isEmpty() || result.startsWith("FAILED") || !isSuccessResult(fieldText(result)))
            continue;
        const QString serial = fieldText(fields[kMediaSNField]);
        if (serial.isEmpty())
            continue;
        m_destroyed.insert(serial, {m_indexed + 1, fieldText(fields[kDateField])});
    }
}

} // namespace records
