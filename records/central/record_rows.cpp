#include "record_rows.h"

#include "central_connection.h"

#include "platform/text_codec.h"
#include "records/record_split.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QTime>
#include <QVariant>

namespace records::central {

namespace {

constexpr char kInsert[] =
    "INSERT INTO tolm_records (station, generation, record_number, record_date, record_time,"
    " date_text, time_text, machine, model, machine_sn, fw, cycles, company, operator, supervisor, site,"
    " media_owner, media_department, media_type, media_sn, media_capacity, media_pn, media_class,"
    " media_remarks, capacitor_voltage, magnetic_field_gauss, result, line, chain_value)"
    " SELECT $1, $2, r.* FROM unnest($3::bigint[], $4::date[], $5::time[],"
    " $6::text[], $7::text[], $8::text[], $9::text[], $10::text[], $11::text[], $12::text[], $13::text[],"
    " $14::text[], $15::text[], $16::text[], $17::text[], $18::text[], $19::text[], $20::text[], $21::text[],"
    " $22::text[], $23::text[], $24::text[], $25::text[], $26::text[], $27::text[],"
    " $28::bytea[], $29::text[]) AS r"
    " ON CONFLICT (station, generation, record_number) DO NOTHING";

// The records the server held already whose contents are not the station's.
constexpr char kFirstDiffering[] =
    "SELECT s.n FROM unnest($3::bigint[], $4::bytea[], $5::text[]) AS s(n, line, chain_value)"
    " JOIN tolm_records r ON r.station = $1 AND r.generation = $2 AND r.record_number = s.n"
    " WHERE r.line <> s.line OR r.chain_value IS DISTINCT FROM s.chain_value"
    " ORDER BY s.n LIMIT 1";

constexpr char kLastRecord[] =
    "SELECT record_number, line, chain_value FROM tolm_records WHERE station = $1 AND generation = $2"
    " ORDER BY record_number DESC LIMIT 1";

QDate parseDate(const QString& text)
{
    const QString format = QStringLiteral("dd MMM yyyy");
    QDate date = QLocale().toDate(text, format);
    if (!date.isValid())
        date = QLocale::c().toDate(text, format);
    if (!date.isValid())
        date = QDate::fromString(text, Qt::ISODate);
    return date;
}

// Reading a date by the locale's month names is slow, and a database holds
// few distinct dates: each is read once per thread. Null when unreadable.
QByteArray isoDateOf(const QString& text)
{
    thread_local QHash<QString, QByteArray> known;
    if (const auto found = known.constFind(text); found != known.cend())
        return *found;
    if (known.size() > 100000)
        known.clear();
    const QDate date = parseDate(text);
    const QByteArray iso = date.isValid() ? date.toString(Qt::ISODate).toLatin1() : QByteArray();
    known.insert(text, iso);
    return iso;
}

QByteArray isoTimeOf(const QString& text)
{
    const QTime time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")).toLatin1() : QByteArray();
}

// An array in PostgreSQL's text form, every element quoted.
class ArrayText {
public:
    explicit ArrayText(qsizetype expectedBytes) { m_text.reserve(expectedBytes); m_text += '{'; }

    void add(QByteArrayView utf8)
    {
        separate();
        m_text += '"';
        for (const char c : utf8) {
            if (c == '"' || c == '\\')
                m_text += '\\';
            // A parameter is handed over as a C string; text columns cannot
            // hold a NUL anyway (the stored line keeps it).
            if (c != '\0')
                m_text += c;
        }
        m_text += '"';
    }
    void addNull()
    {
        separate();
        m_text += "NULL";
    }
    void addOrNull(const QByteArray& value)
    {
        if (value.isNull())
            addNull();
        else
            add(value);
    }
    QByteArray finish() { return m_text + '}'; }

private:
    void separate()
    {
        if (m_text.size() > 1)
            m_text += ',';
    }
    QByteArray m_text;
};

QByteArray utf8Text(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    utf8.replace('\0', QByteArray());
    return utf8;
}

} // namespace

bool lastRecordOnServer(CentralConnection& connection, const QString& station, const QByteArray& generation,
                        ServerRecord& record, QString& error)
{
    const ServerAnswer answer = connection.exec(kLastRecord, {utf8Text(station), generation});
    if (!answer.ok()) {
        error = answer.error();
        return false;
    }
    record = ServerRecord{};
    if (answer.rowCount() > 0) {
        record.number = answer.number(0, 0);
        record.line = answer.bytes(0, 1);
        record.chainValue = answer.text(0, 2);
    }
    return true;
}

InsertOutcome insertRecords(CentralConnection& connection, const QString& station, const QByteArray& generation,
                            const std::vector<FeedRecord>& records)
{
    InsertOutcome outcome;
    if (records.empty())
        return outcome;
    const qsizetype count = qsizetype(records.size());
    ArrayText numbers(count * 8);
    ArrayText dates(count * 13);
    ArrayText times(count * 11);
    std::vector<ArrayText> texts(kRecordFieldCount - 1, ArrayText(count * 24));
    ArrayText lines(count * 1200);
    ArrayText chainValues(count * 67);
    for (const FeedRecord& record : records) {
        const RecordFields fields = viewerFields(platform::decodeLine(record.line));
        numbers.add(QByteArray::number(record.number));
        dates.addOrNull(isoDateOf(fields[RecordField::Date]));
        times.addOrNull(isoTimeOf(fields[RecordField::Time]));
        for (int f = 1; f < kRecordFieldCount; ++f)
            texts[std::size_t(f - 1)].add(utf8Text(fields.values[f]));
        lines.add("\\x" + record.line.toHex());
        chainValues.addOrNull(record.chainValue.isEmpty() ? QByteArray() : record.chainValue);
    }
    const QByteArray numberArray = numbers.finish();
    const QByteArray lineArray = lines.finish();
    const QByteArray chainArray = chainValues.finish();
    QList<QByteArray> parameters = {utf8Text(station), generation, numberArray, dates.finish(), times.finish()};
    for (ArrayText& text : texts)
        parameters.append(text.finish());
    parameters << lineArray << chainArray;

    const ServerAnswer inserted = connection.exec(kInsert, parameters);
    if (!inserted.ok()) {
        outcome.error = inserted.error();
        outcome.sqlState = inserted.sqlState();
        return outcome;
    }
    if (inserted.affected() == count)
        return outcome;
    // Some were there already: harmless only when they are the same.
    const ServerAnswer differing =
        connection.exec(kFirstDiffering, {utf8Text(station), generation, numberArray, lineArray, chainArray});
    if (!differing.ok()) {
        outcome.error = differing.error();
        outcome.sqlState = differing.sqlState();
    } else if (differing.rowCount() > 0) {
        outcome.differingRecord = differing.number(0, 0);
    }
    return outcome;
}

} // namespace records::central
