#pragma once

#include "main_form.h"

#include "printing/label_setup_host.h"
#include "printing/report_host.h"

namespace app {

// What the print and label setup windows see of the main window: the
// highlighted rows, and the session's viewer, fields and label printer.
class TMainForm::PrintingHost final : public printing::ReportHost, public printing::LabelSetupHost {
public:
    explicit PrintingHost(TMainForm& form) : m_form(form) {}

    QList<int> highlightedRecordsBottomUp() const override;
    void ShowRecordData(int iIndex) override;
    records::RecordFields storedRecord(int iIndex) const override;
    // The supervisor's edit itself, so a change counts at once.
    QString reportLineSpacing() const override;
    QString labelPrinterName() const override;
    void labelPrinterChosen(const QString& printerName) override;
    void printTestLabel() override;

private:
    TMainForm& m_form;
};

} // namespace app
