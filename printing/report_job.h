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

// One page for the record the host's fields show now, numbered iPage, on
// the printer's open job.
void PrintRecordCanvas(const ReportHost& host, platform::Printer& printer, const QDateTime& now, int iPage);

// "Print": one page per highlighted record, oldest record first, after the
// print and page setup dialogs; "Cancel" in either prints nothing. `printRecordCanvas` draws the page for the
// record the host shows. A job the system refuses or fails is told to the
// operator and never left open. True when the pages were printed.
bool PrintHighlightedRecords(ReportHost& host, platform::Printer& printer, platform::MessageBoxes& boxes,
                             const std::function<void(int iPage)>& printRecordCanvas);

} // namespace printing
