#include "record_rows.h"

#include "platform/text_codec.h"
#include "records/record_split.h"

#include <QDate>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QTime>

namespace records::central {

namespace {

const QString kInsertHead = QStringLiteral(
    "INSERT INTO tolm_records (station, generation, record_number, record_date, record_time,"
    " date_text, time_text, machine, model, machine_sn, fw, cycles, company, operator, supervisor, site,"
    " media_owner, media_department, media_type, media_sn, media_capacity, media_pn, media_class,"
    " media_remarks, capacitor_voltage, magnetic_field_gauss, result, line, chain_value) VALUES ");

QVariant dateOf(const QString& text)
{
    const QString format = QStringLiteral("dd MMM yyyy");
    QDate date = QLocale().toDate(text, format);
    if (!date.isValid())
        date = QLocale::c().toDate(text, format);
    if (!date.isValid())
        date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        return QVariant(QMetaType::fromType<QDate>());
    return date;
}

QVariant timeOf(const QString& text)
{
    const QTime time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    if (!time.isValid())
        return QVariant(QMetaType::fromType<QTime>());
    return time;
}

// Text columns cannot hold a NUL; the stored line keeps it.
QString textColumn(QString text)
{
    text.remove(QChar(0));
    return text;
}

} // namespace

QString insertRecords(QSqlDatabase& db, const QString& station, const QByteArray& generation,
                      const std::vector<FeedRecord>& records)
{
    if (records.empty())
        return QString();
    // One statement for the whole batch, its values written in by the
    // driver's own quoting (the connection's escaping rules), which costs
    // far less than binding tens of thousands of parameters one by one.
    const QSqlDriver* driver = db.driver();
    QSqlField field;
    const auto literal = [&](const QVariant& value) {
        field.setMetaType(value.metaType());
        field.setValue(value);
        return driver->formatValue(field);
    };
    const QString stationLiteral = literal(station);
    const QString generationLiteral = literal(QString::fromLatin1(generation));
    QString statement = kInsertHead;
    statement.reserve(qsizetype(records.size()) * 700);
    bool first = true;
    for (const FeedRecord& record : records) {
        const RecordFields fields = viewerFields(platform::decodeLine(record.line));
        statement += first ? QStringLiteral("(") : QStringLiteral(",(");
        first = false;
        statement += stationLiteral + QLatin1Char(',') + generationLiteral + QLatin1Char(',')
            + QString::number(record.number) + QLatin1Char(',') + literal(dateOf(fields[RecordField::Date]))
            + QLatin1Char(',') + literal(timeOf(fields[RecordField::Time]));
        for (int f = static_cast<int>(RecordField::Date); f < kRecordFieldCount; ++f)
            statement += QLatin1Char(',') + literal(textColumn(fields.values[f]));
        statement += QLatin1Char(',') + literal(record.line) + QLatin1Char(',')
            + (record.chainValue.isEmpty() ? QStringLiteral("NULL")
                                           : literal(QString::fromLatin1(record.chainValue)))
            + QLatin1Char(')');
    }
    statement += QStringLiteral(" ON CONFLICT (station, generation, record_number) DO NOTHING");
    QSqlQuery query(db);
    if (!query.exec(statement))
        return query.lastError().text();
    return QString();
}

qint64 recordsOnServer(QSqlDatabase& db, const QString& station, const QByteArray& generation, QString& error)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT coalesce(max(record_number), 0) FROM tolm_records"
                                 " WHERE station = ? AND generation = ?"));
    query.addBindValue(station);
    query.addBindValue(QString::fromLatin1(generation));
    if (!query.exec() || !query.next()) {
        error = query.lastError().text();
        return -1;
    }
    return query.value(0).toLongLong();
}

} // namespace records::central
