// A record line as the database file may hold it, and a record made from the
// same text: its fields are the text's pieces between ", ".

#include "fuzz_check.h"

#include "platform/text_codec.h"
#include "records/record_fields.h"
#include "records/record_split.h"

using namespace records;

namespace {

bool isTrimmed(QStringView text)
{
    return text.isEmpty() || (text.front().unicode() > 32 && text.back().unicode() > 32);
}

void checkSplit(const QString& line)
{
    const QStringList pieces = splitRecordLine(line);
    const qsizetype commas = line.count(u',');
    FUZZ_CHECK(pieces.size() == qMax<qsizetype>(kRecordPieceCount, commas + 1));
    // Nothing is lost or added: the pieces put back together are the line.
    FUZZ_CHECK(pieces.mid(0, commas + 1).join(u',') == line);
    for (qsizetype k = commas + 1; k < pieces.size(); ++k)
        FUZZ_CHECK(pieces[k].isEmpty());

    for (int k = 0; k < pieces.size() + 2; ++k)
        FUZZ_CHECK(recordPiece(line, k) == pieces.value(k));

    const RecordFields fields = viewerFields(line);
    for (int i = 0; i < kRecordFieldCount; ++i) {
        const QString& shown = fields.values[i];
        FUZZ_CHECK(shown == trimRecordText(pieces[i]));
        FUZZ_CHECK(isTrimmed(shown) && pieces[i].contains(shown));
    }
}

QString withoutLineBreaksAndCommas(QString text)
{
    text.remove(u',');
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

void checkMadeRecord(const QString& text)
{
    const QStringList parts = text.split(QStringLiteral(", "));
    RecordFields record;
    for (int i = 1; i < kRecordFieldCount && i < parts.size(); ++i)
        record.values[i] = parts[i];
    bool isNumber = false;
    qsizetype number = parts[0].trimmed().toLongLong(&isNumber);
    if (!isNumber)
        number = text.size();

    const QString line = makeRecordLine(number, record);
    FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
    const QStringList pieces = splitRecordLine(line);
    FUZZ_CHECK(pieces.size() == kRecordPieceCount);
    FUZZ_CHECK(pieces[0] == QString::number(number));
    for (int i = 1; i < kRecordFieldCount; ++i)
        FUZZ_CHECK(pieces[i] == u' ' + withoutLineBreaksAndCommas(record.values[i]));
    FUZZ_CHECK(pieces[kRecordFieldCount] == u" ");

    // What is written reads back as the same line.
    FUZZ_CHECK(platform::decodeLine(platform::encodeLine(line)) == line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = platform::decodeLine(fuzz::bytesOf(data, size));
    checkSplit(text);
    checkMadeRecord(text);
    return 0;
}
