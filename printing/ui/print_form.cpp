#include "print_form.h"

TPrintForm::TPrintForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(QStringLiteral(" Print"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // TODO(report printing): the printing window and its placement.
}
