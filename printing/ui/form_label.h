#pragma once

#include <QDialog>

// Chooses the label printer, the fields printed on a label and the offsets.
class TFormLabel : public QDialog {
    Q_OBJECT
public:
    explicit TFormLabel(QWidget* parent = nullptr);
};
