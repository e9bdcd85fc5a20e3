#pragma once

#include "records/record_fields.h"
#include "supervisor/supervisor_fields.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace app {

// The groups of the main window's panel that hold record fields.
enum class PanelGroup {
    Company,    // "Processing Company": four of the operator's six UserFields
    MediaOwner, // "Media Owner": the other two
    MediaInfo,  // "Media Information": the Type list and the five MediaInfoFields
    Machine,    // "Degausser/Crusher Details": Date, Time and the five machine fields
    Result,     // the hidden box of the ResultFields, which carry a run's outcome
};

// One field of the panel: the record field it holds, the control that shows
// it (by object name, with its caption and longest text), and the
// supervisor's row that shows, hides or demands it.
struct PanelField {
    records::RecordField field;
    const char* objectName;
    const char* caption;
    int maxLength;
    PanelGroup group;
    std::optional<supervisor::SupervisorField> supervisorField;
};

// Every record field but the record number, in the order of the panel. The
// Media Type is the Type list's text; every other field is a labelled edit.
inline constexpr std::array<PanelField, 22> kPanelFields = {{
    {records::RecordField::Company, "EditCompanyName", "Company Name", 200, PanelGroup::Company,
     supervisor::SupervisorField::CompanyName},
    {records::RecordField::Operator, "EditCompanyOperator", "Operator", 200, PanelGroup::Company,
     supervisor::SupervisorField::CompanyOperator},
    {records::RecordField::Supervisor, "EditCompanySupervisor", "Supervisor", 200, PanelGroup::Company,
     supervisor::SupervisorField::CompanySupervisor},
    {records::RecordField::Site, "EditCompanySite", "Degaussing on Site", 200, PanelGroup::Company,
     supervisor::SupervisorField::CompanySite},
    {records::RecordField::MediaOwner, "EditMediaOwnerCompany", "Company Name", 200, PanelGroup::MediaOwner,
     supervisor::SupervisorField::MediaOwnerCompany},
    {records::RecordField::MediaDepartment, "EditMediaOwnerDepartment", "Department", 200, PanelGroup::MediaOwner,
     supervisor::SupervisorField::MediaOwnerDepartment},
    {records::RecordField::MediaType, "ComboMediaInfoType", "Type", 0, PanelGroup::MediaInfo,
     supervisor::SupervisorField::MediaInfoType},
    {records::RecordField::MediaSN, "EditMediaInfoSN", "Serial No.", 200, PanelGroup::MediaInfo,
     supervisor::SupervisorField::MediaInfoSN},
    {records::RecordField::MediaCapacity, "EditMediaInfoCapacity", "Capacity", 100, PanelGroup::MediaInfo,
     supervisor::SupervisorField::MediaInfoCapacity},
    {records::RecordField::MediaPN, "EditMediaInfoPN", "Part Number", 100, PanelGroup::MediaInfo,
     supervisor::SupervisorField::MediaInfoPN},
    {records::RecordField::MediaClass, "EditMediaInfoClass", "Security Classification", 200, PanelGroup::MediaInfo,
     supervisor::SupervisorField::MediaInfoSecurity},
    {records::RecordField::MediaRemarks, "EditMediaInfoRemarks", "Remarks", 200, PanelGroup::MediaInfo,
     supervisor::SupervisorField::MediaInfoRemarks},
    {records::RecordField::Date, "EditDate", "Date", 100, PanelGroup::Machine, std::nullopt},
    {records::RecordField::Time, "EditTime", "Time", 100, PanelGroup::Machine, std::nullopt},
    {records::RecordField::Machine, "EditMachineType", "Degausser/Crusher", 100, PanelGroup::Machine,
     supervisor::SupervisorField::EquipmentType},
    {records::RecordField::Model, "EditMachineModel", "Model", 100, PanelGroup::Machine,
     supervisor::SupervisorField::EquipmentModel},
    {records::RecordField::SN, "EditMachineSN", "Serial No.", 100, PanelGroup::Machine,
     supervisor::SupervisorField::EquipmentSN},
    {records::RecordField::FW, "EditMachineFW", "Firmware Version", 100, PanelGroup::Machine,
     supervisor::SupervisorField::EquipmentFW},
    {records::RecordField::Cycles, "EditMachineCycles", "Cycles", 100, PanelGroup::Machine,
     supervisor::SupervisorField::EquipmentCycles},
    {records::RecordField::CapacitorVoltage, "EditCapacitorVoltage", "Volts", 100, PanelGroup::Result, std::nullopt},
    {records::RecordField::MagneticFieldGauss, "EditMagneticFieldGuass", "Guass", 100, PanelGroup::Result,
     std::nullopt},
    {records::RecordField::Result, "EditResult", "Result", 100, PanelGroup::Result, std::nullopt},
}};

const PanelField& panelField(records::RecordField field);
// The record field a supervisor's row governs.
records::RecordField recordFieldOf(supervisor::SupervisorField field);

// The operator's six company and media-owner entries, in the order their
// saved copies are kept (StoredUserFields).
const QList<records::RecordField>& UserFields();
// The five media-information entries; the Type list is not one of them.
const QList<records::RecordField>& MediaInfoFields();
// The four "Processing Company" entries and the two "Media Owner" entries.
const QList<records::RecordField>& CompanyFields();
const QList<records::RecordField>& MediaOwnerFields();
// Date, Time and the five machine fields the machine panel shows.
const QList<records::RecordField>& MachineFields();

// The Date and Time fields' texts for a moment, as the clock shows them.
QString clockDateText(const QDateTime& moment);
QString clockTimeText(const QDateTime& moment);

// The Type list's entries; the first is chosen at start.
inline const std::array<QString, 3> kMediaTypeEntries = {QStringLiteral("HDD"), QStringLiteral("SSD"),
                                                        QStringLiteral("Tape")};
// The entry the Type list's text is, whatever its case and the blanks
// around it, or -1 for typed text that is none of them.
int mediaTypeEntry(const QString& typeListText);

} // namespace app
