/*
 * Joins a line edit to its caption label and passes the edit's visibility and enabled state on to
 * it.
 */
#include "cv_labeled_edit.h"

#include <QEvent>

namespace cvlib {

TCvLabeledEdit::TCvLabeledEdit(QWidget* owner, QWidget* parent)
    : CvLineEdit(owner, parent, EditKind::LabeledEdit, QStringLiteral("_Labeled_Edit_Boxes")), m_caption(this)
{
}

QString TCvLabeledEdit::Revision()
{
    return QStringLiteral("TCvLabeledEdit revision 5.1");
}

void TCvLabeledEdit::setVisible(bool visible)
{
    CvLineEdit::setVisible(visible);
    // Passes the requested state, since isVisible() stays false while a parent is hidden.
    m_caption.followVisible(visible);
}

void TCvLabeledEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        m_caption.followEnabled(isEnabled());
    CvLineEdit::changeEvent(event);
}

} // namespace cvlib
