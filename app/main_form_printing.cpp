// Report and label printing from the main window: "Print" and "Resume" of
// the "Report" group, the "Label" group, the label of every run, and what
// the printing windows see of this window.

#include "main_form.h"
#include "main_form_printing_host.h"

#include "station_session.h"

#include "cvlib/control_store.h"
#include "cvlib/settings_location.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/message_boxes.h"
#include "platform/printer.h"
#include "platform/program_files.h"
#include "platform/services.h"
#include "printing/label_job.h"
#include "printing/printed_moment.h"
#include "printing/printer_lookup.h"
#include "printing/printing_messages.h"
#include "printing/report_job.h"
#include "printing/ui/form_label.h"
#include "printing/ui/print_form.h"
#include "records/record_list_model.h"
#include "supervisor/ui/supervisor_form.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

#include <algorithm>

namespace app {

namespace {

const QString kLogoFileName = QStringLiteral("tolm_label_logo_bw.bmp");

// The supervisor's report line spacing as its edit last kept it in the
// settings file, for when the supervisor window is not there.
QString keptReportLineSpacing()
{
    // The text 100 is both the default handed to the lookup and the fallback when the lookup
    // yields no value, so the caller gets a text either way.
    return cvlib::readKeptText(QStringLiteral("TOLM"),
                               cvlib::windowSection(QStringLiteral("SupervisorForm"), QStringLiteral("_Edit_Boxes")),
                               QStringLiteral("CvEditLineSpacing"), QStringLiteral("100"))
        .value_or(QStringLiteral("100"));
}

// Beside the program in a build folder, in its data folder once installed;
// where neither holds it, the path beside the program, for the message.
QString labelLogoPath()
{
    const platform::Folders* folders = platform::services().folders;
    const QString program = folders ? folders->executablePath() : QString();
    // The search returns an empty text when it finds nothing. The path built next then names a
    // file that may not exist: for a program at /opt/tolm/logger it is
    // /opt/tolm/tolm_label_logo_bw.bmp.
    const QString found = platform::findProgramFile(kLogoFileName, program);
    return found.isEmpty() ? QDir(QFileInfo(program).absolutePath()).filePath(kLogoFileName) : found;
}

} // namespace

// Gives the record numbers of the highlighted rows, oldest first, and an empty list when no row is
// highlighted.
QList<int> TMainForm::PrintingHost::highlightedRecordsBottomUp() const
{
    // The selection model promises no row order, so the rows are gathered and sorted before they
    // are translated. Rows 4, 0 and 2 become 4, 2, 0, and row 0 holds the newest record.
    QList<int> rows;
    for (const QModelIndex& index : m_form.ListBox->selectionModel()->selectedRows())
        rows.append(index.row());
    // From the bottom row up: the oldest record first.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    QList<int> records;
    records.reserve(rows.size());
    // A row index is not a record number; the session's list model translates each one, as it does
    // for a click in the list.
    for (const int row : std::as_const(rows))
        records.append(int(m_form.m_session->listModel().rowToRecordNumber(row)));
    return records;
}

void TMainForm::PrintingHost::ShowRecordData(int iIndex)
{
    m_form.m_session->ShowRecordData(iIndex);
}

records::RecordFields TMainForm::PrintingHost::storedRecord(int iIndex) const
{
    return m_form.m_session->storedRecord(iIndex);
}

QString TMainForm::PrintingHost::reportLineSpacing() const
{
    // The supervisor window's present value wins over the one kept in the settings file, which is
    // read only when there is no such window.
    return m_form.Windows.SupervisorForm ? m_form.Windows.SupervisorForm->LineSpacing() : keptReportLineSpacing();
}

void TMainForm::PrintingHost::labelPrinterChosen(const QString& printerName)
{
    m_form.m_session->labelPrinterChosen(printerName);
}

QString TMainForm::PrintingHost::labelPrinterName() const
{
    return m_form.LabelPrinterName();
}

void TMainForm::PrintingHost::printTestLabel()
{
    m_form.ButtonPrintTestlabelClick();
}

// Must run before the first activation of the window or press of "Print": both use the host
// created here. The printing windows receive a plain pointer to it, while this window keeps the
// ownership.
void TMainForm::setUpPrinting()
{
    m_printingHost = std::make_unique<PrintingHost>(*this);
    connect(ButtonPrint, &QPushButton::clicked, this, &TMainForm::ButtonPrintClick);
    connect(ButtonRefresh, &QPushButton::clicked, this, &TMainForm::ButtonRefreshClick);
    // Escape leaves a viewed record as "Resume" does.
    auto* resumeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    resumeKey->setObjectName(QStringLiteral("ShortcutResume"));
    // The shortcut calls the handler directly, so the disabled state of the "Resume" button does
    // not hold it back. The check makes Escape do nothing unless a record is being viewed.
    connect(resumeKey, &QShortcut::activated, this, [this] {
        if (m_session->activity() == StationSession::Activity::ViewingRecord)
            ButtonRefreshClick();
    });
    connect(ButtonPrintLabel, &QPushButton::clicked, this, &TMainForm::ButtonPrintLabelClick);
    connect(ButtonPrintTestlabel, &QPushButton::clicked, this, &TMainForm::ButtonPrintTestlabelClick);
    connect(ButtonLabelPrintEnable, &QPushButton::clicked, this, &TMainForm::ButtonLabelPrintEnableClick);
}

// Runs at each activation of the main window that finds the database available. The label window
// gets the session's printer name first, because LabelPrinterName then reads the name back from
// that window.
void TMainForm::CheckLabelPrinter()
{
    if (Windows.FormLabel) {
        Windows.FormLabel->setHost(m_printingHost.get());
        Windows.FormLabel->setPrinterName(m_session->labelPrinterName());
    }
    // The session learns only whether the printer was found, not its index. Without a printer
    // service the answer is not found.
    m_session->labelPrinterLookedUp(GetPrinterIndex(LabelPrinterName()) != printing::kPrinterNotInstalled);
}

// ---- Report ------------------------------------------------------------------

void TMainForm::ButtonPrintClick()
{
    const platform::Services& services = platform::services();
    // Without a printer or a way to show messages the press has no effect.
    if (!services.printer || !services.messageBoxes)
        return;
    platform::Printer& printer = *services.printer;
    if (Windows.PrintForm)
        Windows.PrintForm->setHost(m_printingHost.get());
    // The callback draws one page of one record: through the print window where there is one,
    // otherwise straight onto the printer with the current time.
    printing::PrintHighlightedRecords(*m_printingHost, printer, *services.messageBoxes,
                                      [&](const records::RecordFields& record, int iPage) {
                                          if (Windows.PrintForm)
                                              Windows.PrintForm->PrintRecordCanvas(record, iPage);
                                          else
                                              printing::PrintRecordCanvas(*m_printingHost, printer,
                                                                          services.clock->now(), record, iPage);
                                      });
}

void TMainForm::ButtonRefreshClick()
{
    // Serves both the button and Escape. The session leaves the record first, then the list loses
    // its highlight.
    m_session->resume();
    ListBoxRemoveHighlight();
}

// ---- Label ---------------------------------------------------------------------

QString TMainForm::LabelPrinterName() const
{
    // The label window's name takes precedence; the session's stands in when that window is
    // absent.
    return Windows.FormLabel ? Windows.FormLabel->printerName() : m_session->labelPrinterName();
}

int TMainForm::GetPrinterIndex(const QString& szPrinterName)
{
    platform::Printer* printer = platform::services().printer;
    if (!printer)
        return printing::kPrinterNotInstalled;
    // A printer list that cannot be obtained is searched as an empty one.
    return printing::GetPrinterIndex(printer->installedPrinters().value_or(QList<platform::InstalledPrinter>()),
                                     szPrinterName);
}

// Looks the printer up as GetPrinterIndex does, but also tells the operator when it is not
// installed. The index is still returned, so that a caller can stop.
int TMainForm::GetPrinterIndexAlert(const QString& szPrinterName)
{
    const int index = GetPrinterIndex(szPrinterName);
    if (index == printing::kPrinterNotInstalled)
        platform::services().messageBoxes->error(printing::messages::printerNotLocated(LabelPrinterName()));
    return index;
}

// True prints the label of the newest record, after a run or from "Print Label"; false prints the
// test label.
void TMainForm::PrintLabel(bool fType)
{
    // Pending events are handled before the job is put together, so the job picks up whatever
    // their handlers change.
    QCoreApplication::processEvents();
    const platform::Services& services = platform::services();
    if (!services.printer) {
        // Called for its message only: with no printer service the lookup always ends in not
        // installed.
        GetPrinterIndexAlert(LabelPrinterName());
        return;
    }
    // The clock is read once, so the printed date and time belong to the same moment even when
    // midnight passes during the work.
    const QDateTime now = services.clock ? services.clock->now() : QDateTime::currentDateTime();
    const records::RecordLines& lines = m_session->RecordLines();
    printing::LabelJob job{
        .fType = fType,
        .printerName = LabelPrinterName(),
        .settings = Windows.FormLabel ? Windows.FormLabel->labelSettings() : printing::LabelSettings{},
        .newestRecordLine = lines.isEmpty() ? QString() : lines.line(lines.count() - 1),
        .newestChainValue = m_session->NewestChainValue(),
        .logoPath = labelLogoPath(),
        .printedDate = printing::printedDate(now.date()),
        .printedTime = printing::printedTime(now.time()),
    };
    printing::PrintLabel(job, *services.printer, *services.messageBoxes);
}

void TMainForm::ButtonPrintLabelClick()
{
    // The machine's exchange keeps the window's messages flowing; a label
    // must not start in the middle of it.
    if (m_session->busy())
        return;
    // A label of a record needs at least one record in the list; the operator is told so instead
    // of getting an empty label.
    if (m_session->listModel().rowCount() == 0) {
        platform::services().messageBoxes->error(printing::messages::NoDestructionData());
        return;
    }
    PrintLabel(true);
}

void TMainForm::ButtonPrintTestlabelClick()
{
    if (m_session->busy())
        return;
    // A missing printer is reported here and ends the attempt. The list is not checked, so a test
    // label can be asked for before any record exists.
    if (GetPrinterIndexAlert(LabelPrinterName()) == printing::kPrinterNotInstalled)
        return;
    PrintLabel(false);
}

void TMainForm::ButtonLabelPrintEnableClick()
{
    // Only the session's switch is flipped here. The caption and the enabled state of the label
    // buttons follow in showLabelPrinting, which is connected to the session's
    // labelPrintingChanged signal.
    m_session->setLabelPrintEnabled(!m_session->labelsSwitchedOn());
}

} // namespace app
