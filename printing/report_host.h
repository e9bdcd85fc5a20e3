#pragma once

#include "records/record_fields.h"

#include <QList>
#include <QString>

namespace printing {

// What report printing needs of the main window: which records are
// highlighted, the viewer that shows each in the window's fields as its page
// is printed, the record a page is printed from, and the line spacing.
class ReportHost {
public:
    virtual ~ReportHost() = default;

    // Record numbers (from 1) of the highlighted rows, visiting the list from
    // its bottom row up: oldest record first.
    virtual QList<int> highlightedRecordsBottomUp() const = 0;
    // Shows the record in the window's fields.
    virtual void ShowRecordData(int iIndex) = 0;
    // Record iIndex as stored, with its number: a page prints what the record
    // holds, not what the window's lists can show of it.
    virtual records::RecordFields storedRecord(int iIndex) const = 0;
    // The supervisor's line spacing setting, as its edit holds it.
    virtual QString reportLineSpacing() const = 0;
    // The label printer's name as the label setup holds it.
    virtual QString labelPrinterName() const = 0;
};

} // namespace printing
