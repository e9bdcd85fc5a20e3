#pragma once

#include <QString>

namespace printing {

// What the label setup window asks of the main window.
class LabelSetupHost {
public:
    virtual ~LabelSetupHost() = default;

    // The operator chose this printer as the label printer: keep it in the
    // settings and let labels be printed on it.
    virtual void labelPrinterChosen(const QString& printerName) = 0;
    // "Print Test Label": the main window's "Test".
    virtual void printTestLabel() = 0;
};

} // namespace printing
