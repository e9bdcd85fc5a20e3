#pragma once

#include <QDialog>

// Prints the highlighted records as report pages.
class TPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintForm(QWidget* parent = nullptr);
};
