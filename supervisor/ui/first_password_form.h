#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace cvlib {
class TCvPassEdit;
}
namespace supervisor {
class SupervisorPassword;
}

// After the installation's first password was entered: a new password,
// typed twice, masked, takes its place before the supervisor window opens.
// It closes as accepted once the new password is stored; "Cancel" or its
// close box leave the supervisor window shut and the first password stored.
class TFirstPasswordForm : public QDialog {
    Q_OBJECT
public:
    explicit TFirstPasswordForm(const supervisor::SupervisorPassword& password, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Stores the typed password when it may replace the first one; every
    // refusal has its box, and the fields are emptied for another try.
    void ButtonNewPasswordOkClick();

    const supervisor::SupervisorPassword& m_password;
    QLabel* LabelFirstPassword = nullptr;
    cvlib::TCvPassEdit* CvEditNewPassword = nullptr;
    cvlib::TCvPassEdit* CvEditNewPasswordAgain = nullptr;
    QPushButton* ButtonNewPasswordOk = nullptr;
    QPushButton* ButtonNewPasswordCancel = nullptr;
};
