#pragma once

#include "cv_component.h"

#include <QCheckBox>

namespace cvlib {

// A check box that keeps its ticked state in the settings file (section
// "Window_<owner>_Check_Boxes", key = its objectName, "1" or "0"). It always
// does, whatever Persistance holds; the property is only carried.
class TCvCheckbox : public QCheckBox, public CvComponent {
    Q_OBJECT

public:
    // `owner` is the window; its objectName is taken now. `parent` defaults
    // to the owner.
    explicit TCvCheckbox(QWidget* owner, QWidget* parent = nullptr);
    ~TCvCheckbox() override;

    bool Persistance() const { return m_persistance; }
    void setPersistance(bool on) { m_persistance = on; }
    QString IniFolder() const { return m_iniFolder; }
    void setIniFolder(const QString& folder) { m_iniFolder = folder; }
    static QString Revision();

    void Loaded() override;

    QString persistenceSection() const;

private:
    QString m_owner;
    QString m_iniFolder;
    bool m_persistance = false;
};

} // namespace cvlib
