// The station and its machine: "Find Machine", and DESTROY from its checks
// to the hand-over that turns every run into one stored record.

#include "station_session.h"

#include "panel_fields.h"
#include "station_messages.h"

#include "machine/d2xx_ansi_unit.h"
#include "machine/destruction_cycle.h"
#include "machine/machine_discovery.h"
#include "machine/machine_identity.h"
#include "machine/machine_messages.h"
#include "platform/clock.h"
#include "platform/message_boxes.h"
#include "platform/services.h"
#include "records/record_split.h"
#include "supervisor/sanitization_rules.h"

#include <QScopedValueRollback>

namespace app {

using records::RecordField;

// The session's side of a run: the destruction window through signals, the
// boxes through the platform, and the record the moment the outcome is in.
class StationSession::RunObserver final : public machine::DestructionObserver {
public:
    explicit RunObserver(StationSession& session) : m_session(session) {}

    void showDestroyWindow() override { emit m_session.destroyWindowChanged(true); }
    void progressStep(int /*StepCount*/, int barPosition) override { emit m_session.destroyProgress(barPosition); }
    void hideDestroyWindow() override { emit m_session.destroyWindowChanged(false); }
    void outcomeKnown(const machine::DestroyOutcome& outcome) override { m_session.storeOutcome(outcome); }
    void closeDestroyWindow() override { emit m_session.destroyWindowChanged(false); }
    void showBox(platform::MessageBoxes::Kind kind, const QString& text) override
    {
        platform::services().messageBoxes->show(kind, platform::MessageBoxes::Buttons::Ok, text);
    }
    void ShowUsbInterfaceError() override { m_session.showUsbInterfaceError(); }

private:
    StationSession& m_session;
};

// ---- "Find Machine" ------------------------------------------------------------------

void StationSession::findMachine()
{
    if (busy())
        return;
    // While a record is viewed the panel shows the record, and the operator's
    // own entries are saved already: saving again would put the record's
    // entries in their place.
    if (m_activity != Activity::ViewingRecord)
        StoreCurrentUserData();
    // The clock shows the present again at once, not a second later.
    m_clock.start();
    TimerTimeTimer();
    ClearMachineType();
    ClearUserFields();

    setActivity(Activity::FindingMachine);
    setMachineExchange(true);
    FindFTDI();
    setMachineExchange(false);
    setActivity(Activity::Idle);
    RestoreCurrentUserData();
}

void StationSession::FindFTDI()
{
    m_machine.MachineUsbSerial.clear();
    m_machine.MachineFound = false;
    // Without a bridge driver nothing can be counted: as when the driver
    // fails to count, discovery ends without a word.
    if (m_link) {
        machine::MachineDiscovery discovery(*m_link);
        const machine::DiscoveryResult result = discovery.FindFTDI();
        switch (result.outcome) {
        case machine::DiscoveryResult::Outcome::DriverCountFailed:
            break;
        case machine::DiscoveryResult::Outcome::NoMachine:
            platform::services().messageBoxes->error(machine::NoMachineMessage());
            break;
        case machine::DiscoveryResult::Outcome::Found:
            m_machine.MachineUsbSerial = result.MachineUsbSerial;
            m_machine.MachineFound = true;
            m_machine.linkLost = false;
            showMachineIdentity(result.identity);
            break;
        }
    }
    emit machineChanged();
}

bool StationSession::ProcessMachineInfo(const QByteArray& szMachineInfo)
{
    const std::optional<machine::MachineIdentity> identity = machine::ParseMachineInfo(szMachineInfo);
    if (!identity)
        return false;
    showMachineIdentity(*identity);
    emit machineChanged();
    return true;
}

void StationSession::showMachineIdentity(const machine::MachineIdentity& identity)
{
    m_machine.MachineTypeCode = identity.typeCode;
    m_machine.MachineDestroyTime = identity.destroyTime;
    m_machine.destroyTimeText = identity.destroyTimeText;
    setField(RecordField::Machine, identity.typeText);
    setField(RecordField::Model, identity.model);
    setField(RecordField::SN, identity.serial);
    setField(RecordField::FW, identity.firmware);
    setField(RecordField::Cycles, identity.cycles);
}

void StationSession::ClearMachineType()
{
    for (const RecordField field :
         {RecordField::Machine, RecordField::Model, RecordField::SN, RecordField::FW, RecordField::Cycles})
        setField(field, QString());
    m_machine.destroyTimeText.clear();
    emit machineChanged();
}

void StationSession::showUsbInterfaceError()
{
    // The clock keeps raising the destruction window during a run; it must
    // leave this box on top.
    const QScopedValueRollback showing(m_usbErrorShowing, true);
    platform::services().messageBoxes->error(machine::UsbInterfaceErrorMessage());
}

// ---- DESTROY --------------------------------------------------------------------------------

void StationSession::destroy(int mode, const supervisor::FieldChoices& choices)
{
    if (m_activity != Activity::Idle || !machineIdentified())
        return;
    platform::MessageBoxes& boxes = *platform::services().messageBoxes;
    const QList<RecordField> missing = EmptyMandatoryFields(choices);
    if (!missing.isEmpty()) {
        boxes.error(station_messages::MandatoryFieldMessage());
        emit mandatoryFieldsMissing(missing);
        return;
    }
    const int runMode = mode >= 1 && mode <= 3 ? mode : 1;
    const QString mediaType = field(RecordField::MediaType);
    switch (supervisor::flashCheckBeforeRun(m_sanitization, mediaType, m_machine.MachineTypeCode, runMode)) {
    case supervisor::BeforeRun::Start:
        break;
    case supervisor::BeforeRun::AskFirst:
        if (boxes.show(platform::MessageBoxes::Kind::Warning, platform::MessageBoxes::Buttons::YesNoDefaultNo,
                       supervisor::flashDegaussQuestion(mediaType, m_machine.MachineTypeCode))
            != platform::MessageBoxes::Answer::Yes)
            return;
        break;
    case supervisor::BeforeRun::Refuse:
        boxes.error(supervisor::flashDegaussRefusal(mediaType, m_machine.MachineTypeCode));
        return;
    }
    ShowDestroyedBefore();

    // The remote check talks to the machine too, and its boxes run their own
    // event loops: nothing else may start from here on.
    setActivity(Activity::Running);
    if (m_machine.MachineTypeCode == 'B' && !checkRemote()) {
        setActivity(Activity::Idle);
        return;
    }
    m_destroyMode = runMode;
    // The clock shows the run's own time, also when a viewed record had
    // stopped it.
    if (!m_clock.isActive())
        m_clock.start();
    TimerTimeTimer();
    StoreCurrentUserData();

    MachineStartDestroy();
    setActivity(Activity::Idle);
}

bool StationSession::checkRemote()
{
    RunObserver observer(*this);
    platform::Clock* clock = platform::services().clock;
    // No bridge driver at all is a bridge that will not open.
    if (!m_link || !clock) {
        observer.ShowUsbInterfaceError();
        observer.showBox(platform::MessageBoxes::Kind::Warning, machine::NotReadyMessage());
        return false;
    }
    machine::DestructionCycle cycle(*m_link, *clock, observer);
    return cycle.checkRemote(m_machine.MachineUsbSerial);
}

void StationSession::MachineStartDestroy()
{
    RunObserver observer(*this);
    m_runRecordIndex = -1;
    m_runWarning.clear();
    setRunNote(QString());
    setMachineExchange(true);
    machine::DestroyOutcome outcome;
    platform::Clock* clock = platform::services().clock;
    if (m_link && clock) {
        machine::DestructionCycle cycle(*m_link, *clock, observer);
        outcome = cycle.MachineStartDestroy({.MachineUsbSerial = m_machine.MachineUsbSerial,
                                             .MachineTypeCode = m_machine.MachineTypeCode,
                                             .MachineDestroyTime = m_machine.MachineDestroyTime,
                                             .DestroyMode = m_destroyMode});
    } else {
        outcome.LinkFailed = true;
        outcome.SetMachineFailed(machine::UsbInterfaceFailedResult);
        observer.outcomeKnown(outcome);
        observer.ShowUsbInterfaceError();
        observer.closeDestroyWindow();
    }
    // The machine is done with, before anything else the hand-over shows.
    setMachineExchange(false);

    // Every run, good or failed, has left its record by now; it is listed,
    // then its label printed.
    PopulateListBox();
    emit recordStored(m_runRecordIndex, LabelPrintEnabled() && labelButtonsAvailable());
    if (outcome.LinkFailed) {
        // The machine must be found again before the next run.
        m_machine.linkLost = true;
        ClearMachineType();
    }
    ClearMediaInfoFields();
    if (!m_runWarning.isEmpty())
        emit runWarning(m_runWarning);
}

void StationSession::storeOutcome(const machine::DestroyOutcome& outcome)
{
    records::RecordFields panel = m_fields;
    panel[RecordField::Result] = outcome.result;
    panel[RecordField::CapacitorVoltage] = outcome.capacitorVoltage;
    panel[RecordField::MagneticFieldGauss] = outcome.magneticFieldGauss;
    if (outcome.machineCycles)
        panel[RecordField::Cycles] = *outcome.machineCycles;
    // A box about the run may stay up for minutes, or the program may not
    // survive it: the record carries the moment the outcome was known.
    const QDateTime now = platform::services().clock->now();
    panel[RecordField::Date] = clockDateText(now);
    panel[RecordField::Time] = clockTimeText(now);
    setFields(panel);
    appendRecord(panel);
    m_runRecordIndex = m_recordLines.count() - 1;

    // The record keeps the Type list's entry; typed text is "Unknown".
    const QString mediaType = records::mediaTypeText(records::mediaTypeEntry(panel[RecordField::MediaType]));
    if (supervisor::fieldBelowMinimum(m_sanitization, mediaType, outcome.result, outcome.magneticFieldGauss))
        m_runWarning = supervisor::belowMinimumWarning(mediaType, outcome.magneticFieldGauss,
                                                       *supervisor::minimumFieldFor(m_sanitization, mediaType));

    // The type as typed tells flash media the record's "Unknown" does not;
    // the minimum is the one of the type the record keeps, as warned above.
    if (m_runRecordIndex < 0)
        return;
    const QString number = records::trimRecordText(records::recordPiece(m_recordLines.line(m_runRecordIndex), 0));
    const QString typed = records::trimRecordText(panel[RecordField::MediaType]);
    QString note = supervisor::shortfallNote(m_sanitization, number, typed, outcome.result, outcome.magneticFieldGauss);
    if (note.isEmpty())
        note = supervisor::shortfallNote(m_sanitization, number, mediaType, outcome.result, outcome.magneticFieldGauss);
    if (!note.isEmpty()) {
        m_runShortfalls[m_runRecordIndex] = note;
        m_listModel->shortfallsChanged();
    }
    m_runNoteSerial = records::trimRecordText(panel[RecordField::MediaSN]);
    setRunNote(note);
}

QString StationSession::shortfallOf(const QStringList& pieces, qsizetype lineIndex) const
{
    if (const auto noted = m_runShortfalls.find(lineIndex); noted != m_runShortfalls.end())
        return noted->second;
    const auto piece = [&pieces](RecordField field) { return records::trimRecordText(pieces.value(int(field))); };
    return supervisor::shortfallNote(m_sanitization, piece(RecordField::Record), piece(RecordField::MediaType),
                                     piece(RecordField::Result), piece(RecordField::MagneticFieldGauss));
}

} // namespace app
