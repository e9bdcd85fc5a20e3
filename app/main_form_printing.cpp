// Report and label printing from the main window: "Print" and "Resume" of
// the "Report" group, the "Label" group, the label of every run, and what
// the printing windows see of this window.

#include "main_form.h"

#include "cvlib/control_store.h"
#include "cvlib/cv_ini_file.h"
#include "cvlib/cv_labeled_edit.h"
#include "cvlib/settings_location.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/message_boxes.h"
#include "platform/printer.h"
#include "platform/program_files.h"
#include "platform/services.h"
#include "printing/label_job.h"
#include "printing/label_setup_host.h"
#include "printing/printed_moment.h"
#include "printing/printer_lookup.h"
#include "printing/printing_messages.h"
#include "printing/report_host.h"
#include "printing/report_job.h"
#include "printing/ui/form_label.h"
#include "printing/ui/print_form.h"
#include "records/record_list_model.h"
#include "supervisor/ui/supervisor_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace {

const QString kLogoFileName = QStringLiteral("tolm_label_logo_bw.bmp");
const QString kDisableCaption = QStringLiteral("Disable");
const QString kEnableCaption = QStringLiteral("Enable");
constexpr int kResumedClockIntervalMs = 10;

// The supervisor's report line spacing as its edit last kept it in the
// settings file, for when the supervisor window is not there.
QString keptReportLineSpacing()
{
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
    const QString found = platform::findProgramFile(kLogoFileName, program);
    return found.isEmpty() ? QDir(QFileInfo(program).absolutePath()).filePath(kLogoFileName) : found;
}

} // namespace

class TMainForm::PrintingHost final : public QObject, public printing::ReportHost, public printing::LabelSetupHost {
public:
    explicit PrintingHost(TMainForm& form) : QObject(&form), m_form(form) {}

    QList<int> highlightedRecordsBottomUp() const override
    {
        QList<int> rows;
        for (const QModelIndex& index : m_form.ListBox->selectionModel()->selectedRows())
            rows.append(index.row());
        // From the bottom row up: the oldest record first.
        std::sort(rows.begin(), rows.end(), std::greater<>());
        QList<int> records;
        records.reserve(rows.size());
        for (const int row : std::as_const(rows))
            records.append(int(m_form.ListModel->rowToRecordNumber(row)));
        return records;
    }

    void ShowRecordData(int iIndex) override { m_form.ShowRecordData(iIndex); }

    records::RecordFields shownRecordFields() const override
    {
        records::RecordFields fields;
        for (const auto& [field, control] : m_form.RecordFieldControls())
            fields[field] = control->text();
        fields[records::RecordField::MediaType] = m_form.ComboMediaInfoType->currentText();
        return fields;
    }

    // The supervisor's edit itself, so a change counts at once.
    QString reportLineSpacing() const override
    {
        return m_form.Windows.SupervisorForm ? m_form.Windows.SupervisorForm->LineSpacing() : keptReportLineSpacing();
    }

    QString labelPrinterName() const override { return m_form.LabelPrinterName(); }

    void labelPrinterChosen(const QString& printerName) override
    {
        m_form.CvIniFile->setString0(printerName);
        m_form.CvIniFile->SaveToIniFile();
        // A printer that was just chosen is there: labels are printed again.
        m_form.LabelPrintEnabled = true;
        m_form.ButtonLabelPrintEnable->setText(kDisableCaption);
        m_form.ShowLabelPrintButtons();
    }

    void printTestLabel() override { m_form.ButtonPrintTestlabelClick(); }

private:
    TMainForm& m_form;
};

void TMainForm::setUpPrinting()
{
    PrintingWindowsHost = new PrintingHost(*this);
    connect(ButtonPrint, &QPushButton::clicked, this, &TMainForm::ButtonPrintClick);
    connect(ButtonRefresh, &QPushButton::clicked, this, &TMainForm::ButtonRefreshClick);
    connect(ButtonPrintLabel, &QPushButton::clicked, this, &TMainForm::ButtonPrintLabelClick);
    connect(ButtonPrintTestlabel, &QPushButton::clicked, this, &TMainForm::ButtonPrintTestlabelClick);
    connect(ButtonLabelPrintEnable, &QPushButton::clicked, this, &TMainForm::ButtonLabelPrintEnableClick);
    // The hand-over of every run asks for its record's label; the newest
    // record is that run's.
    connect(this, &TMainForm::labelPrintRequested, this, [this](int) { PrintLabel(true); });
}

void TMainForm::CheckLabelPrinter()
{
    if (Windows.FormLabel) {
        Windows.FormLabel->setHost(PrintingWindowsHost);
        Windows.FormLabel->setPrinterName(CvIniFile->String0());
    }
    if (GetPrinterIndex(LabelPrinterName()) == printing::kPrinterNotInstalled) {
        LabelPrintEnabled = false;
        HideLabelPrintButtons();
    } else {
        ShowLabelPrintButtons();
    }
}

// ---- Report ------------------------------------------------------------------

void TMainForm::ButtonPrintClick()
{
    const platform::Services& services = platform::services();
    if (!services.printer || !services.messageBoxes)
        return;
    platform::Printer& printer = *services.printer;
    if (Windows.PrintForm)
        Windows.PrintForm->setHost(PrintingWindowsHost);
    printing::PrintHighlightedRecords(*PrintingWindowsHost, printer, *services.messageBoxes, [&](int iPage) {
        if (Windows.PrintForm)
            Windows.PrintForm->PrintRecordCanvas(iPage);
        else
            printing::PrintRecordCanvas(*PrintingWindowsHost, printer, services.clock->now(), iPage);
    });
}

void TMainForm::ButtonRefreshClick()
{
    TimerTime->start();
    ClearUserFields();
    ButtonRefresh->setEnabled(false);
    ButtonPrint->setEnabled(false);
    DisableMachineFields();
    RestoreCurrentUserData();
    ButtonFindFtdiClick();
    EnableUserFields();
    TimerTime->setInterval(kResumedClockIntervalMs);
    TimerTime->start();
    ListBoxRemoveHighlight();
    ButtonRefresh->setEnabled(false);
    ButtonClearCompany->setEnabled(true);
    ButtonClearMedia->setEnabled(true);
}

// ---- Label ---------------------------------------------------------------------

QString TMainForm::LabelPrinterName() const
{
    return Windows.FormLabel ? Windows.FormLabel->printerName() : CvIniFile->String0();
}

int TMainForm::GetPrinterIndex(const QString& szPrinterName)
{
    platform::Printer* printer = platform::services().printer;
    if (!printer)
        return printing::kPrinterNotInstalled;
    return printing::GetPrinterIndex(printer->installedPrinters().value_or(QList<platform::InstalledPrinter>()),
                                     szPrinterName);
}

int TMainForm::GetPrinterIndexAlert(const QString& szPrinterName)
{
    const int index = GetPrinterIndex(szPrinterName);
    if (index == printing::kPrinterNotInstalled)
        platform::services().messageBoxes->error(printing::messages::printerNotLocated(LabelPrinterName()));
    return index;
}

void TMainForm::PrintLabel(bool fType)
{
    QCoreApplication::processEvents();
    const platform::Services& services = platform::services();
    if (!services.printer) {
        GetPrinterIndexAlert(LabelPrinterName());
        return;
    }
    const QDateTime now = services.clock ? services.clock->now() : QDateTime::currentDateTime();
    printing::LabelJob job{
        .fType = fType,
        .printerName = LabelPrinterName(),
        .settings = Windows.FormLabel ? Windows.FormLabel->labelSettings() : printing::LabelSettings{},
        .newestRecordLine = RecordLines.isEmpty() ? QString() : RecordLines.line(RecordLines.count() - 1),
        .newestChainValue = NewestChainValue(),
        .logoPath = labelLogoPath(),
        .printedDate = printing::printedDate(now.date()),
        .printedTime = printing::printedTime(now.time()),
    };
    printing::PrintLabel(job, *services.printer, *services.messageBoxes);
}

QByteArray TMainForm::NewestChainValue() const
{
    // The chain value belongs to the newest record only once it is in the
    // file and chained.
    const records::chain::ChainState& chain = Database.chainState();
    const qsizetype stored = RecordLines.count() - RecordLines.headerLineCount() - Database.pendingCount();
    if (!Database.chainAttached() || Database.pendingCount() > 0 || Database.chainBehind() || chain.count != stored
        || stored == 0)
        return {};
    return chain.last;
}

void TMainForm::HideLabelPrintButtons()
{
    ButtonPrintLabel->setEnabled(false);
    ButtonPrintTestlabel->setEnabled(false);
    ButtonLabelPrintEnable->setEnabled(false);
    GroupBoxLabel->repaint();
    repaint();
}

void TMainForm::ShowLabelPrintButtons()
{
    if (!LabelPrintEnabled)
        return;
    ButtonPrintLabel->setEnabled(true);
    ButtonPrintTestlabel->setEnabled(true);
    ButtonLabelPrintEnable->setEnabled(true);
    GroupBoxLabel->repaint();
    repaint();
}

void TMainForm::ButtonPrintLabelClick()
{
    // The machine's exchange keeps the window's messages flowing; a label
    // must not start in the middle of it.
    if (RunInProgress || DiscoveryInProgress)
        return;
    if (ListModel->rowCount() == 0) {
        platform::services().messageBoxes->error(printing::messages::NoDestructionData);
        return;
    }
    PrintLabel(true);
}

void TMainForm::ButtonPrintTestlabelClick()
{
    if (RunInProgress || DiscoveryInProgress)
        return;
    if (GetPrinterIndexAlert(LabelPrinterName()) == printing::kPrinterNotInstalled)
        return;
    PrintLabel(false);
}

void TMainForm::ButtonLabelPrintEnableClick()
{
    if (ButtonLabelPrintEnable->text() == kDisableCaption) {
        LabelPrintEnabled = false;
        ButtonLabelPrintEnable->setText(kEnableCaption);
        ButtonPrintLabel->setEnabled(false);
        ButtonPrintTestlabel->setEnabled(false);
    } else {
        LabelPrintEnabled = true;
        ButtonLabelPrintEnable->setText(kDisableCaption);
        ButtonPrintLabel->setEnabled(true);
        ButtonPrintTestlabel->setEnabled(true);
    }
}
