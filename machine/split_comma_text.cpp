/*
 * Cuts the text in one forward pass: each turn of the main loop takes one field, quoted or plain,
 * then the blanks after it and at most one comma.
 */
#include "split_comma_text.h"

namespace machine {

namespace {

bool isSeparatorBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

} // namespace

QStringList SplitCommaText(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text = text.left(nul);

    const qsizetype end = text.size();
    qsizetype p = 0;
    auto skipBlanks = [&] {
        while (p < end && isSeparatorBlank(text[p]))
            ++p;
    };

    QStringList fields;
    skipBlanks();
    while (p < end) {
        QString field;
        if (text[p] == u'"') {
            ++p;
            // A field whose closing quote is missing runs to the end of the text.
            while (p < end) {
                if (text[p] == u'"') {
                    ++p;
                    if (p < end && text[p] == u'"') {
                        field.append(u'"');
                        ++p;
                        continue;
                    }
                    break;
                }
                field.append(text[p]);
                ++p;
            }
        } else {
            const qsizetype start = p;
            // At a comma this takes nothing, which is how "a,,b" gives an empty middle field.
            while (p < end && text[p].unicode() > 32 && text[p] != u',')
                ++p;
            field = text.mid(start, p - start).toString();
        }
        fields.append(field);
        skipBlanks();
        if (p < end && text[p] == u',') {
            // The loop is about to end, so the last empty field is added here: "a," gives two
            // fields, but "a,\r\n" only one.
            if (p + 1 == end)
                fields.append(QString());
            ++p;
            skipBlanks();
        }
    }
    return fields;
}

} // namespace machine
