#pragma once

#include "cv_line_edit.h"

namespace cvlib {

// A single-line edit that can align its text, filters typed characters by
// its Format and, with Persistance on, keeps its text in the settings file
// (section "Window_<owner>_Edit_Boxes", key = its objectName).
class TCvEdit : public CvLineEdit {
    Q_OBJECT

public:
    enum TAlign { eaLeft, eaCenter, eaRight };

    explicit TCvEdit(QWidget* owner, QWidget* parent = nullptr);

    TAlign Alignment() const { return m_align; }
    void setAlignment(TAlign align);
    using QLineEdit::setAlignment;

    static QString Revision();

private:
    TAlign m_align = eaLeft;
};

} // namespace cvlib
