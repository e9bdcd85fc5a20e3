#include "record_rows.h"

#include "central_connection.h"

#include "platform/text_codec.h"
#include "records/record_split.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QtEndian>

#include <array>

namespace records::central {

namespace {

constexpr char kInsert[] =
    "INSERT INTO tolm_records (station, generation, record_number, record_date, record_time,"
    " date_text, time_text, machine, model, machine_sn, fw, cycles, company, operator, supervisor, site,"
    " media_owner, media_department, media_type, media_sn, media_capacity, media_pn, media_class,"
    " media_remarks, capacitor_voltage, magnetic_field_gauss, result, line, chain_value)"
    // In the select list, each array is read value by value; in FROM,
    // the server would first copy each one into a table of its own.
    " SELECT $1, $2, unnest($3::bigint[]), unnest($4::date[]), unnest($5::time[]),"
    " unnest($6::text[]), unnest($7::text[]), unnest($8::text[]), unnest($9::text[]), unnest($10::text[]),"
    " unnest($11::text[]), unnest($12::text[]), unnest($13::text[]), unnest($14::text[]), unnest($15::text[]),"
    " unnest($16::text[]), unnest($17::text[]), unnest($18::text[]), unnest($19::text[]), unnest($20::text[]),"
    " unnest($21::text[]), unnest($22::text[]), unnest($23::text[]), unnest($24::text[]), unnest($25::text[]),"
    " unnest($26::text[]), unnest($27::text[]), unnest($28::bytea[]), unnest($29::text[])";
// When some were there already: the same, skipping those.
const QByteArray kInsertSkipping = QByteArray(kInsert) + " ON CONFLICT (station, generation, record_number) DO NOTHING";
constexpr char kUniqueViolation[] = "23505";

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

// The server's types, by their fixed oids.
constexpr unsigned int kText = 25;
constexpr unsigned int kBytea = 17;
constexpr unsigned int kInt8 = 20;
constexpr unsigned int kDate = 1082;
constexpr unsigned int kTime = 1083;
constexpr unsigned int kTextArray = 1009;
constexpr unsigned int kByteaArray = 1001;
constexpr unsigned int kInt8Array = 1016;
constexpr unsigned int kDateArray = 1182;
constexpr unsigned int kTimeArray = 1183;

void appendBigEndian32(QByteArray& out, qint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

QByteArray bigEndian64(qint64 value)
{
    QByteArray bytes(8, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A one-dimensional array in PostgreSQL's binary form: the elements as
// they are, each after its length.
class BinaryArray {
public:
    BinaryArray(unsigned int elementType, qsizetype count, qsizetype expectedBytes)
    {
        m_bytes.reserve(20 + count * 4 + expectedBytes);
        appendBigEndian32(m_bytes, 1); // dimensions
        appendBigEndian32(m_bytes, 0); // has NULLs: set at the end
        appendBigEndian32(m_bytes, qint32(elementType));
        appendBigEndian32(m_bytes, qint32(count));
        appendBigEndian32(m_bytes, 1); // lower bound
    }
    void add(QByteArrayView bytes)
    {
        appendBigEndian32(m_bytes, qint32(bytes.size()));
        m_bytes.append(bytes.data(), bytes.size());
    }
    // Text columns cannot hold a NUL; the stored line keeps it.
    void addText(QByteArrayView utf8)
    {
        if (!utf8.contains('\0')) {
            add(utf8);
            return;
        }
        QByteArray text = utf8.toByteArray();
        text.replace('\0', QByteArray());
        add(text);
    }
    void addNull()
    {
        appendBigEndian32(m_bytes, -1);
        m_hasNull = true;
    }
    QByteArray finish()
    {
        if (m_hasNull)
            qToBigEndian(qint32(1), m_bytes.data() + 4);
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    bool m_hasNull = false;
};

// A date in the server's binary form (days from 2000-01-01); null when it
// cannot be read. Reading a date by the locale's month names is slow, and
// a database holds few distinct dates, mostly one after another: each is
// read once per thread.
QByteArray binaryDateOf(QByteArrayView text)
{
    thread_local QByteArray lastText;
    thread_local QByteArray lastDays;
    if (text == lastText && !lastText.isNull())
        return lastDays;
    thread_local QHash<QByteArray, QByteArray> known;
    lastText = text.toByteArray();
    if (const auto found = known.constFind(lastText); found != known.cend()) {
        lastDays = *found;
        return lastDays;
    }
    if (known.size() > 100000)
        known.clear();
    const QDate date = parseDate(QString::fromUtf8(text));
    QByteArray days;
    if (date.isValid())
        appendBigEndian32(days, qint32(date.toJulianDay() - QDate(2000, 1, 1).toJulianDay()));
    known.insert(lastText, days);
    lastDays = days;
    return days;
}

// A time of day "HH:mm:ss" in the server's binary form (microseconds);
// null when it is not one.
QByteArray binaryTimeOf(QByteArrayView text)
{
    const auto digits = [&](qsizetype at, int most) {
        const char high = text[at];
        const char low = text[at + 1];
        if (high < '0' || high > '9' || low < '0' || low > '9')
            return -1;
        const int value = (high - '0') * 10 + (low - '0');
        return value <= most ? value : -1;
    };
    if (text.size() != 8 || text[2] != ':' || text[5] != ':')
        return QByteArray();
    const int hours = digits(0, 23);
    const int minutes = digits(3, 59);
    const int seconds = digits(6, 59);
    if (hours < 0 || minutes < 0 || seconds < 0)
        return QByteArray();
    return bigEndian64((qint64(hours) * 3600 + minutes * 60 + seconds) * 1000000);
}

QByteArray utf8Text(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    utf8.replace('\0', QByteArray());
    return utf8;
}

// The record's fields as the viewer reads them (viewerFields), in UTF-8.
// A line in UTF-8 is split as it stands: commas, blanks and control
// characters are single bytes there, so the fields are the same, and a
// backfill of a million records is not held up making them.
class LineFields {
public:
    explicit LineFields(const QByteArray& line)
    {
        if (!platform::isValidUtf8(line)) {
            const RecordFields decoded = viewerFields(platform::decodeLine(line));
            for (int f = 0; f < kRecordFieldCount; ++f) {
                m_decoded[std::size_t(f)] = decoded.values[f].toUtf8();
                m_fields[std::size_t(f)] = m_decoded[std::size_t(f)];
            }
            return;
        }
        m_fields = viewerFieldBytes(line);
    }
    QByteArrayView operator[](int field) const { return m_fields[std::size_t(field)]; }

private:
    RecordFieldBytes m_fields;
    std::array<QByteArray, kRecordFieldCount> m_decoded; // a line in Windows-1252
};

} // namespace

QString prepareForBatches(CentralConnection& connection)
{
    // A batch's statement is planned without its values: planned with
    // them, the server copies the batch's arrays into the plan. And a
    // batch's rows fit the memory of the server's chain check, which would
    // otherwise write them to a temporary file first; more memory that the
    // site has given its logins is kept.
    const ServerAnswer set = connection.exec(
        "SELECT set_config('plan_cache_mode', 'force_generic_plan', false),"
        " (SELECT set_config('work_mem', '16MB', false) FROM pg_settings"
        "   WHERE name = 'work_mem' AND setting::bigint < 16384)");
    return set.ok() ? QString() : set.error();
}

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

PreparedBatch::PreparedBatch(const QString& station, const QByteArray& generation,
                             const std::vector<FeedRecord>& records)
{
    const qsizetype count = qsizetype(records.size());
    m_count = count;
    m_last = records.empty() ? 0 : records.back().number;
    BinaryArray numbers(kInt8, count, count * 8);
    BinaryArray dates(kDate, count, count * 4);
    BinaryArray times(kTime, count, count * 8);
    std::vector<BinaryArray> texts;
    texts.reserve(kRecordFieldCount - 1);
    for (int f = 1; f < kRecordFieldCount; ++f)
        texts.emplace_back(kText, count, count * 16);
    BinaryArray lines(kBytea, count, count * 400);
    BinaryArray chainValues(kText, count, count * 64);
    for (const FeedRecord& record : records) {
        const LineFields fields(record.line);
        numbers.add(bigEndian64(record.number));
        if (const QByteArray date = binaryDateOf(fields[int(RecordField::Date)]); date.isNull())
            dates.addNull();
        else
            dates.add(date);
        if (const QByteArray time = binaryTimeOf(fields[int(RecordField::Time)]); time.isNull())
            times.addNull();
        else
            times.add(time);
        for (int f = 1; f < kRecordFieldCount; ++f)
            texts[std::size_t(f - 1)].addText(fields[f]);
        lines.add(record.line);
        if (record.chainValue.isEmpty())
            chainValues.addNull();
        else
            chainValues.add(record.chainValue);
    }
    const CentralConnection::BinaryParameter stationParameter{kText, utf8Text(station)};
    const CentralConnection::BinaryParameter generationParameter{kText, generation};
    const CentralConnection::BinaryParameter numberArray{kInt8Array, numbers.finish()};
    const CentralConnection::BinaryParameter lineArray{kByteaArray, lines.finish()};
    const CentralConnection::BinaryParameter chainArray{kTextArray, chainValues.finish()};
    m_insert = {stationParameter, generationParameter, numberArray, {kDateArray, dates.finish()},
                {kTimeArray, times.finish()}};
    for (BinaryArray& text : texts)
        m_insert.append({kTextArray, text.finish()});
    m_insert << lineArray << chainArray;
    m_compare = {stationParameter, generationParameter, numberArray, lineArray, chainArray};
}

bool startInsert(CentralConnection& connection, const PreparedBatch& batch)
{
    return connection.sendBinary(kInsert, batch.m_insert);
}

InsertOutcome finishInsert(CentralConnection& connection, const PreparedBatch& batch)
{
    InsertOutcome outcome;
    const ServerAnswer inserted = connection.receive();
    if (inserted.ok())
        return outcome;
    if (inserted.sqlState() != kUniqueViolation) {
        outcome.error = inserted.error();
        outcome.sqlState = inserted.sqlState();
        return outcome;
    }
    // Some were there already (a batch whose commit the station never heard
    // of): harmless only when they are the same. In one transaction, so
    // that nothing is kept when one is not.
    const auto fail = [&](const ServerAnswer& answer) {
        outcome.error = answer.error();
        outcome.sqlState = answer.sqlState();
        connection.rollback();
        return outcome;
    };
    if (const ServerAnswer begun = connection.begin(); !begun.ok())
        return fail(begun);
    if (const ServerAnswer skipped = connection.execBinary(kInsertSkipping.constData(), batch.m_insert);
        !skipped.ok())
        return fail(skipped);
    const ServerAnswer differing = connection.execBinary(kFirstDiffering, batch.m_compare);
    if (!differing.ok())
        return fail(differing);
    if (differing.rowCount() > 0) {
        outcome.differingRecord = differing.number(0, 0);
        connection.rollback();
        return outcome;
    }
    if (const ServerAnswer committed = connection.commit(); !committed.ok())
        return fail(committed);
    return outcome;
}

InsertOutcome insertRecords(CentralConnection& connection, const QString& station, const QByteArray& generation,
                            const std::vector<FeedRecord>& records)
{
    if (records.empty())
        return InsertOutcome{};
    const PreparedBatch batch(station, generation, records);
    startInsert(connection, batch);
    return finishInsert(connection, batch);
}

} // namespace records::central
