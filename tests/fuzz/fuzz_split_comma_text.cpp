// Comma text as the machine sends it (8-bit) and as record lines hold it
// (decoded from the file).

#include "fuzz_check.h"

#include "machine/split_comma_text.h"
#include "platform/text_codec.h"

using machine::SplitCommaText;

namespace {

// Writes fields back as comma text that must split into the same fields:
// each quoted, with its quotes doubled.
QString quotedCommaText(const QStringList& fields)
{
    QStringList quoted;
    for (QString field : fields)
        quoted.append(u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"');
    return quoted.join(u',');
}

bool hasBlankOrQuote(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() <= 32 || c == u'"')
            return true;
    }
    return false;
}

void checkSplit(QStringView text)
{
    const QStringList fields = SplitCommaText(text);

    const qsizetype nul = text.indexOf(QChar(u'\0'));
    const QStringView beforeNul = nul < 0 ? text : text.left(nul);
    for (const QString& field : fields)
        FUZZ_CHECK(!field.contains(QChar(u'\0')));

    bool onlyBlanks = true;
    for (const QChar c : beforeNul)
        onlyBlanks = onlyBlanks && c.unicode() >= 1 && c.unicode() <= 32;
    FUZZ_CHECK(fields.isEmpty() == onlyBlanks);

    // Plain text without blanks or quotes splits exactly at its commas, a
    // comma at the end giving one more, empty field.
    if (!beforeNul.isEmpty() && !hasBlankOrQuote(beforeNul))
        FUZZ_CHECK(fields == beforeNul.toString().split(u','));

    FUZZ_CHECK(SplitCommaText(quotedCommaText(fields)) == fields);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    checkSplit(QString::fromLatin1(bytes));
    checkSplit(platform::decodeLine(bytes));
    return 0;
}
