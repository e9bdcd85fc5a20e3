#include "record_fields.h"

#include <QCoreApplication>

#include <algorithm>

namespace records {

namespace {

const QString kSeparator = QStringLiteral(", ");

void appendCleanField(QString& line, const QString& field)
{
    for (const QChar c : field) {
        if (c != u',' && c != u'\r' && c != u'\n')
            line.append(c);
    }
    line.append(kSeparator);
}

} // namespace

QString shownValue(const QString& stored)
{
    const QString value = stored.trimmed();
    if (value.isEmpty())
        return stored;
    // The translation looks a text up as a C string: one holding a NUL
    // would be looked up, and shown, only up to it.
    const QByteArray source = value.toUtf8();
    if (source.contains('\0'))
        return stored;
    const QString shown = QCoreApplication::translate("RecordValue", source.constData());
    if (shown == value)
        return stored;
    // The blanks around a stored value stay where they were.
    const qsizetype start = stored.indexOf(value);
    return stored.left(start) + shown + stored.mid(start + value.size());
}

QString makeRecordLine(qsizetype number, const RecordFields& fields)
{
    QString line;
    line.reserve(256);
    line.append(QString::number(number));
    line.append(kSeparator);
    for (int i = 1; i < kRecordFieldCount; ++i)
        appendCleanField(line, fields.values[i]);
    return line;
}

QString MakeFileHeader()
{
    return QStringLiteral("Record, Date, Time, Machine, Model, SN, FW, Cycles, ")
        + QStringLiteral("Company, Operator, Supervisor, Site, ")
        + QStringLiteral("Media Owner, Media Department, Media Type, Media SN, ")
        + QStringLiteral("Media Capacity, Media PN, Media Class, Media Remarks, ")
        + QStringLiteral("Capacitor Voltage, Magnetic Field Gauss, Result");
}

int mediaTypeEntry(const QString& typeListText)
{
    // "ssd" typed is the SSD entry: stored, checked and certified as it.
    const QString typed = typeListText.trimmed();
    const auto found = std::find_if(kMediaTypeEntries.begin(), kMediaTypeEntries.end(), [&](const QString& entry) {
        return entry.compare(typed, Qt::CaseInsensitive) == 0;
    });
    return found == kMediaTypeEntries.end() ? -1 : int(found - kMediaTypeEntries.begin());
}

QString mediaTypeText(int typeListIndex)
{
    if (typeListIndex < 0 || typeListIndex >= int(kMediaTypeEntries.size()))
        return QStringLiteral("Unknown");
    return kMediaTypeEntries[size_t(typeListIndex)];
}

int mediaTypeListIndex(const QString& mediaType)
{
    const auto found = std::find(kMediaTypeEntries.begin(), kMediaTypeEntries.end(), mediaType);
    return found == kMediaTypeEntries.end() ? 0 : int(found - kMediaTypeEntries.begin());
}

} // namespace records
