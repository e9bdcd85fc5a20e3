#pragma once

#include "records/record_fields.h"

#include <array>

namespace printing {

// A record field the supervisor can have printed on a label: its check box
// in the label setup window and the line it prints.
struct LabelField {
    const char* checkBoxName;
    // The setup window's group holding the box.
    const char* group;
    const char* caption;
    bool tickedByDefault;
    records::RecordField field;
    // The printed line is prefix + value + suffix.
    const char* prefix;
    const char* suffix;
};

inline constexpr int kLabelFieldCount = 20;

// In label order: ticked fields are printed in this order.
inline constexpr std::array<LabelField, kLabelFieldCount> kLabelFields = {{
    {"CvCheckRecordNumber", "Machine Information Records", "Record Number", true, records::RecordField::Record,
     "Record Number: ", ""},
    {"CvCheckEquipmentType", "Machine Information Records", "Degausser/Crusher", true,
     records::RecordField::Machine, "Machine: ", ""},
    {"CvCheckEquipmentModel", "Machine Information Records", "Model", true, records::RecordField::Model,
     "Model: ", ""},
    {"CvCheckEquipmentSN", "Machine Information Records", "Serial Number", true, records::RecordField::SN,
     "Serial Number: ", ""},
    {"CvCheckEquipmentFW", "Machine Information Records", "Firmware Version", false, records::RecordField::FW,
     "Firmware Version: ", ""},
    {"CvCheckEquipmentCycles", "Machine Information Records", "Cycles", false, records::RecordField::Cycles,
     "Machine Cycles: ", ""},
    {"CvCheckCapVolts", "Machine Information Records", "Capacitor Volts", false,
     records::RecordField::CapacitorVoltage, "Capacitor Voltage: ", " Volts"},
    {"CvCheckMagField", "Machine Information Records", "Magnetic Field", false,
     records::RecordField::MagneticFieldGauss, "Magnetic Field: ", " Guass"},
    {"CvCheckCompanyName", "Deguassing Company Records", "Company Name", false, records::RecordField::Company,
     "Company: ", ""},
    {"CvCheckCompanyOperator", "Deguassing Company Records", "Operator", false, records::RecordField::Operator,
     "Operator: ", ""},
    {"CvCheckCompanySupervisor", "Deguassing Company Records", "Supervisor", false,
     records::RecordField::Supervisor, "Supervisor: ", ""},
    {"CvCheckCompanySite", "Deguassing Company Records", "Degaussing on Site", false, records::RecordField::Site,
     "Site: ", ""},
    {"CvCheckMediaOwnerCompany", "Media Owner Records", "Company Name", false, records::RecordField::MediaOwner,
     "Media Owner Co: ", ""},
    {"CvCheckMediaOwnerDepartment", "Media Owner Records", "Department", false,
     records::RecordField::MediaDepartment, "Media Owner Dept: ", ""},
    {"CvCheckMediaInfoType", "Media Infomation Records", "Type", false, records::RecordField::MediaType,
     "Media Type: ", ""},
    {"CvCheckMediaInfoSN", "Media Infomation Records", "Serial Number", false, records::RecordField::MediaSN,
     "Media S/N: ", ""},
    {"CvCheckMediaInfoCapacity", "Media Infomation Records", "Capacity", false,
     records::RecordField::MediaCapacity, "Media Cap: ", ""},
    {"CvCheckMediaInfoPN", "Media Infomation Records", "Part Number", false, records::RecordField::MediaPN,
     "Media P/N: ", ""},
    {"CvCheckMediaInfoSecurity", "Media Infomation Records", "Security Classification", false,
     records::RecordField::MediaClass, "Media Class: ", ""},
    {"CvCheckMediaInfoRemarks", "Media Infomation Records", "Remarks", false, records::RecordField::MediaRemarks,
     "Media Remarks: ", ""},
}};

using LabelTicks = std::array<bool, kLabelFieldCount>;

// The ticks a new installation starts with.
LabelTicks defaultLabelTicks();

} // namespace printing
