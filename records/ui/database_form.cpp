#include "database_form.h"

TDatabaseForm::TDatabaseForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DatabaseForm"));
    setWindowTitle(QStringLiteral(" Database"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // TODO(database location): current location, archive and move.
}
