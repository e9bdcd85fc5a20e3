#include "password_form.h"

TPasswordForm::TPasswordForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PasswordForm"));
    setWindowTitle(QStringLiteral(" Supervisor Password"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // TODO(supervisor password): the masked password field and its check.
}
