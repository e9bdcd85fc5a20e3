/*
 * Defines the table that ties each label check box to a record field and to the words printed
 * around its value. A row's position is its identity: element i of a LabelTicks belongs to row i
 * of kLabelFields, and the same order is the order on the label. Moving a row therefore changes
 * both the printed order and the field a given tick stands for. The texts are stored untranslated
 * and marked for the translation tools; labelFieldText() translates them when they are needed, so
 * the table can be a compile-time constant.
 */
#pragma once

#include "records/record_fields.h"

#include <QCoreApplication>

#include <array>

namespace printing {

// A record field the supervisor can have printed on a label: its check box
// in the label setup window and the line it prints.
struct LabelField {
    // Unique within the table, unlike the caption, so this is what tells two boxes apart. It is
    // not marked for translation.
    const char* checkBoxName;
    // The setup window's group holding the box.
    const char* group;
    // Captions repeat between groups: "Company Name" and "Serial Number" each occur twice. Rows
    // with the same caption share one translation, because the context and source text are the
    // same.
    const char* caption;
    // Read by defaultLabelTicks(). It is true for the first four rows: record number, machine,
    // model and serial number.
    bool tickedByDefault;
    // Selects which value of the record stands between the prefix and the suffix.
    records::RecordField field;
    // The printed line is prefix + value + suffix.
    const char* prefix;
    // Nothing is inserted between the parts, so a suffix brings its own leading space, as the
    // prefix brings its trailing one: "Capacitor Voltage: ", "350" and " Volts" give "Capacitor
    // Voltage: 350 Volts". Rows without a unit hold "", never a null pointer, because
    // labelFieldText() reads the first character before anything else.
    const char* suffix;
};

// Must equal the number of rows in kLabelFields, and it also sizes LabelTicks. With too many rows
// the table does not compile; with too few the remaining entries would be filled with null
// pointers and still compile.
inline constexpr int kLabelFieldCount = 20;

// The setup window's groups.
inline constexpr char kLabelMachineGroup[] = QT_TRANSLATE_NOOP("LabelFields", "Machine Information Records");
// QT_TRANSLATE_NOOP leaves the text as it is and only marks it for extraction. Its context has to
// stay the same as the one labelFieldText() looks in, or the translation is not found.
inline constexpr char kLabelCompanyGroup[] = QT_TRANSLATE_NOOP("LabelFields", "Deguassing Company Records");
// The text doubles as the lookup key, so editing it, even by one letter, loses its translation
// until the translation files are updated.
inline constexpr char kLabelMediaOwnerGroup[] = QT_TRANSLATE_NOOP("LabelFields", "Media Owner Records");
inline constexpr char kLabelMediaInfoGroup[] = QT_TRANSLATE_NOOP("LabelFields", "Media Infomation Records");

// In label order: ticked fields are printed in this order.
inline constexpr std::array<LabelField, kLabelFieldCount> kLabelFields = {{
    {"CvCheckRecordNumber", kLabelMachineGroup, QT_TRANSLATE_NOOP("LabelFields", "Record Number"), true,
     records::RecordField::Record, QT_TRANSLATE_NOOP("LabelFields", "Record Number: "),
     ""},
    {"CvCheckEquipmentType", kLabelMachineGroup, QT_TRANSLATE_NOOP("LabelFields", "Degausser/Crusher"), true,
     records::RecordField::Machine, QT_TRANSLATE_NOOP("LabelFields", "Machine: "),
     ""},
    {"CvCheckEquipmentModel", kLabelMachineGroup, QT_TRANSLATE_NOOP("LabelFields", "Model"), true,
     records::RecordField::Model, QT_TRANSLATE_NOOP("LabelFields", "Model: "),
     ""},
    {"CvCheckEquipmentSN", kLabelMachineGroup, QT_TRANSLATE_NOOP("LabelFields", "Serial Number"), true,
     records::RecordField::SN, QT_TRANSLATE_NOOP("LabelFields", "Serial Number: "),
     ""},
    {"CvCheckEquipmentFW", kLabelMachineGroup, QT_TRANSLATE_NOOP("LabelFields", "Firmware Version"), false,
     records::RecordField::FW, QT_TRANSLATE_NOOP("LabelFields", "Firmware Version: "),
     ""},
    {"CvCheckEquipmentCycles", kLabelMachineGroup, QT_TRANSLATE_NOOP("LabelFields", "Cycles"), false,
     records::RecordField::Cycles, QT_TRANSLATE_NOOP("LabelFields", "Machine Cycles: "),
     ""},
    {"CvCheckCapVolts", kLabelMachineGroup, QT_TRANSLATE_NOOP("LabelFields", "Capacitor Volts"), false,
     records::RecordField::CapacitorVoltage, QT_TRANSLATE_NOOP("LabelFields", "Capacitor Voltage: "),
     QT_TRANSLATE_NOOP("LabelFields", " Volts")},
    {"CvCheckMagField", kLabelMachineGroup, QT_TRANSLATE_NOOP("LabelFields", "Magnetic Field"), false,
     records::RecordField::MagneticFieldGauss, QT_TRANSLATE_NOOP("LabelFields", "Magnetic Field: "),
     QT_TRANSLATE_NOOP("LabelFields", " Guass")},
    {"CvCheckCompanyName", kLabelCompanyGroup, QT_TRANSLATE_NOOP("LabelFields", "Company Name"), false,
     records::RecordField::Company, QT_TRANSLATE_NOOP("LabelFields", "Company: "),
     ""},
    {"CvCheckCompanyOperator", kLabelCompanyGroup, QT_TRANSLATE_NOOP("LabelFields", "Operator"), false,
     records::RecordField::Operator, QT_TRANSLATE_NOOP("LabelFields", "Operator: "),
     ""},
    {"CvCheckCompanySupervisor", kLabelCompanyGroup, QT_TRANSLATE_NOOP("LabelFields", "Supervisor"), false,
     records::RecordField::Supervisor, QT_TRANSLATE_NOOP("LabelFields", "Supervisor: "),
     ""},
    {"CvCheckCompanySite", kLabelCompanyGroup, QT_TRANSLATE_NOOP("LabelFields", "Degaussing on Site"), false,
     records::RecordField::Site, QT_TRANSLATE_NOOP("LabelFields", "Site: "),
     ""},
    {"CvCheckMediaOwnerCompany", kLabelMediaOwnerGroup, QT_TRANSLATE_NOOP("LabelFields", "Company Name"), false,
     records::RecordField::MediaOwner, QT_TRANSLATE_NOOP("LabelFields", "Media Owner Co: "),
     ""},
    {"CvCheckMediaOwnerDepartment", kLabelMediaOwnerGroup, QT_TRANSLATE_NOOP("LabelFields", "Department"), false,
     records::RecordField::MediaDepartment, QT_TRANSLATE_NOOP("LabelFields", "Media Owner Dept: "),
     ""},
    {"CvCheckMediaInfoType", kLabelMediaInfoGroup, QT_TRANSLATE_NOOP("LabelFields", "Type"), false,
     records::RecordField::MediaType, QT_TRANSLATE_NOOP("LabelFields", "Media Type: "),
     ""},
    {"CvCheckMediaInfoSN", kLabelMediaInfoGroup, QT_TRANSLATE_NOOP("LabelFields", "Serial Number"), false,
     records::RecordField::MediaSN, QT_TRANSLATE_NOOP("LabelFields", "Media S/N: "),
     ""},
    {"CvCheckMediaInfoCapacity", kLabelMediaInfoGroup, QT_TRANSLATE_NOOP("LabelFields", "Capacity"), false,
     records::RecordField::MediaCapacity, QT_TRANSLATE_NOOP("LabelFields", "Media Cap: "),
     ""},
    {"CvCheckMediaInfoPN", kLabelMediaInfoGroup, QT_TRANSLATE_NOOP("LabelFields", "Part Number"), false,
     records::RecordField::MediaPN, QT_TRANSLATE_NOOP("LabelFields", "Media P/N: "),
     ""},
    {"CvCheckMediaInfoSecurity", kLabelMediaInfoGroup, QT_TRANSLATE_NOOP("LabelFields", "Security Classification"), false,
     records::RecordField::MediaClass, QT_TRANSLATE_NOOP("LabelFields", "Media Class: "),
     ""},
    {"CvCheckMediaInfoRemarks", kLabelMediaInfoGroup, QT_TRANSLATE_NOOP("LabelFields", "Remarks"), false,
     records::RecordField::MediaRemarks, QT_TRANSLATE_NOOP("LabelFields", "Media Remarks: "),
     ""},
}};

using LabelTicks = std::array<bool, kLabelFieldCount>;

// The field's group, caption, and the printed line's prefix and suffix, in
// the program's language.
QString labelFieldText(const char* text);

// The ticks a new installation starts with.
LabelTicks defaultLabelTicks();

} // namespace printing
