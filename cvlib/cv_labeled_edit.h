#pragma once

#include "cv_line_edit.h"
#include "edit_caption.h"

class QLabel;

namespace cvlib {

// An edit with a caption label (EditLabel(), placed by the window) that
// filters typed characters by its Format and, with Persistance on, keeps its
// text in the settings file (section "Window_<owner>_Labeled_Edit_Boxes",
// key = its objectName). Set the caption through setCaption() so the edit's
// accessible name follows it.
class TCvLabeledEdit : public CvLineEdit {
    Q_OBJECT

public:
    explicit TCvLabeledEdit(QWidget* owner, QWidget* parent = nullptr);

    QLabel* EditLabel() const { return m_caption.label(); }
    QString Caption() const { return m_caption.text(); }
    void setCaption(const QString& caption) { m_caption.setText(caption); }

    static QString Revision();

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    EditCaption m_caption;
};

} // namespace cvlib
