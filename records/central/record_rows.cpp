#include "record_rows.h"

#include "platform/text_codec.h"
#include "records/record_split.h"

#include <QDate>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

namespace records::central {

namespace {

constexpr int kColumnCount = 29;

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

QString statementFor(qsizetype rows)
{
    QString row = QStringLiteral("(");
    for (int c = 0; c < kColumnCount; ++c)
        row += c == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    row += QLatin1Char(')');
    QString statement = kInsertHead;
    statement.reserve(kInsertHead.size() + rows * (row.size() + 1) + 64);
    for (qsizetype r = 0; r < rows; ++r) {
        if (r > 0)
            statement += QLatin1Char(',');
        statement += row;
    }
    statement += QStringLiteral(" ON CONFLICT (station, generation, record_number) DO NOTHING");
    return statement;
}

} // namespace

QString insertRecords(QSqlDatabase& db, const QString& station, const QByteArray& generation,
                      const std::vector<FeedRecord>& records)
{
    if (records.empty())
        return QString();
    QSqlQuery query(db);
    if (!query.prepare(statementFor(qsizetype(records.size()))))
        return query.lastError().text();
    const QString generationText = QString::fromLatin1(generation);
    const QVariant noChain(QMetaType::fromType<QString>());
    for (const FeedRecord& record : records) {
        const RecordFields fields = viewerFields(platform::decodeLine(record.line));
        query.addBindValue(station);
        query.addBindValue(generationText);
        query.addBindValue(record.number);
        query.addBindValue(dateOf(fields[RecordField::Date]));
        query.addBindValue(timeOf(fields[RecordField::Time]));
        for (int f = static_cast<int>(RecordField::Date); f < kRecordFieldCount; ++f)
            query.addBindValue(textColumn(fields.values[f]));
        query.addBindValue(record.line);
        query.addBindValue(record.chainValue.isEmpty() ? noChain : QVariant(QString::fromLatin1(record.chainValue)));
    }
    if (!query.exec())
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
