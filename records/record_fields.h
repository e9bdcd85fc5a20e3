#pragma once

#include <QString>

#include <array>

namespace records {

// The fields of one record, in the order they stand in a record line.
enum class RecordField : int {
    Record,
    Date,
    Time,
    Machine,
    Model,
    SN,
    FW,
    Cycles,
    Company,
    Operator,
    Supervisor,
    Site,
    MediaOwner,
    MediaDepartment,
    MediaType,
    MediaSN,
    MediaCapacity,
    MediaPN,
    MediaClass,
    MediaRemarks,
    CapacitorVoltage,
    MagneticFieldGauss,
    Result,
};

inline constexpr int kRecordFieldCount = 23;

// Field names as the archive header spells them.
inline constexpr std::array<const char*, kRecordFieldCount> kRecordFieldLabels = {
    "Record", "Date", "Time", "Machine", "Model", "SN", "FW", "Cycles",
    "Company", "Operator", "Supervisor", "Site",
    "Media Owner", "Media Department", "Media Type", "Media SN",
    "Media Capacity", "Media PN", "Media Class", "Media Remarks",
    "Capacitor Voltage", "Magnetic Field Gauss", "Result",
};

// One record as plain texts: gathered from the main window before storing,
// or read back from a record line for the viewer.
struct RecordFields {
    std::array<QString, kRecordFieldCount> values;

    QString& operator[](RecordField field) { return values[static_cast<int>(field)]; }
    const QString& operator[](RecordField field) const { return values[static_cast<int>(field)]; }
    bool operator==(const RecordFields&) const = default;
};

// The record line: the number, then ", ", then fields 1 to 22 each followed
// by ", ". The Record field of `fields` is not used; the number is given.
// Commas, CR and LF are removed from every field, because a machine reply can
// deliver a quoted comma and any of them would shift the fields of the line.
QString makeRecordLine(qsizetype number, const RecordFields& fields);

// The first line of an archive copy: the 23 field names separated by ", ".
QString MakeFileHeader();

// The media types the Type list offers, in its order; the first is chosen
// at start. A record stores one of them, or "Unknown" for anything else.
inline const std::array<QString, 3> kMediaTypeEntries = {QStringLiteral("HDD"), QStringLiteral("SSD"),
                                                        QStringLiteral("Tape")};
// The entry the Type list's text is, whatever its case and the blanks
// around it, or -1 for typed text that is none of them.
int mediaTypeEntry(const QString& typeListText);

// Media Type text for the Type list's selected entry (-1 when typed).
QString mediaTypeText(int typeListIndex);

// A stored value as a window or a printed page shows it: the machine types and
// run results the program stores, always in English, in the program's
// language; anything else (what the operator typed, what a machine sent) as
// it is stored.
QString shownValue(const QString& stored);

// Type list entry the viewer selects for a stored Media Type; anything but
// "SSD" and "Tape" selects the first entry.
int mediaTypeListIndex(const QString& mediaType);

} // namespace records
