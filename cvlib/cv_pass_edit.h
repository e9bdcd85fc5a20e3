#pragma once

#include "edit_caption.h"

#include <QLineEdit>

class QLabel;

namespace cvlib {

// A labelled edit that masks what is typed; the program reads the text in
// clear. It keeps nothing in the settings file.
class TCvPassEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TCvPassEdit(QWidget* owner, QWidget* parent = nullptr);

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
