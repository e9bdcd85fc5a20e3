#pragma once

#include "cv_component.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

namespace cvlib {

// Makes its window reopen where and as large as it was when the program last
// ended: Loaded() applies the kept outer position and size (section
// "Window_<owner>", keys "Top", "Left", "Width", "Height"), the destructor
// keeps them. Values are applied as they are, limited only by the window's
// own size limits; once the window is shown, a placement that leaves any of it
// off the screen (a screen since removed, a lower resolution) is brought onto
// it.
class TCvForm : public QObject, public CvComponent {
    Q_OBJECT

public:
    // `owner` is the window; its objectName is taken now.
    explicit TCvForm(QWidget* owner);
    ~TCvForm() override;

    QString IniFolder() const { return m_iniFolder; }
    void setIniFolder(const QString& folder) { m_iniFolder = folder; }
    static QString Revision();

    void Loaded() override;
    // Keeps the window's placement now; the destructor does the same.
    bool storePlacement();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finishPendingSize();

    QPointer<QWidget> m_parentForm;
    // Kept outer sizes applied before the window had a frame; they are
    // applied again once the frame is known.
    std::optional<int> m_pendingWidth;
    std::optional<int> m_pendingHeight;
    bool m_shown = false;
    QString m_owner;
    QString m_iniFolder;
};

} // namespace cvlib
