// The supervisor's part of the main window: the "&Supervisor" menu, and the
// supervisor's choices applied to the panel's fields.

#include "main_form.h"

#include "panel_fields.h"
#include "station_session.h"

#include "cvlib/cv_labeled_edit.h"
#include "cvlib/ini_profile.h"
#include "platform/message_boxes.h"
#include "platform/services.h"
#include "records/ui/database_form.h"
#include "printing/ui/form_label.h"
#include "supervisor/supervisor_host.h"
#include "supervisor/ui/first_password_form.h"
#include "supervisor/ui/password_form.h"
#include "supervisor/ui/supervisor_form.h"

#include <QComboBox>
#include <QLabel>

namespace app {

using supervisor::SupervisorField;

namespace {

// Where the password and supervisor windows open: this far right of and below
// the main window's top-left corner.
const QPoint besideMainWindow(100, 100);

} // namespace

// The main window as the supervisor window sees it: the fields it shows or
// hides, read from and emptied in the session.
class TMainForm::SupervisorHost final : public supervisor::SupervisorHost {
public:
    explicit SupervisorHost(TMainForm& form) : m_form(form) {}

    void setFieldDisplayed(SupervisorField field, bool displayed) override
    {
        const records::RecordField recordField = recordFieldOf(field);
        m_form.m_fieldControls[size_t(recordField)]->setVisible(displayed);
        if (recordField == records::RecordField::MediaType)
            m_form.LabelMediaInfoType->setVisible(displayed);
        // Whatever a hidden field held stays out of the next record.
        if (!displayed)
            m_form.m_session->setField(recordField, QString());
    }

    QString fieldText(SupervisorField field) const override { return m_form.m_session->field(recordFieldOf(field)); }

    bool machineIdentified() const override { return m_form.m_session->machineIdentified(); }

    // The panel follows the session's state: a station that is ready for a
    // run has its entries and DESTROY enabled already, and one that is
    // viewing a record or has lost its machine must stay as it is.
    void enableOperatorEntries() override { m_form.showActivity(); }

private:
    TMainForm& m_form;
};

void TMainForm::Supervisor1Click()
{
    // The supervisor window could enable DESTROY or move the database.
    if (m_session->busy())
        return;
    if (!Windows.PasswordForm || !Windows.SupervisorForm)
        return;
    supervisor::SupervisorPassword& password = m_session->SupervisorPassword();
    if (!password.CanAskForPassword(*platform::services().messageBoxes))
        return;

    const QPoint corner = frameGeometry().topLeft() + besideMainWindow;
    TPasswordForm& passwordForm = *Windows.PasswordForm;
    passwordForm.setSupervisorPassword(&password);
    passwordForm.move(corner);
    if (passwordForm.exec() != QDialog::Accepted)
        return;
    // Every reader of the installation's guide knows its first password: it
    // opens nothing until a new one has taken its place.
    if (password.FirstPasswordInUse()) {
        TFirstPasswordForm firstPassword(password, this);
        firstPassword.move(corner);
        if (firstPassword.exec() != QDialog::Accepted)
            return;
    }

    SupervisorHost host(*this);
    TSupervisorForm& supervisorForm = *Windows.SupervisorForm;
    supervisorForm.setHost(&host);
    supervisorForm.setSupervisorPassword(&password);
    supervisorForm.setLabelPrinterWindow(Windows.FormLabel);
    supervisorForm.setDatabaseWindow(Windows.DatabaseForm);
    supervisorForm.setSettingsPath(m_session->settingsFilePath());
    connect(&supervisorForm, &TSupervisorForm::exportPublicKeyRequested, this, &TMainForm::exportPublicKey,
            Qt::UniqueConnection);
    supervisorForm.move(corner);
    supervisorForm.exec();
    supervisorForm.setHost(nullptr);
    m_session->keepSanitizationSettings(sanitizationSettings());
    show();
}

void TMainForm::SetDisplayedFields()
{
    if (!Windows.SupervisorForm)
        return;
    SupervisorHost host(*this);
    Windows.SupervisorForm->SetDisplayedFields(host);
}

supervisor::FieldChoices TMainForm::supervisorChoices() const
{
    if (Windows.SupervisorForm)
        return Windows.SupervisorForm->Choices();
    supervisor::FieldChoices choices;
    choices.displayed.fill(true);
    return choices;
}

supervisor::SanitizationSettings TMainForm::sanitizationSettings() const
{
    if (Windows.SupervisorForm)
        return Windows.SupervisorForm->sanitizationSettings();
    return supervisor::loadSanitizationSettings(cvlib::IniProfile(m_session->settingsFilePath()));
}

} // namespace app
