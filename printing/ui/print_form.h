#pragma once

#include "records/record_fields.h"

#include <QDialog>

namespace printing {
class ReportHost;
}

// Prints the highlighted records as report pages. Never shown: it draws on
// the printer, not on itself.
class TPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintForm(QWidget* parent = nullptr);

    // Where the pages take the line spacing from.
    void setHost(printing::ReportHost* host) { m_host = host; }

    // Draws the page for the record, numbered iPage, on the printer's open
    // job.
    void PrintRecordCanvas(const records::RecordFields& record, int iPage);

private:
    printing::ReportHost* m_host = nullptr;
};
