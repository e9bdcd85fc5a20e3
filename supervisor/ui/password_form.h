#pragma once

#include <QDialog>

class QPushButton;

namespace cvlib {
class TCvPassEdit;
}
namespace supervisor {
class SupervisorPassword;
}

// Asks for the supervisor password before the supervisor window opens. It
// closes as accepted once the right password is entered; closing it any
// other way leaves the supervisor window shut.
class TPasswordForm : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordForm(QWidget* parent = nullptr);

    // The password the next entries are checked against; the main window
    // hands it over before showing this window.
    void setSupervisorPassword(const supervisor::SupervisorPassword* password) { m_password = password; }

    // Checks the typed password: closes the window as accepted when it is
    // right, shows the refusal otherwise; the field is emptied either way.
    void SetPassword();
    void FormActivate();

    cvlib::TCvPassEdit* CvEditPassword = nullptr;
    QPushButton* ButtonCheckPassword = nullptr;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const supervisor::SupervisorPassword* m_password = nullptr;
};
