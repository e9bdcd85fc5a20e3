/*
 * Turns column widths into comma-separated text and back; reading starts from all zeros,
 * overwrites only the entries it accepts and ignores surplus numbers.
 */
#include "list_column_widths.h"

#include <QStringList>

namespace app {

namespace {

// Wider than any screen the station runs on.
constexpr int kWidestColumn = 4000;

} // namespace

ListColumnWidths parseListColumnWidths(const QString& text)
{
    ListColumnWidths widths{};
    const QStringList numbers = text.split(u',');
    for (qsizetype column = 0; column < qsizetype(widths.size()) && column < numbers.size(); ++column) {
        bool ok = false;
        const int width = numbers[column].trimmed().toInt(&ok);
        // "120,,9000" gives 120, 0, 0: the empty entry fails toInt and 9000 exceeds kWidestColumn.
        if (ok && width > 0 && width <= kWidestColumn)
            widths[size_t(column)] = width;
    }
    return widths;
}

QString listColumnWidthsText(const ListColumnWidths& widths)
{
    QStringList numbers;
    for (const int width : widths)
        numbers.append(QString::number(width));
    return numbers.join(u',');
}

} // namespace app
