#pragma once

#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;

namespace cvlib {

// The caption label of a labelled edit: a separate label, created beside the
// edit in the same parent, that the window places above or left of the edit.
// The label is the edit's buddy (its "&" letter focuses the edit), its text is
// the edit's accessible name, and it shows, hides, enables and disables with
// the edit. The label goes away with the edit.
class EditCaption {
public:
    explicit EditCaption(QLineEdit* edit);
    ~EditCaption();
    EditCaption(const EditCaption&) = delete;
    EditCaption& operator=(const EditCaption&) = delete;

    QLabel* label() const;
    QString text() const;
    void setText(const QString& caption);

    void followVisible(bool visible);
    void followEnabled(bool enabled);

private:
    QLineEdit* m_edit;
    QPointer<QLabel> m_label;
};

// "&Serial No." -> "Serial No."; "&&" stays one "&".
QString withoutMnemonic(const QString& caption);

} // namespace cvlib
