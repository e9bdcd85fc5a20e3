// DESTROY: the checks before a run, the run on the identified machine, and
// the hand-over that turns every run into one stored record.

#include "main_form.h"
#include "main_form_central.h"

#include "destroy_window_observer.h"

#include "cvlib/cv_labeled_edit.h"
#include "machine/d2xx_ansi_unit.h"
#include "machine/destruction_cycle.h"
#include "machine/machine_messages.h"
#include "platform/message_boxes.h"
#include "platform/services.h"
#include "records/record_fields.h"
#include "records/record_messages.h"
#include "records/record_split.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>

namespace {

const QString MandatoryFieldMessage =
    QStringLiteral("A mandatory field has no data.\r\n\r\nPlease enter data into the mandatory field.");

// Everything that must not start while the machine is busy checks
// RunInProgress; the supervisor window, which could enable DESTROY again,
// is out of reach until the run is over.
class RunGuard {
public:
    explicit RunGuard(TMainForm& form) : m_form(form), m_supervisorWasEnabled(form.Supervisor1->isEnabled())
    {
        m_form.RunInProgress = true;
        m_form.Supervisor1->setEnabled(false);
    }
    ~RunGuard()
    {
        m_form.Supervisor1->setEnabled(m_supervisorWasEnabled);
        m_form.RunInProgress = false;
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    TMainForm& m_form;
    bool m_supervisorWasEnabled;
};

// The busy cursor of a run goes as soon as the machine is done with, before
// the hand-over's boxes, and the DESTROY handler takes it down again after
// the run; the application's cursor stack must lose the entry once only.
bool busyCursorShown = false;

void showBusyCursor()
{
    if (busyCursorShown)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    busyCursorShown = true;
}

void restoreCursor()
{
    if (!busyCursorShown)
        return;
    QApplication::restoreOverrideCursor();
    busyCursorShown = false;
}

// The Type list's entry: typed text that is none of its entries selects none.
int selectedTypeEntry(const QComboBox& list)
{
    const int index = list.currentIndex();
    if (index >= 0 && list.itemText(index) == list.currentText())
        return index;
    return list.findText(list.currentText(), Qt::MatchExactly);
}

// No bridge driver at all is a bridge that will not open.
bool haveLink(const TMainForm& form)
{
    return form.UsbLink && platform::services().clock;
}

} // namespace

void TMainForm::ButtonDestroyClick()
{
    if (RunInProgress || DiscoveryInProgress)
        return;

    const auto press = [this] {
        if (!CheckMandatoryFields()) {
            platform::services().messageBoxes->error(MandatoryFieldMessage);
            return;
        }
        ShowDestroyedBefore();

        if (MachineTypeCode == 'B') {
            DestroyWindowObserver observer(*this);
            bool remote = false;
            if (haveLink(*this)) {
                machine::DestructionCycle cycle(*UsbLink, *platform::services().clock, observer);
                remote = cycle.checkRemote(MachineUsbSerial);
            } else {
                observer.ShowUsbInterfaceError();
                observer.showBox(platform::MessageBoxes::Kind::Warning, machine::NotReadyMessage);
            }
            if (!remote)
                return;
        }

        // Erase, or no choice at all, is mode 1; a later checked choice
        // overrides an earlier one.
        DestroyMode = 1;
        if (RadioCrush->isChecked())
            DestroyMode = 2;
        if (RadioEraseAndCrush->isChecked())
            DestroyMode = 3;

        // The record of this run must carry the run's own date and time,
        // also when a viewed record stopped the clock.
        if (!TimerTime->isActive())
            TimerTime->start();
        TimerTimeTimer();
        DisableButtons();
        StoreCurrentUserData();
        SavedCursor = cursor();
        showBusyCursor();

        MachineStartDestroy();

        restoreCursor();
    };

    {
        // The remote check talks to the machine too, and its boxes run their
        // own event loops: the guard covers it as well as the run.
        const RunGuard guard(*this);
        press();
    }
    closeIfAskedMeanwhile();
}

void TMainForm::ShowDestroyedBefore()
{
    // Only a note: the medium may rightly come again, e.g. after a failed
    // crush; the run goes on either way.
    StatusBar1->clearMessage();
    const QString serial = records::trimRecordText(EditMediaInfoSN->text());
    if (const auto before = DestroyedMedia.find(RecordLines, serial)) {
        StatusBar1->showMessage(QStringLiteral("Media S/N %1 was destroyed before: record %2, %3")
                                    .arg(serial)
                                    .arg(before->recordNumber)
                                    .arg(before->date));
    }
    // Other stations may have seen the medium; their answer comes later.
    if (Central)
        Central->askDestroyedBefore(serial);
}

void TMainForm::IndexDestroyedMedia()
{
    // Pieces small enough that the window never stops answering.
    constexpr qsizetype kLinesPerPiece = 50000;
    if (!DestroyedMedia.indexSome(RecordLines, kLinesPerPiece))
        QTimer::singleShot(0, this, &TMainForm::IndexDestroyedMedia);
}

void TMainForm::MachineStartDestroy()
{
    DestroyWindowObserver observer(*this);
    machine::DestroyOutcome outcome;
    if (haveLink(*this)) {
        machine::DestructionCycle cycle(*UsbLink, *platform::services().clock, observer);
        outcome = cycle.MachineStartDestroy(
            {.MachineUsbSerial = MachineUsbSerial,
             .MachineTypeCode = MachineTypeCode,
             .MachineDestroyTime = MachineDestroyTime,
             .DestroyMode = DestroyMode});
    } else {
        outcome.LinkFailed = true;
        outcome.SetMachineFailed(machine::UsbInterfaceFailedResult);
        observer.ShowUsbInterfaceError();
        observer.closeDestroyWindow();
    }
    restoreCursor();

    EditResult->setText(outcome.result);
    EditCapacitorVoltage->setText(outcome.capacitorVoltage);
    EditMagneticFieldGuass->setText(outcome.magneticFieldGauss);
    if (outcome.machineCycles)
        EditMachineCycles->setText(*outcome.machineCycles);

    // Every run, good or failed, leaves its record, then its label.
    StoreData();
    PopulateListBox();
    if (ButtonPrintLabel->isEnabled())
        emit labelPrintRequested(int(RecordLines.count() - 1));

    if (outcome.LinkFailed) {
        // The machine must be found again before the next run; until then
        // DESTROY, the mode choices, the entries and the list stay disabled.
        ButtonFindFtdi->show();
        ButtonFindFtdi->setEnabled(true);
        ClearMachineType();
        repaint();
    } else {
        EnableButtons();
    }
    ClearMediaInfoFields();
}

void TMainForm::StoreData()
{
    using records::RecordField;
    records::RecordFields fields;
    for (const auto& [field, control] : RecordFieldControls())
        fields[field] = control->text();
    fields[RecordField::MediaType] = records::mediaTypeText(selectedTypeEntry(*ComboMediaInfoType));

    const records::StoreResult stored = Database.storeRecord(RecordLines, fields);
    if (Central)
        Central->recordStored();
    ShowChainStatus();
    if (!stored.ok)
        platform::services().messageBoxes->error(records::csvWriteErrorText(DatabasePath())
                                                 + records::recordKeptText());
}
