/*
 * Ties a caption label to a line edit. The label is a child of the edit's parent, which may delete
 * it before the edit goes, so a QPointer tracks it and turns null.
 */
#include "edit_caption.h"

#include <QLabel>
#include <QLineEdit>

namespace cvlib {

QString withoutMnemonic(const QString& caption)
{
    QString plain;
    plain.reserve(caption.size());
    // A doubled "&" adds one and skips its twin, a lone one is dropped: "A&&B&" gives "A&B".
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                plain += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        plain += caption.at(i);
    }
    return plain;
}

EditCaption::EditCaption(QLineEdit* edit) : m_edit(edit), m_label(new QLabel(edit->parentWidget()))
{
    m_label->setBuddy(edit);
}

EditCaption::~EditCaption()
{
    // Does nothing when the parent has already deleted the label.
    delete m_label.data();
}

QLabel* EditCaption::label() const
{
    return m_label.data();
}

QString EditCaption::text() const
{
    return m_label ? m_label->text() : QString();
}

void EditCaption::setText(const QString& caption)
{
    if (m_label)
        m_label->setText(caption);
    m_edit->setAccessibleName(withoutMnemonic(caption));
}

void EditCaption::followVisible(bool visible)
{
    if (m_label)
        m_label->setVisible(visible);
}

void EditCaption::followEnabled(bool enabled)
{
    if (m_label)
        m_label->setEnabled(enabled);
}

} // namespace cvlib
