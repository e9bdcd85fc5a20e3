/*
 * Answers questions about the panel from one table, kPanelFields: a scan finds the row of a record
 * field or of a supervisor's row, and a filter by group makes the field lists. The lists are built
 * once, on first use, and follow the table's order, so moving a row there also moves it in the
 * lists. The clock texts at the end stand apart from the table.
 */
#include "panel_fields.h"

#include <QLocale>

#include <algorithm>

namespace app {

namespace {

QList<records::RecordField> fieldsOf(std::initializer_list<PanelGroup> groups, bool withTypeList)
{
    QList<records::RecordField> fields;
    // The table is the outer loop, so its order decides and not that of `groups`: Company and
    // MediaOwner together give Company, Operator, Supervisor, Site, MediaOwner, MediaDepartment.
    for (const PanelField& panel : kPanelFields) {
        if (std::find(groups.begin(), groups.end(), panel.group) == groups.end())
            continue;
        if (panel.field == records::RecordField::MediaType && !withTypeList)
            continue;
        fields.append(panel.field);
    }
    return fields;
}

} // namespace

const PanelField& panelField(records::RecordField field)
{
    const auto found = std::find_if(kPanelFields.begin(), kPanelFields.end(),
                                     [field](const PanelField& panel) { return panel.field == field; });
    // The record number is the only field without a control; nobody asks for it.
    Q_ASSERT(found != kPanelFields.end());
    return *found;
}

QString panelCaption(const PanelField& field)
{
    // Looked up at each call, so the caption follows the translator installed at that moment. The
    // context must stay the one in the table's QT_TRANSLATE_NOOP entries, or the English caption
    // comes back.
    return QCoreApplication::translate("PanelFields", field.caption);
}

bool showsProgramText(records::RecordField field)
{
    return field == records::RecordField::Machine || field == records::RecordField::SN
        || field == records::RecordField::Result;
}

records::RecordField recordFieldOf(supervisor::SupervisorField field)
{
    // An empty optional never equals a value, so rows without a supervisor's row, such as Date or
    // Result, cannot match.
    const auto found = std::find_if(kPanelFields.begin(), kPanelFields.end(),
                                     [field](const PanelField& panel) { return panel.supervisorField == field; });
    Q_ASSERT(found != kPanelFields.end());
    return found->field;
}

const QList<records::RecordField>& UserFields()
{
    static const QList<records::RecordField> fields = fieldsOf({PanelGroup::Company, PanelGroup::MediaOwner}, false);
    return fields;
}

const QList<records::RecordField>& MediaInfoFields()
{
    // The group has six rows in the table; `false` drops the Type list and leaves five.
    static const QList<records::RecordField> fields = fieldsOf({PanelGroup::MediaInfo}, false);
    return fields;
}

const QList<records::RecordField>& CompanyFields()
{
    static const QList<records::RecordField> fields = fieldsOf({PanelGroup::Company}, false);
    return fields;
}

const QList<records::RecordField>& MediaOwnerFields()
{
    static const QList<records::RecordField> fields = fieldsOf({PanelGroup::MediaOwner}, false);
    return fields;
}

const QList<records::RecordField>& MachineFields()
{
    static const QList<records::RecordField> fields = fieldsOf({PanelGroup::Machine}, false);
    return fields;
}

QString clockDateText(const QDateTime& moment)
{
    // A record's date reads the same in every language: records never change
    // with the one the program speaks.
    return QLocale::c().toString(moment.date(), QStringLiteral("dd MMM yyyy"));
}

QString clockTimeText(const QDateTime& moment)
{
    // Two digits each on a 24-hour clock: five past nine in the morning reads "09:05:00".
    return moment.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace app
