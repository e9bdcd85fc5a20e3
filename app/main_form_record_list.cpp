// The record list of the main window and the viewer that shows a stored
// record in the panel's own fields.

#include "main_form.h"

#include "cvlib/cv_labeled_edit.h"
#include "platform/message_boxes.h"
#include "platform/services.h"
#include "records/record_list_model.h"
#include "records/record_split.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace app {

using records::RecordField;

namespace {

const QString kRecordIndexError = QStringLiteral("Error in Record Index!\r\n\r\nPlease restart the program");

} // namespace

std::array<std::pair<RecordField, cvlib::TCvLabeledEdit*>, 21> TMainForm::RecordFieldControls() const
{
    return {{
        {RecordField::Date, EditDate},
        {RecordField::Time, EditTime},
        {RecordField::Machine, EditMachineType},
        {RecordField::Model, EditMachineModel},
        {RecordField::SN, EditMachineSN},
        {RecordField::FW, EditMachineFW},
        {RecordField::Cycles, EditMachineCycles},
        {RecordField::Company, EditCompanyName},
        {RecordField::Operator, EditCompanyOperator},
        {RecordField::Supervisor, EditCompanySupervisor},
        {RecordField::Site, EditCompanySite},
        {RecordField::MediaOwner, EditMediaOwnerCompany},
        {RecordField::MediaDepartment, EditMediaOwnerDepartment},
        {RecordField::MediaSN, EditMediaInfoSN},
        {RecordField::MediaCapacity, EditMediaInfoCapacity},
        {RecordField::MediaPN, EditMediaInfoPN},
        {RecordField::MediaClass, EditMediaInfoClass},
        {RecordField::MediaRemarks, EditMediaInfoRemarks},
        {RecordField::CapacitorVoltage, EditCapacitorVoltage},
        {RecordField::MagneticFieldGauss, EditMagneticFieldGuass},
        {RecordField::Result, EditResult},
    }};
}

void TMainForm::PopulateListBox()
{
    // The model cuts a row's columns only when the row is drawn, so a refill
    // reads no line, however many records there are.
    ListModel->refresh();
    // The newest record is the top row, and no row stays highlighted.
    ListBox->clearSelection();
    ListBox->scrollToTop();
}

void TMainForm::ListBoxClick(const QModelIndex& index)
{
    // While the machine is busy the panel belongs to the exchange: a viewed
    // record would end up in the next record as if it were the run's own.
    if (RunInProgress || DiscoveryInProgress)
        return;
    // The Date and Time fields keep what they show until the record's own
    // date and time replace them.
    TimerTime->stop();
    const bool listHadFocus = ListBox->hasFocus();
    // Only the first click of a viewing saves the operator's entries: later
    // clicks would save the previous record's fields instead.
    if (!ButtonRefresh->isEnabled())
        StoreCurrentUserData();

    DisableButtons();
    DisableUserFields();
    EnableMachineFields();
    ButtonPrint->setEnabled(true);
    ButtonRefresh->setEnabled(true);
    ButtonClearCompany->setEnabled(false);
    ButtonClearMedia->setEnabled(false);

    const int row = index.isValid() ? index.row() : ListBox->currentIndex().row();
    // Each row keeps its own line, also when a header line stands in the
    // file, so the record number comes from the model.
    ShowRecordData(static_cast<int>(ListModel->rowToRecordNumber(row)));

    // DisableButtons switched the list off; further rows must stay clickable.
    ListBox->setEnabled(true);
    if (listHadFocus)
        ListBox->setFocus();
}

void TMainForm::ShowRecordData(int iIndex)
{
    // A number past the last line is as wrong as one below 1.
    if (iIndex < 1 || iIndex > RecordLines.count()) {
        platform::services().messageBoxes->error(kRecordIndexError);
        return;
    }
    const records::RecordFields fields = records::viewerFields(RecordLines.line(iIndex - 1));

    ClearUserFields();
    for (const auto& [field, control] : RecordFieldControls())
        control->setText(fields[field]);
    // A Media Type the list does not offer ("Unknown" for a typed one) shows
    // as the first entry.
    ComboMediaInfoType->setCurrentIndex(0);
    ComboMediaInfoType->setCurrentIndex(records::mediaTypeListIndex(fields[RecordField::MediaType]));
}

void TMainForm::ListBoxRemoveHighlight()
{
    ListBox->clearSelection();
}

} // namespace app
