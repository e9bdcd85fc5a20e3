#pragma once

#include "label_layout.h"

#include <QString>

namespace platform {
class MessageBoxes;
class Printer;
} // namespace platform

namespace printing {

// One label to print, as plain values.
struct LabelJob {
    // True: the label of the newest record; false: the test label.
    bool fType = true;
    // The label printer's name as the setup window shows it.
    QString printerName = {};
    LabelSettings settings = {};
    QString newestRecordLine = {};
    // The newest record's chain value; empty while it waits for the file.
    QByteArray newestChainValue = {};
    QString logoPath = {};
    // The moment of printing, for the test label.
    QString printedDate = {};
    QString printedTime = {};
};

// The label printer's position among the installed printers, or
// kPrinterNotInstalled after telling the operator it is not installed.
int GetPrinterIndexAlert(const QString& szPrinterName, platform::Printer& printer, platform::MessageBoxes& boxes);

// Prints one label on the label printer. Every failure is told where it
// happens, except a logo that falls outside the label, which throws the job
// away silently; in every case no job is left open and the printer that was
// current before is current again. True when the label was printed.
bool PrintLabel(const LabelJob& job, platform::Printer& printer, platform::MessageBoxes& boxes);

} // namespace printing
