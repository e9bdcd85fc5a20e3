#pragma once

#include <QString>
#include <QStringList>

namespace printing {

// Labels and reports are proof on paper: a line wider than its paper is
// printed smaller or wrapped, never cut.
//
// Both print in Courier, whose characters are all 0.6 em wide, so a line's
// width follows from its length alone.

// Width in dots of `characters` Courier characters at `pointSize`.
int courierTextWidth(qsizetype characters, int pointSize, int dotsPerInch);

// How many Courier characters at `pointSize` fit in `widthDots`.
qsizetype courierCharactersWithin(int widthDots, int pointSize, int dotsPerInch);

// One line as it goes onto the paper: its point size and its pieces, the
// first where the line was to stand and each further one on a line below.
struct FittedLine {
    int pointSize = 0;
    QStringList pieces;
};

// Fits `text` into `widthDots`: as it is at `pointSize` when it fits; else
// at the largest size down to `smallestPointSize` at which it fits; else
// wrapped at `pointSize`, at a blank where one falls within the line, each
// further piece indented by `indent` blanks (a value's caption width, so the
// value stays in its column).
FittedLine fitCourierLine(const QString& text, int pointSize, int smallestPointSize, int widthDots, int dotsPerInch,
                          qsizetype indent = 0);

} // namespace printing
