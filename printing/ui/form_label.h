#pragma once

#include "printing/label_fields.h"
#include "printing/label_layout.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cvlib {
class TCvCheckbox;
class TCvLabeledEdit;
} // namespace cvlib
namespace printing {
class LabelSetupHost;
}

// Chooses the label printer, the fields printed on a label and the offsets.
// The ticks and offsets keep themselves in the settings file.
class TFormLabel : public QDialog {
    Q_OBJECT
public:
    explicit TFormLabel(QWidget* parent = nullptr);
    ~TFormLabel() override;

    // Where a chosen printer and "Print Test Label" go.
    void setHost(printing::LabelSetupHost* host) { m_host = host; }

    // The label printer's name; the main window puts it here at each of its
    // activations.
    QString printerName() const;
    void setPrinterName(const QString& name);
    // The ticks and the two offsets as plain values.
    printing::LabelSettings labelSettings() const;
    // The record label's paper length in tenths of a millimetre.
    int FindLabelLength() const;

    void ButtonCheckPrinterClick();
    void ButtonTestPrinterClick();
    void ButtonCloseClick();
    void FormActivate();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* buildPrinterGroup();
    QGroupBox* buildFieldsGroup();
    cvlib::TCvLabeledEdit* makeOffsetEdit(const QString& name, const QString& caption);
    // A logo offset that puts the logo off the label is refused as it is
    // entered, and the one before it stays: no label would be printed.
    void checkLogoOffset();

    QGroupBox* GroupBoxPrinter = nullptr;
    QLineEdit* EditWindowsPrinterName = nullptr;
    QPushButton* ButtonCheckPrinter = nullptr; // "Select Printer"
    QPushButton* ButtonTestPrinter = nullptr;  // "Print Test Label"
    cvlib::TCvLabeledEdit* CvEditLabelTopMargin = nullptr;
    cvlib::TCvLabeledEdit* CvEditLabelLogoOffset = nullptr;
    QLabel* LabelNote = nullptr;
    QGroupBox* GroupBoxFields = nullptr;
    // In label order.
    std::array<cvlib::TCvCheckbox*, printing::kLabelFieldCount> FieldChecks{};
    cvlib::TCvCheckbox* CvCheckRecordProof = nullptr;
    QPushButton* ButtonClose = nullptr;

    printing::LabelSetupHost* m_host = nullptr;
    QString m_lastLogoOffset;
};
