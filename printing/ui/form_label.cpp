#include "form_label.h"

TFormLabel::TFormLabel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLabel"));
    setWindowTitle(QStringLiteral(" Label Printer Set Up"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // TODO(label printing): printer name, field check boxes, offsets and the
    // setup buttons.
}
