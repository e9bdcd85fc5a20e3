// "Find Machine": ask every attached bridge who it is and show the machine
// that answers.

#include "main_form.h"

#include "cvlib/cv_labeled_edit.h"
#include "machine/d2xx_ansi_unit.h"
#include "machine/machine_discovery.h"
#include "machine/machine_identity.h"
#include "machine/machine_messages.h"
#include "machine/ui/machine_form.h"
#include "platform/message_boxes.h"
#include "platform/services.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>

namespace app {

void TMainForm::ButtonFindFtdiClick()
{
    if (RunInProgress || DiscoveryInProgress)
        return;
    const QScopedValueRollback busy(DiscoveryInProgress, true);

    // While a record is viewed the panel shows the record, and the
    // operator's own entries are already saved: saving again would put the
    // record's entries in their place.
    const bool viewing = ButtonRefresh->isEnabled();
    if (!viewing)
        StoreCurrentUserData();
    // The clock shows the present again at once, not a second later.
    TimerTime->start();
    TimerTimeTimer();
    const bool listWasEnabled = ListBox->isEnabled();
    ListBox->setEnabled(false);
    ClearMachineType();
    ClearUserFields();
    ButtonRefresh->setEnabled(false);
    ButtonPrint->setEnabled(false);
    DisableMachineFields();
    ButtonFindFtdi->setEnabled(false);

    SavedCursor = cursor();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (Windows.MachineForm) {
        const QScreen* screen = this->screen();
        const QPoint screenOrigin = screen ? screen->geometry().topLeft() : QPoint();
        Windows.MachineForm->move(screenOrigin + QPoint(230, 150));
        Windows.MachineForm->show();
    }

    FindFTDI();

    if (MachineFound) {
        ButtonFindFtdi->hide();
        EnableButtons();
    } else {
        // Hidden since an earlier discovery found a machine when this one
        // was started by "Resume": without it the operator could not look
        // for the machine again.
        ButtonFindFtdi->show();
        ButtonFindFtdi->setEnabled(true);
        ListBox->setEnabled(listWasEnabled);
    }

    QApplication::restoreOverrideCursor();
    if (Windows.MachineForm)
        Windows.MachineForm->close();
    RestoreCurrentUserData();
    closeIfAskedMeanwhile();
}

void TMainForm::FindFTDI()
{
    MachineUsbSerial.clear();
    MachineFound = false;
    // Without a bridge driver nothing can be counted: as when the driver
    // fails to count, discovery ends without a word.
    if (!UsbLink)
        return;

    machine::MachineDiscovery discovery(*UsbLink);
    const machine::DiscoveryResult result = discovery.FindFTDI();
    switch (result.outcome) {
    case machine::DiscoveryResult::Outcome::DriverCountFailed:
        return;
    case machine::DiscoveryResult::Outcome::NoMachine:
        ShowNoMachineMessage();
        return;
    case machine::DiscoveryResult::Outcome::Found:
        MachineUsbSerial = result.MachineUsbSerial;
        MachineFound = showMachineIdentity(result.identity);
        return;
    }
}

bool TMainForm::ProcessMachineInfo(const QByteArray& szMachineInfo)
{
    const std::optional<machine::MachineIdentity> identity = machine::ParseMachineInfo(szMachineInfo);
    if (!identity)
        return false;
    return showMachineIdentity(*identity);
}

bool TMainForm::showMachineIdentity(const machine::MachineIdentity& identity)
{
    MachineTypeCode = identity.typeCode;
    EditMachineType->setText(identity.typeText);
    EditMachineModel->setText(identity.model);
    EditMachineSN->setText(identity.serial);
    EditMachineFW->setText(identity.firmware);
    EditMachineDestroyTime->setText(identity.destroyTimeText);
    MachineDestroyTime = identity.destroyTime;
    EditMachineCycles->setText(identity.cycles);
    return true;
}

void TMainForm::ShowNoMachineMessage()
{
    platform::services().messageBoxes->error(machine::NoMachineMessage);
}

void TMainForm::ClearMachineType()
{
    for (cvlib::TCvLabeledEdit* field :
         {EditMachineType, EditMachineModel, EditMachineSN, EditMachineFW, EditMachineCycles, EditMachineDestroyTime})
        field->clear();
}

} // namespace app
