#include "label_job.h"

#include "printer_lookup.h"
#include "printing_messages.h"

#include "platform/message_boxes.h"
#include "platform/printer.h"
#include "records/record_split.h"

#include <QFileInfo>

#include <algorithm>

namespace printing {

namespace {

// The device's paper length field holds 16 bits.
constexpr int kLongestPaper = 32767;

// Makes the printer that was current before a label job current again
// however the job ends.
class CurrentPrinterKept {
public:
    explicit CurrentPrinterKept(platform::Printer& printer) : m_printer(printer), m_previous(printer.currentPrinter())
    {
    }
    ~CurrentPrinterKept()
    {
        if (!m_previous.isEmpty() && m_printer.currentPrinter() != m_previous)
            m_printer.setCurrentPrinter(m_previous);
    }
    CurrentPrinterKept(const CurrentPrinterKept&) = delete;
    CurrentPrinterKept& operator=(const CurrentPrinterKept&) = delete;

private:
    platform::Printer& m_printer;
    QString m_previous;
};

// The "Printing" window and the loaded logo last as long as the job.
class PrintingWindowShown {
public:
    explicit PrintingWindowShown(platform::Printer& printer) : m_printer(printer) { m_printer.showPrintingWindow(); }
    ~PrintingWindowShown()
    {
        m_printer.freeBitmaps();
        m_printer.closePrintingWindow();
    }
    PrintingWindowShown(const PrintingWindowShown&) = delete;
    PrintingWindowShown& operator=(const PrintingWindowShown&) = delete;

private:
    platform::Printer& m_printer;
};

QString failureText(const LabelJob& job, const QString& text)
{
    return job.fType ? text + messages::RecordKeptReprint() : text;
}

} // namespace

int GetPrinterIndexAlert(const QString& szPrinterName, platform::Printer& printer, platform::MessageBoxes& boxes)
{
    const int index = GetPrinterIndex(printer.installedPrinters().value_or(QList<platform::InstalledPrinter>()),
                                      szPrinterName);
    if (index == kPrinterNotInstalled)
        boxes.error(messages::printerNotLocated(szPrinterName));
    return index;
}

bool PrintLabel(const LabelJob& job, platform::Printer& printer, platform::MessageBoxes& boxes)
{
    // The list is taken once: the index found must name the same printer.
    const QList<platform::InstalledPrinter> installed =
        printer.installedPrinters().value_or(QList<platform::InstalledPrinter>());
    const int index = GetPrinterIndex(installed, job.printerName);
    if (index == kPrinterNotInstalled) {
        boxes.error(messages::printerNotLocated(job.printerName));
        return false;
    }
    const int length = job.fType ? FindLabelLength(job.settings) : kTestLabelLength;

    const CurrentPrinterKept previousPrinter(printer);
    const QString labelPrinter = installed.at(index).name;
    // The printer may have gone since the list was taken.
    if (!printer.setCurrentPrinter(labelPrinter)) {
        boxes.error(messages::printerNotLocated(job.printerName));
        return false;
    }
    if (printer.hasDeviceSettings())
        printer.setUserPaperSize(kLabelWidth, std::min(length, kLongestPaper));
    printer.setResolution(kLabelDotsPerInch);
    // A value too long for the label wraps onto lines of its own, and the
    // label grows with them.
    const int printableWidth = printer.printableSize().width();
    const LabelText recordText =
        job.fType ? labelText(job.newestRecordLine, job.settings, job.newestChainValue,
                              printableWidth > 0 ? std::min(printableWidth, kLabelPrintableWidth)
                                                 : kLabelPrintableWidth)
                  : LabelText{};
    if (recordText.extraLines > 0 && printer.hasDeviceSettings())
        printer.setUserPaperSize(kLabelWidth,
                                 std::min(FindLabelLength(job.settings, recordText.extraLines), kLongestPaper));

    if (!QFileInfo::exists(job.logoPath)) {
        boxes.error(messages::LogoFileNotFound());
        return false;
    }
    const std::optional<QSize> logoSize = printer.loadBitmap(job.logoPath);
    if (!logoSize) {
        boxes.plain(messages::LogoBitmapLoadError());
        return false;
    }

    const PrintingWindowShown printingWindow(printer);
    printer.setPortrait();
    // "Cancel" in the printing window abandons the label.
    if (printer.printingCancelled())
        return false;
    const QString title = job.fType ? messages::recordLabelJobTitle(
                                          records::recordPiece(job.newestRecordLine, 0).trimmed())
                                    : messages::TestLabelJobTitle();
    if (!printer.beginDoc(title)) {
        boxes.error(failureText(job, messages::jobNotStarted(labelPrinter)));
        return false;
    }
    // A logo wholly outside the label: no label, and nothing to say.
    if (!replay({labelLogo(job.settings, job.logoPath, *logoSize)}, printer)) {
        printer.abortDoc();
        return false;
    }
    replay(job.fType ? recordText.drawing : PrintTestLabelData(job.settings, job.printedDate, job.printedTime),
           printer);
    if (printer.printingCancelled()) {
        printer.abortDoc();
        return false;
    }
    if (!printer.endDoc()) {
        printer.abortDoc();
        boxes.error(failureText(job, messages::jobFailed(labelPrinter)));
        return false;
    }
    return true;
}

} // namespace printing
