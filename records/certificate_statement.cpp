/*
 * Writes a certificate's facts as signed text and reads such text back. body() builds the lines,
 * signedText() adds a signature over them, and parseStatement() takes the same text apart,
 * stopping at the first fault with `problem` set. The parser accepts one spelling of each thing it
 * reads, so that body() on what it parsed gives the signed bytes again; a change to how a line is
 * written has to be made on the reading side too. Parsing does not check the signature against a
 * key: that is the separate step signatureValid().
 */
#include "certificate_statement.h"

#include "record_chain.h"
#include "station_key.h"

#include <QRegularExpression>

#include <array>

namespace records {

namespace {

constexpr QByteArrayView kFirstLineV1 = "TOLM Logger certificate statement 1";
constexpr QByteArrayView kFirstLine = "TOLM Logger certificate statement 2";
constexpr QByteArrayView kSignaturePrefix = "signature: ";
constexpr QByteArrayView kRecordPrefix = "record: ";
constexpr qsizetype kSignatureSize = 64;

// body() writes facts in the order the statement holds them and readFacts() demands the order of
// this table, so whoever fills a statement must follow it. Moving or renaming a key can make
// statements already signed unreadable; a label is not part of the signed text.
constexpr StatementFactKey kCertificateFactKeys[] = {
    {"title", "Title"},
    {"certificate number", "Certificate Number"},
    {"program", "Program"},
    {"location", "Location"},
    {"data backed up", "Data Backed Up"},
    {"post-sanitization classification", "Post-Sanitization Classification"},
    {"attestation", "Attestation"},
    // What a summary page prints of the records it sums up.
    {"customer", "Customer", true},
    {"period", "Period"},
    {"records", "Records"},
    {"result count", "Result", true},
    {"certified", "Certified"},
    {"not certified", "Not certified"},
    {"operator", "Person Performing", true},
    {"method type", "Method Types", true},
    {"tool", "Tools Used", true},
    {"destination", "Destination", true},
    {"validator", "Validated by", true},
};

// Some keys, such as "operator" and "destination", stand in both tables; each table is searched
// only for its own part of a statement, so they do not clash there.
constexpr StatementFactKey kRecordFactKeys[] = {
    {"operator", "Operator"},
    {"operator title", "Operator's Title"},
    {"operator organization", "Operator's Organization"},
    {"operator phone", "Operator's Phone"},
    {"make", "Make"},
    {"part number", "Part Number"},
    {"serial", "Serial Number"},
    {"asset tag", "Asset Tag"},
    {"media type", "Media Type"},
    {"capacity", "Capacity"},
    {"owner", "Media Owner"},
    {"department", "Department"},
    {"classification", "Security Classification"},
    {"method", "Method Type"},
    {"result", "Result"},
    {"date", "Date"},
    {"time", "Time"},
    {"site", "On Site"},
    {"machine", "Machine"},
    {"model", "Model"},
    {"machine serial", "Machine Serial Number"},
    {"firmware", "Firmware"},
    {"cycles", "Cycle Count"},
    {"rated field", "Rated Field"},
    {"voltage", "Capacitor Voltage"},
    {"field", "Reported Field"},
    {"minimum", "Site's Minimum Field"},
    {"outcome", "Outcome"},
    {"reason", "Reason"},
    {"chain", "Chain Value"},
    {"destination", "Destination"},
    {"supervisor", "Validator"},
    {"supervisor title", "Validator's Title"},
    {"supervisor organization", "Validator's Organization"},
    {"supervisor phone", "Validator's Phone"},
    {"line", "Record Line SHA-256"},
};

// Where `key` stands among `keys`; -1 when it is none of them.
qsizetype keyIndex(std::span<const StatementFactKey> keys, QByteArrayView key)
{
    for (size_t i = 0; i < keys.size(); ++i) {
        if (key == QByteArrayView(keys[i].key))
            return qsizetype(i);
    }
    return -1;
}

// A value on one line: line breaks and other control characters would end
// or hide it.
QByteArray lineValue(const QString& text)
{
    return statementValue(text).toUtf8();
}

// A version 1 record field: also without commas, which separated the fields.
QByteArray fieldValueV1(const QString& text)
{
    QByteArray value = lineValue(text);
    // A comma inside a value would shift the fields after it: "WD,12" is written as "WD 12". The
    // second trim is for a comma at either end, which has just become a space.
    value.replace(',', ' ');
    return value.trimmed();
}

QByteArray factLine(const StatementFact& fact)
{
    const QByteArray value = lineValue(fact.value);
    // An empty value is written without the space after the colon, and splitFact() accepts no
    // other form for it.
    return fact.key + (value.isEmpty() ? QByteArray(":") : ": " + value) + '\n';
}

QString fault(const QString& what)
{
    return QStringLiteral("The statement is not in the expected form: %1.").arg(what);
}

// "key: value" or "key:" as written, value as written; false for a line of
// another form or a value that would not be written back the same.
bool splitFact(const QByteArray& line, QByteArray& key, QString& value)
{
    // The first colon ends the key, so a value may hold more of them: "time: 10:00:01" gives
    // "time" and "10:00:01".
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return false;
    key = line.first(colon);
    const QByteArray rest = line.mid(colon + 1);
    if (rest.isEmpty()) {
        value.clear();
        return true;
    }
    // "key: " with nothing after the space is refused, since factLine() writes that fact as
    // "key:".
    if (!rest.startsWith(' ') || rest.size() < 2)
        return false;
    value = QString::fromUtf8(rest.mid(1));
    // Bytes that are not UTF-8 turn into replacement characters and fail the first comparison;
    // control characters and spaces at the ends fail the second.
    return value.toUtf8() == rest.mid(1) && lineValue(value) == rest.mid(1);
}

// Facts from lines[index] on, while they are facts of `keys`, in their
// order; index is left at the first line that is not one.
bool readFacts(const QList<QByteArray>& lines, qsizetype& index, std::span<const StatementFactKey> keys,
               QList<StatementFact>& facts)
{
    qsizetype last = -1;
    for (; index < lines.size(); ++index) {
        // A record line ends the run of facts without being an error, even when no fact came
        // before it; the caller decides whether an empty run will do.
        if (lines[index].startsWith(kRecordPrefix))
            return true;
        StatementFact fact;
        if (!splitFact(lines[index], fact.key, fact.value))
            return false;
        const qsizetype at = keyIndex(keys, fact.key);
        // `last` is the table position of the fact before. After "program" (2), "title" (0) is out
        // of order and a second "program" is a forbidden repeat, while "customer" (7) may follow
        // itself.
        if (at < 0 || at < last || (at == last && !keys[size_t(at)].repeatable))
            return false;
        last = at;
        facts.append(fact);
    }
    return true;
}

bool readRecordV1(const QByteArray& value, StatementRecord& record)
{
    const QList<QByteArray> fields = value.split(',');
    // fieldValueV1() took the commas out of the values, so a plain split gives exactly six fields
    // for a well-formed record.
    if (fields.size() != 6)
        return false;
    bool ok = false;
    record.number = fields[0].toLongLong(&ok);
    // "07" and "+7" read as 7 but would be written back as "7", so they are refused.
    if (!ok || record.number <= 0 || fields[0] != QByteArray::number(record.number))
        return false;
    // Every field but the first follows ", ".
    for (qsizetype k = 1; k < fields.size(); ++k) {
        if (!fields[k].startsWith(' '))
            return false;
    }
    const QByteArray chain = fields[5].mid(1);
    if (chain != "-" && !chain::isHexValue(chain))
        return false;
    const char* keys[] = {"date", "time", "serial", "result"};
    for (int k = 0; k < 4; ++k) {
        // Only as written, so that the text is the statement's own body.
        const QByteArray field = fields[k + 1].mid(1);
        const QString value = QString::fromUtf8(field);
        if (fieldValueV1(value) != field)
            return false;
        record.facts.append({keys[k], value});
    }
    // "-" stands for no chain value. The fact is left out rather than stored as "-", and body()
    // writes the dash again when it finds none.
    if (chain != "-")
        record.facts.append({"chain", QString::fromLatin1(chain)});
    return true;
}

} // namespace

std::span<const StatementFactKey> certificateFactKeys()
{
    return kCertificateFactKeys;
}

std::span<const StatementFactKey> recordFactKeys()
{
    return kRecordFactKeys;
}

QString factLabel(QByteArrayView key)
{
    // Record facts are looked up first, so "operator" is labelled "Operator" and not "Person
    // Performing".
    for (const auto keys : {recordFactKeys(), certificateFactKeys()}) {
        const qsizetype at = keyIndex(keys, key);
        if (at >= 0)
            return QString::fromLatin1(keys[size_t(at)].label);
    }
    return QString::fromUtf8(key);
}

QString statementValue(const QString& text)
{
    QString value = text;
    for (QChar& c : value) {
        // Each character is replaced by one space, so CR LF inside a value leaves two. The two
        // code points above the ASCII range are Unicode's line and paragraph separators.
        if (c.unicode() < 32 || c == QChar(0x7F) || c == QChar(0x2028) || c == QChar(0x2029))
            c = u' ';
    }
    return value.trimmed();
}

bool StatementRecord::has(QByteArrayView key) const
{
    for (const StatementFact& fact : facts) {
        if (fact.key == key)
            return true;
    }
    return false;
}

QString StatementRecord::value(QByteArrayView key) const
{
    for (const StatementFact& fact : facts) {
        if (fact.key == key)
            return fact.value;
    }
    return QString();
}

QString CertificateStatement::fact(QByteArrayView key) const
{
    for (const StatementFact& f : facts) {
        if (f.key == key)
            return f.value;
    }
    return QString();
}

QStringList CertificateStatement::factValues(QByteArrayView key) const
{
    QStringList values;
    for (const StatementFact& f : facts) {
        if (f.key == key)
            values.append(f.value);
    }
    return values;
}

bool CertificateStatement::hasFact(QByteArrayView key) const
{
    for (const StatementFact& f : facts) {
        if (f.key == key)
            return true;
    }
    return false;
}

// The pointer leads into `records` and is good only until that list is changed or destroyed.
const StatementRecord* CertificateStatement::record(qsizetype number) const
{
    for (const StatementRecord& r : records) {
        if (r.number == number)
            return &r;
    }
    return nullptr;
}

// Writes the text without the signature line, ending in a line feed. These are the bytes that get
// signed, so any change in spacing, order or line ends breaks signatures made before.
QByteArray CertificateStatement::body() const
{
    QByteArray text = (version == 1 ? kFirstLineV1 : kFirstLine).toByteArray() + '\n';
    text += "station: " + lineValue(station) + '\n';
    text += "signer: " + signer + '\n';
    // In UTC the ISO form ends in "Z", and it carries no milliseconds; parseStatement() demands
    // just this spelling.
    text += "issued: " + issued.toUTC().toString(Qt::ISODate).toLatin1() + '\n';
    if (part > 0)
        text += "part: " + QByteArray::number(part) + " of " + QByteArray::number(parts) + '\n';
    if (!whole.isEmpty())
        text += "whole: " + whole + '\n';
    // Version 1 has no line for certificate facts, so whatever `facts` holds is not written for
    // it.
    if (version == 1) {
        for (const StatementRecord& record : records) {
            const QString chain = record.value("chain");
            text += "record: " + QByteArray::number(record.number) + ", " + fieldValueV1(record.value("date")) + ", "
                + fieldValueV1(record.value("time")) + ", " + fieldValueV1(record.value("serial")) + ", "
                + fieldValueV1(record.value("result")) + ", " + (chain.isEmpty() ? QByteArray("-") : chain.toLatin1())
                + '\n';
        }
        return text;
    }
    for (const StatementFact& fact : facts)
        text += factLine(fact);
    for (const StatementRecord& record : records) {
        text += kRecordPrefix.toByteArray() + QByteArray::number(record.number) + '\n';
        for (const StatementFact& fact : record.facts)
            text += factLine(fact);
    }
    return text;
}

QByteArray CertificateStatement::signedText(const StationKey& key) const
{
    const QByteArray text = body();
    const QByteArray signature = key.sign(text);
    // An empty signature means signing failed; the caller then gets an empty text instead of a
    // statement with a blank signature line.
    if (signature.isEmpty())
        return QByteArray();
    return text + kSignaturePrefix.toByteArray() + signature.toBase64() + '\n';
}

bool ParsedStatement::signatureValid(const PublicKey& key) const
{
    // Checks the bytes as they were received, not a body built again from the parsed facts. A text
    // with a problem counts as invalid whatever its signature.
    return ok() && key.verify(body, signature);
}

QByteArray ParsedStatement::signedText() const
{
    return body + kSignaturePrefix.toByteArray() + signature.toBase64() + '\n';
}

// Works from the outside in: line ends, signature line, the fixed first lines, the optional part
// and whole lines, certificate facts, then records. On a fault it returns at once, leaving
// `statement` filled as far as it got, so callers must look at ok() before using it.
ParsedStatement parseStatement(QByteArrayView text)
{
    ParsedStatement parsed;
    QByteArrayView rest = text;
    // A scanner ends what it read with a line feed, or CR LF, of its own.
    if (rest.endsWith("\r\n"))
        rest.chop(2);
    else if (rest.endsWith('\n'))
        rest.chop(1);
    // After a scanner's own line end is gone, the statement's own may still be there:
    // "...==\n\r\n", "...==\n" and "...==" all end up the same.
    if (rest.endsWith('\n'))
        rest.chop(1);
    // The search is for the last such line, so everything before it belongs to the signed body.
    // The leading line feed keeps a match from starting in the middle of a line.
    const qsizetype signatureLine = rest.lastIndexOf(QByteArrayView("\nsignature: "));
    if (!(rest.startsWith(kFirstLine) || rest.startsWith(kFirstLineV1)) || signatureLine < 0) {
        parsed.problem = QStringLiteral("The text is not a TOLM Logger certificate statement.");
        parsed.notAStatement = true;
        return parsed;
    }
    // `signatureLine` is the position of the line feed before "signature: "; adding 1 keeps that
    // line feed in the body, where body() puts it too.
    parsed.body = rest.first(signatureLine + 1).toByteArray();
    const QByteArrayView encoded = rest.sliced(signatureLine + 1 + kSignaturePrefix.size());
    const auto decoded = QByteArray::fromBase64Encoding(encoded.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    // Only the one way of writing the signature counts, so that no two
    // texts carry the same signature.
    if (!decoded || decoded.decoded.size() != kSignatureSize || decoded.decoded.toBase64() != encoded) {
        parsed.problem = fault(QStringLiteral("the signature line"));
        return parsed;
    }
    parsed.signature = decoded.decoded;

    // Without dropping the last line feed, split() would add an empty line at the end, which would
    // be refused as neither fact nor record.
    const QList<QByteArray> lines = parsed.body.chopped(1).split('\n');
    CertificateStatement& statement = parsed.statement;
    const auto field = [&](qsizetype index, QByteArrayView key, QByteArray& value) {
        if (index >= lines.size() || !lines[index].startsWith(key))
            return false;
        value = lines[index].mid(key.size());
        return true;
    };
    QByteArray station;
    QByteArray issued;
    // The check above looks only at how the text begins, so "statement 12" gets past it; here the
    // whole line has to match.
    if (lines[0] == kFirstLineV1)
        statement.version = 1;
    else if (lines[0] != kFirstLine) {
        parsed.problem = fault(QStringLiteral("its first lines"));
        return parsed;
    }
    if (lines.size() < 4 || !field(1, "station: ", station) || !field(2, "signer: ", statement.signer)
        || !field(3, "issued: ", issued)) {
        parsed.problem = fault(QStringLiteral("its first lines"));
        return parsed;
    }
    statement.station = QString::fromUtf8(station);
    statement.issued = QDateTime::fromString(QString::fromLatin1(issued), Qt::ISODate);
    if (!chain::isHexValue(statement.signer) || !statement.issued.isValid()) {
        parsed.problem = fault(QStringLiteral("its signer or date"));
        return parsed;
    }
    statement.issued = statement.issued.toUTC();
    // Only the one way of writing them, so that the text is the statement's
    // own body.
    if (statement.issued.toString(Qt::ISODate).toLatin1() != issued || lineValue(statement.station) != station) {
        parsed.problem = fault(QStringLiteral("its station or date"));
        return parsed;
    }

    qsizetype index = 4;
    QByteArray part;
    if (field(index, "part: ", part)) {
        // Nine digits at most keep both numbers within an int, and without leading zeros they are
        // written back as they were read.
        static const QRegularExpression form(QStringLiteral("^([1-9][0-9]{0,8}) of ([1-9][0-9]{0,8})$"));
        const QRegularExpressionMatch match = form.match(QString::fromLatin1(part));
        statement.part = match.captured(1).toInt();
        statement.parts = match.captured(2).toInt();
        if (!match.hasMatch() || statement.part > statement.parts) {
            parsed.problem = fault(QStringLiteral("its part line"));
            return parsed;
        }
        ++index;
        // The whole line is taken only after a part line, and is required there. On its own it is
        // read as a fact or a record and refused as neither.
        if (!field(index, "whole: ", statement.whole) || !chain::isHexValue(statement.whole)) {
            parsed.problem = fault(QStringLiteral("its whole line"));
            return parsed;
        }
        ++index;
    }
    if (statement.version == 2 && !readFacts(lines, index, certificateFactKeys(), statement.facts)) {
        parsed.problem = fault(QStringLiteral("line %1").arg(index + 1));
        return parsed;
    }
    while (index < lines.size()) {
        QByteArray value;
        StatementRecord record;
        bool ok = field(index, kRecordPrefix, value);
        if (ok && statement.version == 1) {
            ok = readRecordV1(value, record);
            ++index;
        } else if (ok) {
            record.number = value.toLongLong(&ok);
            ok = ok && record.number > 0 && value == QByteArray::number(record.number)
                && (statement.records.isEmpty() || statement.records.last().number < record.number);
            ++index;
            // readFacts() leaves `index` at the next record line or at the end, which is where the
            // next turn of the loop starts. A version 2 record without facts is refused.
            ok = ok && readFacts(lines, index, recordFactKeys(), record.facts) && !record.facts.isEmpty();
        }
        if (!ok) {
            parsed.problem = fault(QStringLiteral("line %1").arg(index + 1));
            return parsed;
        }
        statement.records.append(record);
    }
    // A page's statement may name no record, as it points to the whole statement by its hash; a
    // statement with neither vouches for nothing.
    if (statement.records.isEmpty() && statement.whole.isEmpty())
        parsed.problem = fault(QStringLiteral("it names no record"));
    return parsed;
}

} // namespace records
