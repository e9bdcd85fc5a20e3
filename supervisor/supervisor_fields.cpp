#include "supervisor_fields.h"

namespace supervisor {

namespace {

constexpr char companyGroup[] = "Degaussing Company Records";
constexpr char mediaOwnerGroup[] = "Media Owner Records";
constexpr char mediaInfoGroup[] = "Media Infomation Records";
constexpr char equipmentGroup[] = "Equipment Records";

} // namespace

const std::array<SupervisorFieldRow, SupervisorFieldCount> SupervisorFieldRows = {{
    {SupervisorField::CompanyName, companyGroup, "Company Name", "CvCheckCompanyName",
     "CvCheckCompanyNameMandatory"},
    {SupervisorField::CompanyOperator, companyGroup, "Operator", "CvCheckCompanyOperator",
     "CvCheckCompanyOperatorMandatory"},
    {SupervisorField::CompanySupervisor, companyGroup, "Supervisor", "CvCheckCompanySupervisor",
     "CvCheckCompanySupervisorMandatory"},
    {SupervisorField::CompanySite, companyGroup, "Degaussing on Site", "CvCheckCompanySite",
     "CvCheckCompanySiteMandatory"},
    {SupervisorField::MediaOwnerCompany, mediaOwnerGroup, "Company Name", "CvCheckMediaOwnerCompany",
     "CvCheckMediaOwnerCompanyMandatory"},
    {SupervisorField::MediaOwnerDepartment, mediaOwnerGroup, "Department", "CvCheckMediaOwnerDepartment",
     "CvCheckMediaOwnerDepartmentMandatory"},
    {SupervisorField::MediaInfoType, mediaInfoGroup, "Type", "CvCheckMediaInfoType", "CvCheckMediaInfoTypeMandatory"},
    {SupervisorField::MediaInfoSN, mediaInfoGroup, "Serial Number", "CvCheckMediaInfoSN", "CvCheckMediaInfoSNMandatory"},
    {SupervisorField::MediaInfoCapacity, mediaInfoGroup, "Capacity", "CvCheckMediaInfoCapacity",
     "CvCheckMediaInfoCapacityMandatory"},
    {SupervisorField::MediaInfoPN, mediaInfoGroup, "Part Number", "CvCheckMediaInfoPN", "CvCheckMediaInfoPNMandatory"},
    {SupervisorField::MediaInfoSecurity, mediaInfoGroup, "Security Classification", "CvCheckMediaInfoSecurity",
     "CvCheckMediaInfoSecurityMandatory"},
    {SupervisorField::MediaInfoRemarks, mediaInfoGroup, "Remarks", "CvCheckMediaInfoRemarks",
     "CvCheckMediaInfoRemarksMandatory"},
    {SupervisorField::EquipmentType, equipmentGroup, "Degausser/Crusher", "CvCheckEquipmentType", nullptr},
    {SupervisorField::EquipmentModel, equipmentGroup, "Model", "CvCheckEquipmentModel", nullptr},
    {SupervisorField::EquipmentSN, equipmentGroup, "Serial Number", "CvCheckEquipmentSN", nullptr},
    {SupervisorField::EquipmentFW, equipmentGroup, "Firmware Version", "CvCheckEquipmentFW", nullptr},
    {SupervisorField::EquipmentCycles, equipmentGroup, "Cycles", "CvCheckEquipmentCycles", nullptr},
}};

QString trimmedBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first].unicode() <= 32)
        ++first;
    while (end > first && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(first, end - first);
}

QList<SupervisorField> emptyMandatoryFields(const FieldChoices& choices, const FieldTexts& texts)
{
    QList<SupervisorField> empty;
    for (const SupervisorFieldRow& row : SupervisorFieldRows) {
        const int i = fieldIndex(row.field);
        if (canBeMandatory(row.field) && choices.displayed[i] && choices.mandatory[i]
            && trimmedBlanks(texts[i]).isEmpty())
            empty.append(row.field);
    }
    return empty;
}

} // namespace supervisor
