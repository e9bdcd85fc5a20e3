#include "database_form.h"

#include "cvlib/cv_component.h"
#include "cvlib/cv_form.h"

TDatabaseForm::TDatabaseForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DatabaseForm"));
    setWindowTitle(QStringLiteral(" Database"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setMinimumSize(615, 366);
    move(0, 0);

    // The window reopens where it was when the program last ended.
    auto* placement = new cvlib::TCvForm(this);
    placement->setObjectName(QStringLiteral("CvForm1"));
    placement->setIniFolder(QStringLiteral("TOLM"));
    cvlib::LoadComponents(this);
    // TODO(database location): current location, archive and move.
}
