#pragma once

#include "records/record_fields.h"
#include "supervisor/supervisor_fields.h"

#include <QCoreApplication>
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
    {records::RecordField::Company, "EditCompanyName", QT_TRANSLATE_NOOP("PanelFields", "Company Name"),
     200, PanelGroup::Company, supervisor::SupervisorField::CompanyName},
    {records::RecordField::Operator, "EditCompanyOperator", QT_TRANSLATE_NOOP("PanelFields", "Operator"),
     200, PanelGroup::Company, supervisor::SupervisorField::CompanyOperator},
    {records::RecordField::Supervisor, "EditCompanySupervisor", QT_TRANSLATE_NOOP("PanelFields", "Supervisor"),
     200, PanelGroup::Company, supervisor::SupervisorField::CompanySupervisor},
    {records::RecordField::Site, "EditCompanySite", QT_TRANSLATE_NOOP("PanelFields", "Degaussing on Site"),
     200, PanelGroup::Company, supervisor::SupervisorField::CompanySite},
    {records::RecordField::MediaOwner, "EditMediaOwnerCompany", QT_TRANSLATE_NOOP("PanelFields", "Company Name"),
     200, PanelGroup::MediaOwner, supervisor::SupervisorField::MediaOwnerCompany},
    {records::RecordField::MediaDepartment, "EditMediaOwnerDepartment", QT_TRANSLATE_NOOP("PanelFields", "Department"),
     200, PanelGroup::MediaOwner, supervisor::SupervisorField::MediaOwnerDepartment},
    {records::RecordField::MediaType, "ComboMediaInfoType", QT_TRANSLATE_NOOP("PanelFields", "Type"),
     0, PanelGroup::MediaInfo, supervisor::SupervisorField::MediaInfoType},
    {records::RecordField::MediaSN, "EditMediaInfoSN", QT_TRANSLATE_NOOP("PanelFields", "Serial No."),
     200, PanelGroup::MediaInfo, supervisor::SupervisorField::MediaInfoSN},
    {records::RecordField::MediaCapacity, "EditMediaInfoCapacity", QT_TRANSLATE_NOOP("PanelFields", "Capacity"),
     100, PanelGroup::MediaInfo, supervisor::SupervisorField::MediaInfoCapacity},
    {records::RecordField::MediaPN, "EditMediaInfoPN", QT_TRANSLATE_NOOP("PanelFields", "Part Number"),
     100, PanelGroup::MediaInfo, supervisor::SupervisorField::MediaInfoPN},
    {records::RecordField::MediaClass, "EditMediaInfoClass", QT_TRANSLATE_NOOP("PanelFields", "Security Classification"),
     200, PanelGroup::MediaInfo, supervisor::SupervisorField::MediaInfoSecurity},
    {records::RecordField::MediaRemarks, "EditMediaInfoRemarks", QT_TRANSLATE_NOOP("PanelFields", "Remarks"),
     200, PanelGroup::MediaInfo, supervisor::SupervisorField::MediaInfoRemarks},
    {records::RecordField::Date, "EditDate", QT_TRANSLATE_NOOP("PanelFields", "Date"),
     100, PanelGroup::Machine, std::nullopt},
    {records::RecordField::Time, "EditTime", QT_TRANSLATE_NOOP("PanelFields", "Time"),
     100, PanelGroup::Machine, std::nullopt},
    {records::RecordField::Machine, "EditMachineType", QT_TRANSLATE_NOOP("PanelFields", "Degausser/Crusher"),
     100, PanelGroup::Machine, supervisor::SupervisorField::EquipmentType},
    {records::RecordField::Model, "EditMachineModel", QT_TRANSLATE_NOOP("PanelFields", "Model"),
     100, PanelGroup::Machine, supervisor::SupervisorField::EquipmentModel},
    {records::RecordField::SN, "EditMachineSN", QT_TRANSLATE_NOOP("PanelFields", "Serial No."),
     100, PanelGroup::Machine, supervisor::SupervisorField::EquipmentSN},
    {records::RecordField::FW, "EditMachineFW", QT_TRANSLATE_NOOP("PanelFields", "Firmware Version"),
     100, PanelGroup::Machine, supervisor::SupervisorField::EquipmentFW},
    {records::RecordField::Cycles, "EditMachineCycles", QT_TRANSLATE_NOOP("PanelFields", "Cycles"),
     100, PanelGroup::Machine, supervisor::SupervisorField::EquipmentCycles},
    {records::RecordField::CapacitorVoltage, "EditCapacitorVoltage", QT_TRANSLATE_NOOP("PanelFields", "Volts"),
     100, PanelGroup::Result, std::nullopt},
    {records::RecordField::MagneticFieldGauss, "EditMagneticFieldGuass", QT_TRANSLATE_NOOP("PanelFields", "Guass"),
     100, PanelGroup::Result, std::nullopt},
    {records::RecordField::Result, "EditResult", QT_TRANSLATE_NOOP("PanelFields", "Result"),
     100, PanelGroup::Result, std::nullopt},
}};

const PanelField& panelField(records::RecordField field);
// The field's caption in the program's language.
QString panelCaption(const PanelField& field);
// The fields only the program fills (the machine type, its serial number and
// the run's result), with texts it stores in English and shows in its
// language. The operator never edits them, so their controls only show.
bool showsProgramText(records::RecordField field);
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

} // namespace app
