/*
 * Asks for the supervisor password and closes as accepted only when it is right. Enter in the
 * field and the button both lead to SetPassword, which checks the entry against the object given
 * through setSupervisorPassword; that has to happen before the first entry, or every entry is
 * refused. The focus goes to the field each time the window is shown or activated.
 */
#include "password_form.h"

#include "cvlib/cv_pass_edit.h"
#include "platform/dialog_windows.h"
#include "platform/message_boxes.h"
#include "platform/services.h"
#include "supervisor/supervisor_messages.h"
#include "supervisor/supervisor_password.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TPasswordForm::TPasswordForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PasswordForm"));
    setWindowTitle(tr(" Supervisor Password"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // A fixed border with the system menu and its close box only.
    setWindowFlags(platform::dialogWindowFlags() | Qt::MSWindowsFixedSizeDialogHint);

    CvEditPassword = new cvlib::TCvPassEdit(this);
    CvEditPassword->setObjectName(QStringLiteral("CvEditPassword"));
    CvEditPassword->setCaption(tr("Password"));
    CvEditPassword->EditLabel()->setObjectName(QStringLiteral("CvEditPasswordLabel"));
    CvEditPassword->setMinimumWidth(160);

    ButtonCheckPassword = new QPushButton(tr("Enter"), this);
    ButtonCheckPassword->setObjectName(QStringLiteral("ButtonCheckPassword"));
    // Enter in the field is handled by the field alone: as the dialog's
    // default button it would check the emptied field a second time.
    ButtonCheckPassword->setAutoDefault(false);
    ButtonCheckPassword->setDefault(false);

    connect(CvEditPassword, &QLineEdit::returnPressed, this, &TPasswordForm::SetPassword);
    connect(ButtonCheckPassword, &QPushButton::clicked, this, &TPasswordForm::SetPassword);

    auto* row = new QHBoxLayout;
    row->addWidget(CvEditPassword, 1);
    row->addWidget(ButtonCheckPassword);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(CvEditPassword->EditLabel());
    layout->addLayout(row);
}

// Despite its name this changes no password. The text is copied and the field emptied first, so
// the entry is already gone from the window while a refusal's box is open.
void TPasswordForm::SetPassword()
{
    const QString typed = CvEditPassword->text();
    CvEditPassword->clear();
    platform::MessageBoxes& boxes = *platform::services().messageBoxes;
    // The null test comes first, so CheckPassword is reached only with a password object. It gets
    // the boxes for its own refusals; the error below covers just the case without an object.
    if (m_password && m_password->CheckPassword(typed, boxes)) {
        accept();
        return;
    }
    if (!m_password)
        boxes.error(supervisor::PasswordIncorrectMessage());
}

void TPasswordForm::FormActivate()
{
    CvEditPassword->setFocus(Qt::ActiveWindowFocusReason);
}

bool TPasswordForm::event(QEvent* event)
{
    // The base class handles the event first, so the focus set afterwards is the one that stays.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

void TPasswordForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}
