/*
 * Ties a check box's ticked state to the settings file: Loaded() reads it and the destructor
 * writes it. Both look up objectName() at that moment, so a rename in between would leave the
 * state under another key.
 */
#include "cv_checkbox.h"

#include "control_store.h"
#include "settings_location.h"

namespace cvlib {

TCvCheckbox::TCvCheckbox(QWidget* owner, QWidget* parent)
    : QCheckBox(parent ? parent : owner),
      CvComponent(owner),
      m_owner(owner ? owner->objectName() : QString()),
      m_iniFolder(QLatin1String(defaultIniFolder))
{
}

TCvCheckbox::~TCvCheckbox()
{
    // The QCheckBox base is still alive in this destructor body, so isChecked() can be asked.
    storeState(m_iniFolder, persistenceSection(), objectName(), isChecked());
}

QString TCvCheckbox::Revision()
{
    return QStringLiteral("TCvCheckbox revision 4.0");
}

QString TCvCheckbox::persistenceSection() const
{
    return windowSection(m_owner, QStringLiteral("_Check_Boxes"));
}

void TCvCheckbox::Loaded()
{
    if (const std::optional<bool> kept = readKeptState(m_iniFolder, persistenceSection(), objectName(), isChecked()))
        setChecked(*kept);
}

} // namespace cvlib
