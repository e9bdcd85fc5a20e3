/*
 * Makes the supervisor replace the installation's first password before going any further. The
 * form collects two masked entries and hands both, uncompared, to ReplaceFirstPassword, which
 * decides and has the message boxes for its refusals. Enter moves from the first field to the
 * second and submits from there, through the same handler as "OK". Only a true result accepts the
 * dialog; after a refusal the emptied fields wait for another try, and "Cancel" rejects the dialog
 * without calling the password object.
 */
#include "first_password_form.h"

#include "cvlib/cv_pass_edit.h"
#include "platform/dialog_windows.h"
#include "platform/services.h"
#include "supervisor/supervisor_password.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// As in the supervisor window's "Set Password".
constexpr int maxNewPasswordLength = 40;

} // namespace

// The password is kept as a reference, not a copy, so the object passed in has to outlive this
// form.
TFirstPasswordForm::TFirstPasswordForm(const supervisor::SupervisorPassword& password, QWidget* parent)
    : QDialog(parent), m_password(password)
{
    setObjectName(QStringLiteral("FirstPasswordForm"));
    setWindowTitle(tr(" New Supervisor Password"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setWindowFlags(platform::dialogWindowFlags() | Qt::MSWindowsFixedSizeDialogHint);

    LabelFirstPassword = new QLabel(
        tr("This is still the installation's first password, which anyone can read in its guide.\n"
           "Choose a new supervisor password before the supervisor window opens."),
        this);
    LabelFirstPassword->setObjectName(QStringLiteral("LabelFirstPassword"));
    LabelFirstPassword->setTextFormat(Qt::PlainText);

    // Each edit brings its label along through EditLabel(). The label's object name is derived
    // from the edit's, as in CvEditNewPasswordLabel, and the layout below places it as a widget of
    // its own.
    const auto passwordEdit = [this](const QString& name, const QString& caption) {
        auto* edit = new cvlib::TCvPassEdit(this);
        edit->setObjectName(name);
        edit->setCaption(caption);
        edit->EditLabel()->setObjectName(name + QStringLiteral("Label"));
        edit->setMaxLength(maxNewPasswordLength);
        edit->setMinimumWidth(200);
        return edit;
    };
    CvEditNewPassword = passwordEdit(QStringLiteral("CvEditNewPassword"), tr("New password"));
    CvEditNewPasswordAgain = passwordEdit(QStringLiteral("CvEditNewPasswordAgain"), tr("New password, once more"));

    ButtonNewPasswordOk = new QPushButton(tr("OK"), this);
    ButtonNewPasswordOk->setObjectName(QStringLiteral("ButtonNewPasswordOk"));
    ButtonNewPasswordCancel = new QPushButton(tr("Cancel"), this);
    ButtonNewPasswordCancel->setObjectName(QStringLiteral("ButtonNewPasswordCancel"));
    // Enter is handled by the fields alone: as a default button "OK" would
    // try the emptied fields a second time after a refusal.
    for (QPushButton* button : {ButtonNewPasswordOk, ButtonNewPasswordCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    connect(CvEditNewPassword, &QLineEdit::returnPressed, this,
            [this] { CvEditNewPasswordAgain->setFocus(Qt::TabFocusReason); });
    connect(CvEditNewPasswordAgain, &QLineEdit::returnPressed, this, &TFirstPasswordForm::ButtonNewPasswordOkClick);
    connect(ButtonNewPasswordOk, &QPushButton::clicked, this, &TFirstPasswordForm::ButtonNewPasswordOkClick);
    connect(ButtonNewPasswordCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonNewPasswordOk);
    buttons->addWidget(ButtonNewPasswordCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(LabelFirstPassword);
    layout->addSpacing(6);
    layout->addWidget(CvEditNewPassword->EditLabel());
    layout->addWidget(CvEditNewPassword);
    layout->addWidget(CvEditNewPasswordAgain->EditLabel());
    layout->addWidget(CvEditNewPasswordAgain);
    layout->addLayout(buttons);
    setTabOrder(CvEditNewPassword, CvEditNewPasswordAgain);
    setTabOrder(CvEditNewPasswordAgain, ButtonNewPasswordOk);
    setTabOrder(ButtonNewPasswordOk, ButtonNewPasswordCancel);
}

void TFirstPasswordForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CvEditNewPassword->setFocus(Qt::ActiveWindowFocusReason);
}

// Both texts are copied before the fields are cleared, and the clearing comes before the check, so
// neither password is left in the form while a refusal's box is open.
void TFirstPasswordForm::ButtonNewPasswordOkClick()
{
    const QString typed = CvEditNewPassword->text();
    const QString again = CvEditNewPasswordAgain->text();
    CvEditNewPassword->clear();
    CvEditNewPasswordAgain->clear();
    if (m_password.ReplaceFirstPassword(typed, again, *platform::services().messageBoxes)) {
        accept();
        return;
    }
    // Enter leaves the focus in the second field and a click can leave it on "OK", so it goes back
    // to the first field for the next try.
    CvEditNewPassword->setFocus(Qt::OtherFocusReason);
}
