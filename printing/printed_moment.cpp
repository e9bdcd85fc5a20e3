#include "printed_moment.h"

#include <QLocale>

namespace printing {

namespace {

// The format without its time-zone fields ("t", "tt", ...) and the blanks
// before them; quoted text stays as it is.
QString withoutTimeZone(const QString& format)
{
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't') {
            while (kept.endsWith(u' '))
                kept.chop(1);
            continue;
        }
        kept.append(c);
    }
    return kept.trimmed();
}

} // namespace

QString printedDate(const QDate& date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString printedTime(const QTime& time)
{
    const QLocale locale;
    return locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

} // namespace printing
