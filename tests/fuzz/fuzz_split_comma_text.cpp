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

bool isBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// Text without quotes by another road: cut at every comma, each piece's
// words are fields, a piece without words is one empty field, except a last
// piece of blanks only.
QStringList splitWithoutQuotes(QStringView text)
{
    QStringList fields;
    const QList<QStringView> pieces = text.split(u',');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        bool inWord = false;
        bool hasWord = false;
        for (qsizetype j = 0; j < pieces[i].size(); ++j) {
            if (isBlank(pieces[i][j])) {
                inWord = false;
            } else {
                if (!inWord)
                    fields.append(QString());
                fields.last().append(pieces[i][j]);
                inWord = hasWord = true;
            }
        }
        const bool last = i == pieces.size() - 1;
        if (!hasWord && (!last || (pieces[i].isEmpty() && pieces.size() > 1)))
            fields.append(QString());
    }
    return fields;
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
        onlyBlanks = onlyBlanks && isBlank(c);
    FUZZ_CHECK(fields.isEmpty() == onlyBlanks);

    if (!beforeNul.contains(u'"'))
        FUZZ_CHECK(fields == splitWithoutQuotes(beforeNul));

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
