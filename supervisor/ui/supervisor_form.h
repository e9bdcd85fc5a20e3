#pragma once

#include <QDialog>

// The supervisor's settings window, opened from "&File" / "&Supervisor" once
// the password has been given.
class TSupervisorForm : public QDialog {
    Q_OBJECT
public:
    explicit TSupervisorForm(QWidget* parent = nullptr);
};
