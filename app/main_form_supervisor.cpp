// The supervisor's part of the main window: the password at start-up, the
// "&Supervisor" menu, and the supervisor's choices applied to the fields.

#include "main_form.h"

#include "cvlib/cv_labeled_edit.h"
#include "platform/folders.h"
#include "platform/message_boxes.h"
#include "platform/services.h"
#include "printing/ui/form_label.h"
#include "records/ui/database_form.h"
#include "supervisor/installation_settings.h"
#include "supervisor/supervisor_host.h"
#include "supervisor/ui/password_form.h"
#include "supervisor/ui/supervisor_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace app {

using supervisor::SupervisorField;

namespace {

// Where the password and supervisor windows open: this far right of and below
// the main window's top-left corner.
const QPoint besideMainWindow(100, 100);

// The main window as the supervisor window sees it.
class MainWindowForSupervisor final : public supervisor::SupervisorHost {
public:
    explicit MainWindowForSupervisor(TMainForm& form) : m_form(form) {}

    void setFieldDisplayed(SupervisorField field, bool displayed) override
    {
        if (field == SupervisorField::MediaInfoType) {
            QComboBox* list = m_form.ComboMediaInfoType;
            list->setVisible(displayed);
            m_form.LabelMediaInfoType->setVisible(displayed);
            if (!displayed) {
                list->setCurrentIndex(-1);
                list->clearEditText();
            }
            return;
        }
        cvlib::TCvLabeledEdit* control = edit(field);
        control->setVisible(displayed);
        if (!displayed)
            control->clear();
    }

    QString fieldText(SupervisorField field) const override
    {
        if (field == SupervisorField::MediaInfoType)
            return m_form.ComboMediaInfoType->currentText();
        return edit(field)->text();
    }

    bool machineIdentified() const override
    {
        // After a failed link "Find Machine" is offered again, and the
        // machine must be found before the next run.
        return !m_form.MachineUsbSerial.isEmpty() && m_form.ButtonFindFtdi->isHidden();
    }

    void enableOperatorEntries() override
    {
        // While a stored record is shown its fields fill the panel and the
        // clock stands still: a run now would store them as its own record.
        // "Resume" ends the viewing and readies the panel itself.
        if (m_form.ButtonRefresh->isEnabled())
            return;
        m_form.EnableUserFields();
        m_form.EnableButtons();
    }

private:
    cvlib::TCvLabeledEdit* edit(SupervisorField field) const
    {
        switch (field) {
        case SupervisorField::CompanyName:
            return m_form.EditCompanyName;
        case SupervisorField::CompanyOperator:
            return m_form.EditCompanyOperator;
        case SupervisorField::CompanySupervisor:
            return m_form.EditCompanySupervisor;
        case SupervisorField::CompanySite:
            return m_form.EditCompanySite;
        case SupervisorField::MediaOwnerCompany:
            return m_form.EditMediaOwnerCompany;
        case SupervisorField::MediaOwnerDepartment:
            return m_form.EditMediaOwnerDepartment;
        case SupervisorField::MediaInfoSN:
            return m_form.EditMediaInfoSN;
        case SupervisorField::MediaInfoCapacity:
            return m_form.EditMediaInfoCapacity;
        case SupervisorField::MediaInfoPN:
            return m_form.EditMediaInfoPN;
        case SupervisorField::MediaInfoSecurity:
            return m_form.EditMediaInfoClass;
        case SupervisorField::MediaInfoRemarks:
            return m_form.EditMediaInfoRemarks;
        case SupervisorField::EquipmentType:
            return m_form.EditMachineType;
        case SupervisorField::EquipmentModel:
            return m_form.EditMachineModel;
        case SupervisorField::EquipmentSN:
            return m_form.EditMachineSN;
        case SupervisorField::EquipmentFW:
            return m_form.EditMachineFW;
        case SupervisorField::EquipmentCycles:
            return m_form.EditMachineCycles;
        case SupervisorField::MediaInfoType:
            break;
        }
        // The Type list is no edit; the callers handle it first.
        return nullptr;
    }

    TMainForm& m_form;
};

} // namespace

void TMainForm::StoreInitialSupervisorPassword()
{
    const platform::Services& services = platform::services();
    // Without a store there is no password to check or keep.
    if (!services.passwordStore)
        return;
    const QString executable =
        services.folders ? services.folders->executablePath() : QCoreApplication::applicationFilePath();
    SupervisorPassword =
        supervisor::SupervisorPassword(supervisor::LoadInstallationSettings(executable), services.passwordStore);
    SupervisorPassword.StoreInitialPasswordIfNone(*services.messageBoxes);
}

void TMainForm::Supervisor1Click()
{
    SupervisorAccepted = false;
    // The supervisor window could enable DESTROY or move the database.
    if (RunInProgress || DiscoveryInProgress)
        return;
    if (!Windows.PasswordForm || !Windows.SupervisorForm)
        return;
    if (!SupervisorPassword.CanAskForPassword(*platform::services().messageBoxes))
        return;

    const QPoint corner = frameGeometry().topLeft() + besideMainWindow;
    TPasswordForm& passwordForm = *Windows.PasswordForm;
    passwordForm.setSupervisorPassword(&SupervisorPassword);
    passwordForm.move(corner);
    SupervisorAccepted = passwordForm.exec() == QDialog::Accepted;
    if (!SupervisorAccepted)
        return;

    MainWindowForSupervisor host(*this);
    TSupervisorForm& supervisorForm = *Windows.SupervisorForm;
    supervisorForm.setHost(&host);
    supervisorForm.setSupervisorPassword(&SupervisorPassword);
    supervisorForm.setLabelPrinterWindow(Windows.FormLabel);
    supervisorForm.setDatabaseWindow(Windows.DatabaseForm);
    supervisorForm.move(corner);
    supervisorForm.exec();
    supervisorForm.setHost(nullptr);
    show();
}

void TMainForm::SetDisplayedFields()
{
    if (!Windows.SupervisorForm)
        return;
    MainWindowForSupervisor host(*this);
    Windows.SupervisorForm->SetDisplayedFields(host);
}

bool TMainForm::CheckMandatoryFields()
{
    // Without the supervisor window no field has been made mandatory.
    if (!Windows.SupervisorForm)
        return true;
    const MainWindowForSupervisor host(*this);
    return Windows.SupervisorForm->CheckMandatoryFields(host);
}

} // namespace app
