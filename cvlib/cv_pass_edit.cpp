/*
 * Masks what is typed and keeps the caption label in step with the edit: setVisible passes on the
 * visibility asked for, while changeEvent passes on the enabled state once it has changed.
 */
#include "cv_pass_edit.h"

#include <QEvent>

namespace cvlib {

TCvPassEdit::TCvPassEdit(QWidget* owner, QWidget* parent) : QLineEdit(parent ? parent : owner), m_caption(this)
{
    setEchoMode(QLineEdit::Password);
}

QString TCvPassEdit::Revision()
{
    return QStringLiteral("TCvPassEdit revision 1.0");
}

void TCvPassEdit::setVisible(bool visible)
{
    QLineEdit::setVisible(visible);
    m_caption.followVisible(visible);
}

void TCvPassEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        m_caption.followEnabled(isEnabled());
    QLineEdit::changeEvent(event);
}

} // namespace cvlib
