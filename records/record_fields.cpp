#include "record_fields.h"

#include <QCoreApplication>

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

QString mediaTypeText(int typeListIndex)
{
    switch (typeListIndex) {
    case 0:
        return QStringLiteral("HDD");
    case 1:
        return QStringLiteral("SSD");
    case 2:
        return QStringLiteral("Tape");
    default:
        return QStringLiteral("Unknown");
    }
}

int mediaTypeListIndex(const QString& mediaType)
{
    if (mediaType == u"SSD")
        return 1;
    if (mediaType == u"Tape")
        return 2;
    return 0;
}

} // namespace records
