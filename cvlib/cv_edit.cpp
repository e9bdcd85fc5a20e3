/*
 * Sets up a CvLineEdit for its own section suffix and translates the three TAlign values into Qt
 * alignment flags.
 */
#include "cv_edit.h"

namespace cvlib {

TCvEdit::TCvEdit(QWidget* owner, QWidget* parent)
    : CvLineEdit(owner, parent, EditKind::Edit, QStringLiteral("_Edit_Boxes"))
{
}

void TCvEdit::setAlignment(TAlign align)
{
    if (align == m_align)
        return;
    m_align = align;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (align == eaCenter)
        horizontal = Qt::AlignHCenter;
    else if (align == eaRight)
        horizontal = Qt::AlignRight;
    // QLineEdit::setAlignment() replaces all flags, so vertical centring has to be given again
    // each time.
    QLineEdit::setAlignment(horizontal | Qt::AlignVCenter);
}

QString TCvEdit::Revision()
{
    return QStringLiteral("TCvEdit revision 4.1");
}

} // namespace cvlib
