#include "print_form.h"

#include "cvlib/cv_component.h"
#include "cvlib/cv_form.h"

TPrintForm::TPrintForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(QStringLiteral(" Print"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    move(530, 93);

    // The window reopens where it was when the program last ended.
    auto* placement = new cvlib::TCvForm(this);
    placement->setObjectName(QStringLiteral("CvForm1"));
    placement->setIniFolder(QStringLiteral("TOLM"));
    cvlib::LoadComponents(this);
    // TODO(report printing): the printing window and its placement.
}
