#pragma once

#include <QList>
#include <QString>

#include <array>

namespace supervisor {

// The main-window fields the supervisor shows or hides; the first twelve, the
// operator's entries, can also be made mandatory.
enum class SupervisorField {
    CompanyName,
    CompanyOperator,
    CompanySupervisor,
    CompanySite,
    MediaOwnerCompany,
    MediaOwnerDepartment,
    MediaInfoType,
    MediaInfoSN,
    MediaInfoCapacity,
    MediaInfoPN,
    MediaInfoSecurity,
    MediaInfoRemarks,
    EquipmentType,
    EquipmentModel,
    EquipmentSN,
    EquipmentFW,
    EquipmentCycles,
};

inline constexpr int SupervisorFieldCount = 17;
inline constexpr int MandatoryFieldCount = 12;

// One row of the supervisor window: its sub-group, the caption of its boxes,
// and the names of its Displayed and Mandatory boxes (none for equipment).
struct SupervisorFieldRow {
    SupervisorField field;
    const char* group;
    const char* caption;
    const char* displayedBox;
    const char* mandatoryBox;
};

extern const std::array<SupervisorFieldRow, SupervisorFieldCount> SupervisorFieldRows;

// A row's sub-group and caption in the program's language.
QString fieldGroupText(const SupervisorFieldRow& row);
QString fieldCaptionText(const SupervisorFieldRow& row);

constexpr int fieldIndex(SupervisorField field)
{
    return static_cast<int>(field);
}
constexpr bool canBeMandatory(SupervisorField field)
{
    return fieldIndex(field) < MandatoryFieldCount;
}

// The supervisor's ticks, as values.
struct FieldChoices {
    std::array<bool, SupervisorFieldCount> displayed{};
    std::array<bool, SupervisorFieldCount> mandatory{}; // ignored for equipment
};

// Each field's text, indexed by fieldIndex().
using FieldTexts = std::array<QString, SupervisorFieldCount>;

// The text without leading and trailing characters of code 32 or less.
QString trimmedBlanks(const QString& text);

// The fields that are displayed and mandatory but hold no text after
// trimming. A field that is not displayed is never mandatory.
QList<SupervisorField> emptyMandatoryFields(const FieldChoices& choices, const FieldTexts& texts);

} // namespace supervisor
