#include "certificate.h"

namespace printing {

using records::RecordField;
using records::StatementFact;
using records::StatementRecord;

namespace {

const QString kCertificateTitle = QStringLiteral("Certificate of Sanitization");
const QString kNoCertificateTitle =
    QStringLiteral("Record of Media Processing \u2014 not a certificate of sanitization");

const QString kNotSanitized = QStringLiteral("NOT SANITIZED - the run failed");
const QString kNotRecognised = QStringLiteral("NOT SANITIZED - the result is not one this program records");
const QString kNotCertified = QStringLiteral("NOT CERTIFIED - degaussing is not certified as a purge");
const QString kBelowMinimum = QStringLiteral(
    "The reported field of %1 gauss was below this site's minimum of %2 gauss for %3 media: the medium is not "
    "certified as purged.");
const QString kFlash =
    QStringLiteral("Degaussing does not sanitize flash media (%1): the medium is not certified as purged.");
const QString kNotMagnetic = QStringLiteral(
    "Degaussing is certified as a purge only for magnetic media (HDD, Tape and the types this site marks as "
    "magnetic); the media type \"%1\" is none of them, so the medium is not certified as purged.");
const QString kNoField = QStringLiteral(
    "The machine reported no field strength (\"%1\"), so the degaussing is not certified as a purge.");

void add(QList<StatementFact>& facts, const char* key, const QString& value)
{
    facts.append({QByteArray(key), records::statementValue(value)});
}

// Each value once, in order of first use; empty ones left out.
void addDistinct(QList<StatementFact>& facts, const char* key, const QStringList& values)
{
    QStringList seen;
    for (const QString& value : values) {
        const QString clean = records::statementValue(value);
        if (!clean.isEmpty() && !seen.contains(clean)) {
            seen.append(clean);
            facts.append({QByteArray(key), clean});
        }
    }
}

QString joinedNonEmpty(const QStringList& parts, const QString& separator)
{
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(separator);
}

} // namespace

StatementRecord certificateRecord(const records::CertifiedRecord& record,
                                  const supervisor::SanitizationSettings& settings)
{
    const auto field = [&](RecordField f) { return record.fields[f]; };
    const supervisor::SanitizationAssessment assessment = supervisor::assessRun(
        settings, field(RecordField::MediaType), field(RecordField::Result), field(RecordField::MagneticFieldGauss));

    StatementRecord statement;
    statement.number = record.number;
    QList<StatementFact>& facts = statement.facts;
    add(facts, "date", field(RecordField::Date));
    add(facts, "time", field(RecordField::Time));
    add(facts, "media type", field(RecordField::MediaType));
    add(facts, "serial", field(RecordField::MediaSN));
    add(facts, "capacity", field(RecordField::MediaCapacity));
    add(facts, "part number", field(RecordField::MediaPN));
    add(facts, "classification", field(RecordField::MediaClass));
    add(facts, "asset tag", field(RecordField::MediaRemarks));
    add(facts, "owner", field(RecordField::MediaOwner));
    add(facts, "department", field(RecordField::MediaDepartment));
    add(facts, "operator", field(RecordField::Operator));
    add(facts, "company", field(RecordField::Company));
    add(facts, "site", field(RecordField::Site));
    add(facts, "supervisor", field(RecordField::Supervisor));
    add(facts, "machine", field(RecordField::Machine));
    add(facts, "model", field(RecordField::Model));
    add(facts, "machine serial", field(RecordField::SN));
    add(facts, "firmware", field(RecordField::FW));
    add(facts, "cycles", field(RecordField::Cycles));
    add(facts, "voltage", field(RecordField::CapacitorVoltage));
    add(facts, "field", field(RecordField::MagneticFieldGauss));
    add(facts, "result", field(RecordField::Result));
    if (assessment.certified())
        add(facts, "method", methodTypeText(assessment));
    add(facts, "outcome", outcomeText(assessment));
    const QString reason =
        purgeNotCertifiedReason(assessment, field(RecordField::MediaType), field(RecordField::MagneticFieldGauss));
    if (!reason.isEmpty())
        add(facts, "reason", reason);
    if (assessment.certified())
        add(facts, "destination", settings.destination);
    if (!record.chainValue.isEmpty())
        add(facts, "chain", QString::fromLatin1(record.chainValue));
    if (!record.lineHash.isEmpty())
        add(facts, "line", QString::fromLatin1(record.lineHash));
    return statement;
}

records::CertificateStatement makeCertificateStatement(const QList<records::CertifiedRecord>& records,
                                                       const supervisor::SanitizationSettings& settings,
                                                       const QString& station, const QByteArray& keyFingerprint,
                                                       const QString& program, const QDateTime& issued)
{
    records::CertificateStatement statement;
    statement.station = records::statementValue(station);
    statement.signer = keyFingerprint;
    const QDateTime utc = issued.toUTC();
    statement.issued =
        QDateTime(utc.date(), QTime(utc.time().hour(), utc.time().minute(), utc.time().second()), Qt::UTC);
    for (const records::CertifiedRecord& record : records)
        statement.records.append(certificateRecord(record, settings));
    add(statement.facts, "title", documentTitle(anyRecordCertified(statement.records)));
    add(statement.facts, "program", program);
    add(statement.facts, "performer title", settings.performerTitle);
    add(statement.facts, "performer phone", settings.performerPhone);
    return statement;
}

bool recordCertified(const StatementRecord& record)
{
    return record.has("method");
}

bool anyRecordCertified(const QList<StatementRecord>& records)
{
    return std::any_of(records.begin(), records.end(), recordCertified);
}

bool certifiesAnyOf(const records::CertificateStatement& whole, const QList<StatementRecord>& onPage)
{
    return std::any_of(onPage.begin(), onPage.end(), [&](const StatementRecord& record) {
        const StatementRecord* full = whole.record(record.number);
        return full && recordCertified(*full);
    });
}

QString documentTitle(bool certifiesARecord)
{
    return certifiesARecord ? kCertificateTitle : kNoCertificateTitle;
}

QList<StatementFact> summaryFacts(const records::CertificateStatement& whole)
{
    const QList<StatementRecord>& runs = whole.records;
    const auto values = [&](std::initializer_list<const char*> keys, bool certifiedOnly = false) {
        QStringList list;
        for (const StatementRecord& run : runs) {
            if (certifiedOnly && !recordCertified(run))
                continue;
            QStringList parts;
            for (const char* key : keys)
                parts.append(run.value(key));
            list.append(joinedNonEmpty(parts, QStringLiteral(", ")));
        }
        return list;
    };

    QList<StatementFact> facts;
    add(facts, "title", whole.fact("title"));
    add(facts, "program", whole.fact("program"));
    add(facts, "performer title", whole.fact("performer title"));
    add(facts, "performer phone", whole.fact("performer phone"));
    addDistinct(facts, "customer", values({"owner", "department"}));
    if (runs.isEmpty())
        return facts;
    add(facts, "period", runs.first().value("date") + QStringLiteral(" to ") + runs.last().value("date"));
    add(facts, "records",
        QStringLiteral("%1 (record %2 to record %3)").arg(runs.size()).arg(runs.first().number).arg(runs.last().number));
    QList<QPair<QString, int>> counts;
    for (const StatementRecord& run : runs) {
        const QString result = run.value("result").isEmpty() ? QStringLiteral("(no result)") : run.value("result");
        qsizetype i = 0;
        while (i < counts.size() && counts[i].first != result)
            ++i;
        if (i == counts.size())
            counts.append({result, 0});
        ++counts[i].second;
    }
    for (const auto& [result, count] : counts)
        add(facts, "result count", QStringLiteral("%1: %2").arg(result).arg(count));
    const auto certified = std::count_if(runs.begin(), runs.end(), recordCertified);
    add(facts, "certified", QString::number(certified));
    add(facts, "not certified", QString::number(runs.size() - certified));
    addDistinct(facts, "operator", values({"operator"}));
    addDistinct(facts, "organization", values({"company"}));
    addDistinct(facts, "location", values({"site"}));
    addDistinct(facts, "method type", values({"method"}, true));
    QStringList tools;
    for (const StatementRecord& run : runs) {
        tools.append(QStringLiteral("%1 %2, serial number %3")
                         .arg(run.value("machine"), run.value("model"), run.value("machine serial")));
    }
    addDistinct(facts, "tool", tools);
    addDistinct(facts, "destination", values({"destination"}, true));
    addDistinct(facts, "validator", values({"supervisor"}));
    return facts;
}

QString methodTypeText(const supervisor::SanitizationAssessment& assessment)
{
    if (assessment.purgeCertified() && assessment.destructCertified())
        return QStringLiteral("Purge and Destroy");
    if (assessment.destructCertified())
        return QStringLiteral("Destroy");
    if (assessment.purgeCertified())
        return QStringLiteral("Purge");
    return QString();
}

QString methodUsedText(const QString& result)
{
    const QString text = result.trimmed();
    if (text == u"Degaussed and Crushed")
        return QStringLiteral("Degauss and Crush");
    if (text == u"Crushed")
        return QStringLiteral("Crush");
    if (text == u"Degaussed")
        return QStringLiteral("Degauss");
    return QStringLiteral("None");
}

QString outcomeText(const supervisor::SanitizationAssessment& assessment)
{
    if (assessment.failed)
        return assessment.unrecognised ? kNotRecognised : kNotSanitized;
    const QString method = methodTypeText(assessment);
    return method.isEmpty() ? kNotCertified : QStringLiteral("Sanitized: ") + method;
}

QString purgeNotCertifiedReason(const supervisor::SanitizationAssessment& a, const QString& mediaType,
                                const QString& gauss)
{
    if (a.failed || !a.degaussed)
        return QString();
    if (a.flashDegaussed)
        return kFlash.arg(mediaType.trimmed());
    if (a.notMagnetic)
        return kNotMagnetic.arg(mediaType.trimmed().isEmpty() ? QStringLiteral("(none)") : mediaType.trimmed());
    if (a.fieldNotNumeric)
        return kNoField.arg(gauss.trimmed());
    if (a.belowMinimum)
        return kBelowMinimum.arg(gauss.trimmed(), QString::number(a.minimum, 'g', 10), mediaType.trimmed());
    return QString();
}

QString groupedFingerprint(const QByteArray& fingerprint)
{
    QStringList groups;
    for (qsizetype i = 0; i < fingerprint.size(); i += 4)
        groups.append(QString::fromLatin1(fingerprint.mid(i, 4)));
    return groups.join(u' ');
}

} // namespace printing
