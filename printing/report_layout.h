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
    // as the Type list shows it.
    records::RecordFields fields = {};
};

// The page: every line at x = 200, the first at y = lineSpacing, the rule
// of hyphens at 38 times the spacing.
Drawing PrintRecordCanvas(const ReportPageValues& page);

} // namespace printing
