#include "supervisor_form.h"

TSupervisorForm::TSupervisorForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SupervisorForm"));
    setWindowTitle(QStringLiteral(" TOLM Logger - Supervisor"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // TODO(supervisor settings): displayed and mandatory field choices, line
    // spacing, password change, and the menu to the label printer and
    // database windows.
}
