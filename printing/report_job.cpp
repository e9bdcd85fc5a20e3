/*
 * Runs a report print job from the operator's dialogs to the end of the document. The checks come
 * first, so backing out of any of them leaves no job open. Once the job has started, each record
 * is shown in the window, given a page and drawn through the callback, and any failure aborts the
 * job.
 */
#include "report_job.h"

#include "printed_moment.h"
#include "printer_lookup.h"
#include "printing_messages.h"

#include "platform/message_boxes.h"
#include "platform/printer.h"

namespace printing {

namespace {

// The printer chosen is the one labels are printed on, named either way.
bool isTheLabelPrinter(platform::Printer& printer, const QString& labelPrinterName)
{
    // A listing that yields nothing counts as no printers, so the label printer question is then
    // not asked.
    const QList<platform::InstalledPrinter> installed =
        printer.installedPrinters().value_or(QList<platform::InstalledPrinter>());
    const int index = GetPrinterIndex(installed, labelPrinterName);
    // The index has to be tested first, since the value for a missing printer is no position in
    // the list.
    return index != kPrinterNotInstalled && installed.at(index).name == printer.currentPrinter();
}

} // namespace

void PrintRecordCanvas(const ReportHost& host, platform::Printer& printer, const QDateTime& now,
                       const records::RecordFields& record, int iPage)
{
    const QSize printable = printer.printableSize();
    replay(PrintRecordCanvas({.iPage = iPage,
                              .printedDate = printedDate(now.date()),
                              .printedTime = printedTime(now.time()),
                              .lineSpacing = reportLineSpacing(host.reportLineSpacing()),
                              .fields = record,
                              .printableWidth = printable.width(),
                              .printableHeight = printable.height()}),
           printer);
}

bool PrintHighlightedRecords(ReportHost& host, platform::Printer& printer, platform::MessageBoxes& boxes,
                             const std::function<void(const records::RecordFields& record, int iPage)>& printRecordCanvas)
{
    const QList<int> records = host.highlightedRecordsBottomUp();
    if (records.isEmpty()) {
        boxes.information(messages::NoRecordsSelected());
        return false;
    }
    if (!printer.printDialog())
        return false;
    // This has to follow the print dialog, where the operator may have changed the current
    // printer.
    if (isTheLabelPrinter(printer, host.labelPrinterName())
        && boxes.show(platform::MessageBoxes::Kind::Warning, platform::MessageBoxes::Buttons::YesNo,
                      messages::reportOnLabelPrinter(printer.currentPrinter()))
               != platform::MessageBoxes::Answer::Yes)
        return false;
    // "Cancel" there means no print, as in the print dialog; the layout keeps
    // its own positions whatever margins were chosen.
    if (!printer.pageSetupDialog(platform::PageSetupPreset{}))
        return false;

    // The layout computes its text widths at this same resolution.
    printer.setResolution(kReportDotsPerInch);
    if (!printer.beginDoc(messages::ReportJobTitle())) {
        boxes.error(messages::jobNotStarted(printer.currentPrinter()));
        return false;
    }
    int page = 1;
    for (const int record : records) {
        host.ShowRecordData(record);
        // The job opens on its first page, so three records need only two new pages.
        if (page != 1 && !printer.newPage()) {
            // The job is aborted before the message appears, so it does not stay open while the
            // operator reads.
            printer.abortDoc();
            boxes.error(messages::jobFailed(printer.currentPrinter()));
            return false;
        }
        // Pages count from 1 whatever the record numbers: records 4 and 7 become pages 1 and 2.
        printRecordCanvas(host.storedRecord(record), page);
        ++page;
    }
    if (!printer.endDoc()) {
        printer.abortDoc();
        boxes.error(messages::jobFailed(printer.currentPrinter()));
        return false;
    }
    return true;
}

} // namespace printing
