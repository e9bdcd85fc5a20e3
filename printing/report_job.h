#pragma once

#include "report_host.h"
#include "report_layout.h"

#include <QDateTime>

#include <functional>

namespace platform {
class MessageBoxes;
class Printer;
} // namespace platform

namespace printing {

// One page for the record, numbered iPage, on the printer's open job.
void PrintRecordCanvas(const ReportHost& host, platform::Printer& printer, const QDateTime& now,
                       const records::RecordFields& record, int iPage);

// "Print": one page per highlighted record, oldest record first, after the
// print and page setup dialogs; "Cancel" in either prints nothing. The host
// shows each record as its page is printed; `printRecordCanvas` draws the
// page from the stored record. A job the system refuses or fails is told to
// the operator and never left open. True when the pages were printed.
bool PrintHighlightedRecords(ReportHost& host, platform::Printer& printer, platform::MessageBoxes& boxes,
                             const std::function<void(const records::RecordFields& record, int iPage)>& printRecordCanvas);

} // namespace printing
