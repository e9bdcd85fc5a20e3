/*
 * Ties each supervisor field to its captions and box names in one table, and finds the mandatory
 * fields that were left blank. The table keeps its texts untranslated; fieldGroupText() and
 * fieldCaptionText() look them up when called, so they follow the translation installed at that
 * moment. emptyMandatoryFields() walks the same table, so its result is in table order, and uses
 * each row's field value as the index into the choices and texts.
 */
#include "supervisor_fields.h"

#include <QCoreApplication>

namespace supervisor {

namespace {

// QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves the plain literal.
// Its context must stay the one passed to translate() below, and the literal is the lookup key: if
// either differs, the text appears untranslated.
constexpr char companyGroup[] = QT_TRANSLATE_NOOP("SupervisorFields", "Degaussing Company Records");
constexpr char mediaOwnerGroup[] = QT_TRANSLATE_NOOP("SupervisorFields", "Media Owner Records");
constexpr char mediaInfoGroup[] = QT_TRANSLATE_NOOP("SupervisorFields", "Media Infomation Records");
constexpr char equipmentGroup[] = QT_TRANSLATE_NOOP("SupervisorFields", "Equipment Records");

} // namespace

// Fewer rows than SupervisorFieldCount would still compile and leave zeroed rows at the end, with
// CompanyName as field and null texts. Captions repeat ("Company Name", "Serial Number"), so only
// the group tells such rows apart. Equipment rows have a null Mandatory box name, which a user of
// the table must test for.
const std::array<SupervisorFieldRow, SupervisorFieldCount> SupervisorFieldRows = {{
    {SupervisorField::CompanyName, companyGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Company Name"),
     "CvCheckCompanyName", "CvCheckCompanyNameMandatory"},
    {SupervisorField::CompanyOperator, companyGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Operator"),
     "CvCheckCompanyOperator", "CvCheckCompanyOperatorMandatory"},
    {SupervisorField::CompanySupervisor, companyGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Supervisor"),
     "CvCheckCompanySupervisor", "CvCheckCompanySupervisorMandatory"},
    {SupervisorField::CompanySite, companyGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Degaussing on Site"),
     "CvCheckCompanySite", "CvCheckCompanySiteMandatory"},
    {SupervisorField::MediaOwnerCompany, mediaOwnerGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Company Name"),
     "CvCheckMediaOwnerCompany", "CvCheckMediaOwnerCompanyMandatory"},
    {SupervisorField::MediaOwnerDepartment, mediaOwnerGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Department"),
     "CvCheckMediaOwnerDepartment", "CvCheckMediaOwnerDepartmentMandatory"},
    {SupervisorField::MediaInfoType, mediaInfoGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Type"),
     "CvCheckMediaInfoType", "CvCheckMediaInfoTypeMandatory"},
    {SupervisorField::MediaInfoSN, mediaInfoGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Serial Number"),
     "CvCheckMediaInfoSN", "CvCheckMediaInfoSNMandatory"},
    {SupervisorField::MediaInfoCapacity, mediaInfoGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Capacity"),
     "CvCheckMediaInfoCapacity", "CvCheckMediaInfoCapacityMandatory"},
    {SupervisorField::MediaInfoPN, mediaInfoGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Part Number"),
     "CvCheckMediaInfoPN", "CvCheckMediaInfoPNMandatory"},
    {SupervisorField::MediaInfoSecurity, mediaInfoGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Security Classification"),
     "CvCheckMediaInfoSecurity", "CvCheckMediaInfoSecurityMandatory"},
    {SupervisorField::MediaInfoRemarks, mediaInfoGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Remarks"),
     "CvCheckMediaInfoRemarks", "CvCheckMediaInfoRemarksMandatory"},
    {SupervisorField::EquipmentType, equipmentGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Degausser/Crusher"),
     "CvCheckEquipmentType", nullptr},
    {SupervisorField::EquipmentModel, equipmentGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Model"),
     "CvCheckEquipmentModel", nullptr},
    {SupervisorField::EquipmentSN, equipmentGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Serial Number"),
     "CvCheckEquipmentSN", nullptr},
    {SupervisorField::EquipmentFW, equipmentGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Firmware Version"),
     "CvCheckEquipmentFW", nullptr},
    {SupervisorField::EquipmentCycles, equipmentGroup, QT_TRANSLATE_NOOP("SupervisorFields", "Cycles"),
     "CvCheckEquipmentCycles", nullptr},
}};

QString fieldGroupText(const SupervisorFieldRow& row)
{
    return QCoreApplication::translate("SupervisorFields", row.group);
}

QString fieldCaptionText(const SupervisorFieldRow& row)
{
    return QCoreApplication::translate("SupervisorFields", row.caption);
}

QString trimmedBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    // Code 32 and below covers blank, tab and line breaks, but not the no-break space (160).
    // Testing the bounds first keeps an empty text from being indexed.
    while (first < end && text[first].unicode() <= 32)
        ++first;
    while (end > first && text[end - 1].unicode() <= 32)
        --end;
    // For two blanks, "A B" and one blank, first is 2 and end is 5, so 3 characters remain. An
    // all-blank text gives first equal to end, hence an empty result.
    return text.mid(first, end - first);
}

QList<SupervisorField> emptyMandatoryFields(const FieldChoices& choices, const FieldTexts& texts)
{
    QList<SupervisorField> empty;
    for (const SupervisorFieldRow& row : SupervisorFieldRows) {
        const int i = fieldIndex(row.field);
        // The first test drops ticks at indexes 12 to 16, the equipment fields, whatever the
        // mandatory array holds there.
        if (canBeMandatory(row.field) && choices.displayed[i] && choices.mandatory[i]
            && trimmedBlanks(texts[i]).isEmpty())
            empty.append(row.field);
    }
    return empty;
}

} // namespace supervisor
