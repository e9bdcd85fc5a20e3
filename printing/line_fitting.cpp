#include "line_fitting.h"

#include <algorithm>

namespace printing {

namespace {

// Courier's advance is 600 of the font's 1000 units to the em.
constexpr int kAdvancePerMille = 600;
// Below this many characters a wrapped piece would be a column of
// fragments: continuation lines then start at the left edge.
constexpr qsizetype kNarrowestColumn = 12;

} // namespace

int courierTextWidth(qsizetype characters, int pointSize, int dotsPerInch)
{
    return int((qint64(characters) * kAdvancePerMille * pointSize * dotsPerInch + 72 * 1000 - 1) / (72 * 1000));
}

qsizetype courierCharactersWithin(int widthDots, int pointSize, int dotsPerInch)
{
    if (widthDots <= 0 || pointSize <= 0 || dotsPerInch <= 0)
        return 0;
    return qsizetype(qint64(widthDots) * 72 * 1000 / (qint64(kAdvancePerMille) * pointSize * dotsPerInch));
}

FittedLine fitCourierLine(const QString& text, int pointSize, int smallestPointSize, int widthDots, int dotsPerInch,
                          qsizetype indent)
{
    for (int size = pointSize; size >= smallestPointSize && size > 0; --size) {
        if (courierTextWidth(text.size(), size, dotsPerInch) <= widthDots)
            return {size, {text}};
    }

    FittedLine fitted{pointSize, {}};
    const qsizetype perLine = std::max<qsizetype>(1, courierCharactersWithin(widthDots, pointSize, dotsPerInch));
    if (perLine - indent < kNarrowestColumn)
        indent = 0;
    const QString lead(indent, QLatin1Char(' '));
    qsizetype start = 0;
    bool first = true;
    while (start < text.size()) {
        const qsizetype room = first ? perLine : perLine - indent;
        qsizetype end = start + room;
        qsizetype next = end;
        if (end >= text.size()) {
            end = next = text.size();
        } else {
            // The blank at the break is where the line turns; on the first
            // line a caption's own blanks are not a place to break.
            const qsizetype earliest = start + (first ? indent : 0) + 1;
            const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), end);
            if (blank >= earliest) {
                end = blank;
                next = blank + 1;
            }
        }
        fitted.pieces.append((first ? QString() : lead) + text.mid(start, end - start));
        start = next;
        first = false;
    }
    return fitted;
}

} // namespace printing
