#include "record_rows.h"

#include "native_connection.h"

#include "platform/text_codec.h"
#include "records/record_split.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>


namespace records::central {

namespace {

constexpr char kCopyColumns[] =
    " (station, generation, record_number, record_date, record_time,"
    " date_text, time_text, machine, model, machine_sn, fw, cycles, company, operator, supervisor, site,"
    " media_owner, media_department, media_type, media_sn, media_capacity, media_pn, media_class,"
    " media_remarks, capacitor_voltage, magnetic_field_gauss, result, line, chain_value) FROM STDIN";

QVariant parseDate(const QString& text)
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

// Reading a date by the locale's month names is slow, and a database holds
// few distinct dates: each is read once per thread.
QVariant dateOf(const QString& text)
{
    thread_local QHash<QString, QVariant> known;
    if (const auto found = known.constFind(text); found != known.cend())
        return *found;
    if (known.size() > 100000)
        known.clear();
    const QVariant date = parseDate(text);
    known.insert(text, date);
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

namespace {

// A value in COPY's text format: backslash, tab and line breaks escaped.
void appendCopyText(QByteArray& out, QByteArrayView utf8)
{
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

void appendCopyRow(QByteArray& out, const QByteArray& stationUtf8, const QByteArray& generation,
                   const FeedRecord& record)
{
    const RecordFields fields = viewerFields(platform::decodeLine(record.line));
    appendCopyText(out, stationUtf8);
    out += '\t';
    appendCopyText(out, generation);
    out += '\t';
    out += QByteArray::number(record.number);
    out += '\t';
    const QVariant date = dateOf(fields[RecordField::Date]);
    out += date.isNull() ? QByteArray("\\N") : date.toDate().toString(Qt::ISODate).toLatin1();
    out += '\t';
    const QVariant time = timeOf(fields[RecordField::Time]);
    out += time.isNull() ? QByteArray("\\N") : time.toTime().toString(QStringLiteral("HH:mm:ss")).toLatin1();
    for (int f = static_cast<int>(RecordField::Date); f < kRecordFieldCount; ++f) {
        out += '\t';
        appendCopyText(out, textColumn(fields.values[f]).toUtf8());
    }
    // bytea in hex, its leading backslash escaped for the text format.
    out += "\t\\\\x";
    out += record.line.toHex();
    out += '\t';
    if (record.chainValue.isEmpty())
        out += "\\N";
    else
        appendCopyText(out, record.chainValue);
    out += '\n';
}

QString resultError(PGconn* connection, PGresult* result)
{
    QString text = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(connection));
    if (text.trimmed().isEmpty())
        text = QString::fromUtf8(PQerrorMessage(connection));
    return text.trimmed();
}

struct CopyOutcome {
    QString error;
    QByteArray sqlState; // the server's code for the error
};

// Sends the records to `table` with COPY, by far the cheapest way for rows to
// reach the server.
CopyOutcome copyRows(PGconn* connection, const char* table, const QString& station, const QByteArray& generation,
                     const std::vector<FeedRecord>& records)
{
    const QByteArray statement = QByteArray("COPY ") + table + kCopyColumns;
    PGresult* started = PQexec(connection, statement.constData());
    if (PQresultStatus(started) != PGRES_COPY_IN) {
        CopyOutcome outcome{resultError(connection, started), QByteArray(PQresultErrorField(started, PG_DIAG_SQLSTATE))};
        PQclear(started);
        return outcome;
    }
    PQclear(started);

    const QByteArray stationUtf8 = station.toUtf8();
    QByteArray rows;
    rows.reserve(qsizetype(std::min<std::size_t>(records.size(), 2000)) * 600);
    bool sent = true;
    for (const FeedRecord& record : records) {
        appendCopyRow(rows, stationUtf8, generation, record);
        if (rows.size() > (1 << 20)) {
            sent = sent && PQputCopyData(connection, rows.constData(), int(rows.size())) == 1;
            rows.clear();
        }
    }
    if (!rows.isEmpty())
        sent = sent && PQputCopyData(connection, rows.constData(), int(rows.size())) == 1;
    sent = PQputCopyEnd(connection, sent ? nullptr : "the station stopped sending") == 1 && sent;

    CopyOutcome outcome;
    while (PGresult* result = PQgetResult(connection)) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK && outcome.error.isEmpty()) {
            outcome.error = resultError(connection, result);
            outcome.sqlState = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        }
        PQclear(result);
    }
    if (outcome.error.isEmpty() && !sent)
        outcome.error = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    return outcome;
}

// COPY straight into the table; only when some of the records are there
// already (a batch whose commit the station never heard of), COPY into a
// session table of the same shape and let one INSERT ... SELECT skip them,
// as COPY itself cannot.
QString insertByCopy(QSqlDatabase& db, PGconn* connection, const QString& station, const QByteArray& generation,
                     const std::vector<FeedRecord>& records)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SAVEPOINT tolm_copy")))
        return query.lastError().text();
    const CopyOutcome direct = copyRows(connection, "tolm_records", station, generation, records);
    if (direct.error.isEmpty()) {
        if (!query.exec(QStringLiteral("RELEASE SAVEPOINT tolm_copy")))
            return query.lastError().text();
        return QString();
    }
    if (direct.sqlState != "23505") // unique_violation
        return direct.error;
    if (!query.exec(QStringLiteral("ROLLBACK TO SAVEPOINT tolm_copy")))
        return query.lastError().text();

    if (!query.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tolm_incoming"
                                   " (LIKE tolm_records INCLUDING DEFAULTS) ON COMMIT DELETE ROWS")))
        return query.lastError().text();
    const CopyOutcome staged = copyRows(connection, "tolm_incoming", station, generation, records);
    if (!staged.error.isEmpty())
        return staged.error;
    if (!query.exec(QStringLiteral("INSERT INTO tolm_records SELECT * FROM tolm_incoming"
                                   " ON CONFLICT (station, generation, record_number) DO NOTHING")))
        return query.lastError().text();
    return QString();
}

} // namespace

QString insertRecords(QSqlDatabase& db, const QString& station, const QByteArray& generation,
                      const std::vector<FeedRecord>& records)
{
    if (records.empty())
        return QString();
    PGconn* connection = nativeConnection(db);
    if (!connection)
        return QStringLiteral("The database driver gives no PostgreSQL connection to copy records on.");
    return insertByCopy(db, connection, station, generation, records);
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
