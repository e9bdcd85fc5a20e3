#pragma once

#include "drawing.h"

#include "records/record_fields.h"

#include <QString>

namespace printing {

// Report pages are laid out in dots of a 600 dots-per-inch canvas: with the
// default line spacing of 100 dots the 38 lines of a record fill 161 mm of
// an A4 page.
inline constexpr int kReportDotsPerInch = 600;
inline constexpr int kDefaultReportLineSpacing = 100;
// An A4 page's width at that resolution, for when the printer gives none.
inline constexpr int kReportPrintableWidth = 2100 * kReportDotsPerInch / 254;

// The line spacing setting as a whole number of dots; an empty or unreadable
// setting gives the default.
int reportLineSpacing(const QString& setting);

// What one "Media Destruction Record" page shows.
struct ReportPageValues {
    int iPage = 1;
    // The moment of printing, as the header shows it.
    QString printedDate = {};
    QString printedTime = {};
    int lineSpacing = kDefaultReportLineSpacing;
    // The record as the main window shows it: trimmed texts, the Media Type
    // as the Type list shows it; its number follows the title.
    records::RecordFields fields = {};
    // The page's printable area in dots; 0 when the printer gives none.
    int printableWidth = 0;
    int printableHeight = 0;
};

// The page: every line at x = 200, the first at y = lineSpacing, the rule
// of hyphens at 38 times the spacing. A report is proof on paper, so a line
// wider than the page is printed up to two points smaller, else wrapped, its
// value going on under its value column and the lines below moving down; and
// a page whose wrapped values would run off its bottom is set in a smaller
// font throughout. Nothing is cut.
Drawing PrintRecordCanvas(const ReportPageValues& page);

} // namespace printing
