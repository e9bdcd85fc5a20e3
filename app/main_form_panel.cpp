// The operator's entry panel: clearing, saving and restoring the entries,
// and switching the panel, the mode choices and DESTROY on and off.

#include "main_form.h"

#include "cvlib/cv_labeled_edit.h"
#include "platform/text_codec.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace app {

namespace {

void clearAll(const QList<cvlib::TCvLabeledEdit*>& fields)
{
    for (cvlib::TCvLabeledEdit* field : fields)
        field->clear();
}

void setAllEnabled(const QList<QWidget*>& widgets, bool enabled)
{
    for (QWidget* widget : widgets)
        widget->setEnabled(enabled);
}

} // namespace

void TMainForm::ClearUserFields()
{
    clearAll(UserFields);
    clearAll(MediaInfoFields);
}

void TMainForm::ClearMediaInfoFields()
{
    clearAll(MediaInfoFields);
}

void TMainForm::ClearCompanyFields()
{
    clearAll({EditCompanyName, EditCompanyOperator, EditCompanySupervisor, EditCompanySite});
}

void TMainForm::ClearMediaFields()
{
    clearAll({EditMediaOwnerCompany, EditMediaOwnerDepartment});
}

void TMainForm::ButtonClearCompanyClick()
{
    ClearCompanyFields();
}

void TMainForm::ButtonClearMediaClick()
{
    ClearMediaFields();
}

void TMainForm::StoreCurrentUserData()
{
    for (size_t i = 0; i < StoredUserFields.size(); ++i)
        StoredUserFields[i] = platform::encodeLine(UserFields[qsizetype(i)]->text());
}

void TMainForm::RestoreCurrentUserData()
{
    for (size_t i = 0; i < StoredUserFields.size(); ++i)
        UserFields[qsizetype(i)]->setText(platform::decodeLine(StoredUserFields[i]));
}

void TMainForm::ClearStoredUserData()
{
    clearAll(UserFields);
}

void TMainForm::EnableUserFields()
{
    setAllEnabled({GroupBoxCompany, GroupBoxMediaOwner, GroupBoxMediaInfo}, true);
}

void TMainForm::DisableUserFields()
{
    setAllEnabled({GroupBoxCompany, GroupBoxMediaOwner, GroupBoxMediaInfo}, false);
}

void TMainForm::EnableMachineFields()
{
    for (cvlib::TCvLabeledEdit* field : std::as_const(MachineFields))
        field->setEnabled(true);
}

void TMainForm::DisableMachineFields()
{
    for (cvlib::TCvLabeledEdit* field : std::as_const(MachineFields))
        field->setEnabled(false);
}

void TMainForm::EnableButtons()
{
    ButtonDestroy->setEnabled(true);
    ButtonPrint->setEnabled(false);
    ButtonRefresh->setEnabled(false);

    // Choices not named for a machine type keep their state; all of them are
    // disabled before this runs.
    switch (MachineTypeCode) {
    case 'B':
        setAllEnabled({RadioErase, RadioCrush, RadioEraseAndCrush}, true);
        break;
    case 'C':
        RadioCrush->setEnabled(true);
        RadioCrush->setChecked(true);
        break;
    case 'D':
        RadioErase->setEnabled(true);
        RadioErase->setChecked(true);
        break;
    default:
        setAllEnabled({ButtonRefresh, RadioErase, RadioCrush}, false);
        break;
    }

    EnableUserFields();
    ListBox->setEnabled(true);
}

void TMainForm::DisableButtons()
{
    setAllEnabled({ButtonDestroy, ButtonPrint, ButtonRefresh, RadioErase, RadioCrush, RadioEraseAndCrush}, false);
    DisableUserFields();
    ListBox->setEnabled(false);
}

} // namespace app
