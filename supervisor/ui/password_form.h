#pragma once

#include <QDialog>

// Asks for the supervisor password before the supervisor window opens.
class TPasswordForm : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordForm(QWidget* parent = nullptr);
};
