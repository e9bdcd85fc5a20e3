/*
 * Turns certified records into the facts of a certificate statement and derives the totals and
 * wording that go with them. certificateRecord assesses one run against the rules and writes its
 * facts; makeCertificateStatement gathers these and adds the facts of the document as a whole. The
 * presence of the method fact carries the verdict: it is written for a certified run only, and
 * recordCertified, the title and the summary counts read it back instead of assessing again.
 * summaryFacts works from a finished statement alone, without rules or settings.
 */
#include "certificate.h"

#include "outcomes/outcome_catalogue.h"

#include <QLocale>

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

// Appends without looking for the key, so repeated calls give several facts under one key, as
// summaryFacts does with its result counts.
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

QString joinedNonEmpty(const QStringList& parts, const QString& separator);

// Each person once, by name, as the first record naming them gives them;
// records without a name left out.
void addPeople(QList<StatementFact>& facts, const char* key, const QList<StatementRecord>& runs,
               std::initializer_list<const char*> parts)
{
    QStringList names;
    for (const StatementRecord& run : runs) {
        // The first key in parts names the person, so parts must not be empty. OPERATOR A and
        // Operator a count as one person, with the title and phone from the first run.
        const QString name = run.value(*parts.begin());
        if (name.isEmpty() || names.contains(name, Qt::CaseInsensitive))
            continue;
        names.append(name);
        QStringList values;
        for (const char* part : parts)
            values.append(run.value(part));
        add(facts, key, joinedNonEmpty(values, QStringLiteral(", ")));
    }
}

// Skips empty parts so that no stray separators appear: "X", "" and "Y" give "X, Y", and a list of
// empty parts gives an empty string.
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

// The assessment decides which optional facts appear: method and destination need a certified run,
// the rated field a degaussed one, and the minimum a degaussed one that did not fail. Details of
// the operator and supervisor are added even when empty.
StatementRecord certificateRecord(const records::CertifiedRecord& record, const CertificateSource& source)
{
    const auto field = [&](RecordField f) { return record.fields[f]; };
    const QString mediaType = field(RecordField::MediaType);
    const QString gauss = field(RecordField::MagneticFieldGauss);
    const QString result = field(RecordField::Result);
    const supervisor::SanitizationAssessment assessment = supervisor::assessRun(source.rules, mediaType, result, gauss);
    const supervisor::CertificateSettings& settings = source.settings;

    StatementRecord statement;
    statement.number = record.number;
    QList<StatementFact>& facts = statement.facts;
    const QString operatorName = field(RecordField::Operator);
    const std::optional<supervisor::CertificatePerson> performer = supervisor::personNamed(settings, operatorName);
    add(facts, "operator", operatorName);
    add(facts, "operator title", performer ? performer->title : QString());
    // A listed person without an organization is treated like an unlisted one: the company in the
    // record stands in.
    add(facts, "operator organization",
        performer && !performer->organization.isEmpty() ? performer->organization : field(RecordField::Company));
    add(facts, "operator phone", performer ? performer->phone : QString());

    add(facts, "make", supervisor::makeOfPartNumber(settings, field(RecordField::MediaPN)));
    add(facts, "part number", field(RecordField::MediaPN));
    add(facts, "serial", field(RecordField::MediaSN));
    // Finds the position of the label that equals the configured asset tag field. The position is
    // cast to a RecordField, so the labels must stand in the order of that enumeration. With no
    // match the search ends past the last label, and the media remarks are used instead.
    const qsizetype assetTag = std::find(records::kRecordFieldLabels.begin(), records::kRecordFieldLabels.end(),
                                         settings.assetTagField.toLatin1())
        - records::kRecordFieldLabels.begin();
    add(facts, "asset tag",
        record.fields[assetTag < records::kRecordFieldCount ? RecordField(assetTag) : RecordField::MediaRemarks]);
    add(facts, "media type", mediaType);
    add(facts, "capacity", field(RecordField::MediaCapacity));
    add(facts, "owner", field(RecordField::MediaOwner));
    add(facts, "department", field(RecordField::MediaDepartment));
    add(facts, "classification", field(RecordField::MediaClass));

    // recordCertified looks for the presence of this key, so the fact must stay out of a run that
    // is not certified.
    if (assessment.certified())
        add(facts, "method", methodTypeText(assessment));
    add(facts, "result", result);
    add(facts, "date", field(RecordField::Date));
    add(facts, "time", field(RecordField::Time));
    add(facts, "site", field(RecordField::Site));
    add(facts, "machine", field(RecordField::Machine));
    add(facts, "model", field(RecordField::Model));
    add(facts, "machine serial", field(RecordField::SN));
    add(facts, "firmware", field(RecordField::FW));
    add(facts, "cycles", field(RecordField::Cycles));
    // Ten significant digits print 1250000 in full, where the default six would give 1.25e+06.
    if (const std::optional<double> rated = supervisor::ratedFieldFor(settings, mediaType); rated && assessment.degaussed)
        add(facts, "rated field", QString::number(*rated, 'g', 10));
    add(facts, "voltage", field(RecordField::CapacitorVoltage));
    add(facts, "field", gauss);
    const std::optional<double> minimum = supervisor::minimumFieldFor(source.rules, mediaType);
    if (minimum && assessment.degaussed && !assessment.failed)
        add(facts, "minimum", QString::number(*minimum, 'g', 10));
    add(facts, "outcome", outcomeText(assessment));
    // The reason concerns the degaussing alone and is not tied to certified() being false, so it
    // is tested on its own.
    const QString reason = notCertifiedReason(assessment);
    if (!reason.isEmpty())
        add(facts, "reason", reason);
    if (!record.chainValue.isEmpty())
        add(facts, "chain", QString::fromLatin1(record.chainValue));
    if (assessment.certified())
        add(facts, "destination", settings.destination);

    const QString supervisorName = field(RecordField::Supervisor);
    const std::optional<supervisor::CertificatePerson> validator = supervisor::personNamed(settings, supervisorName);
    add(facts, "supervisor", supervisorName);
    add(facts, "supervisor title", validator ? validator->title : QString());
    add(facts, "supervisor organization",
        validator && !validator->organization.isEmpty() ? validator->organization : field(RecordField::Company));
    add(facts, "supervisor phone", validator ? validator->phone : QString());
    if (!record.lineHash.isEmpty())
        add(facts, "line", QString::fromLatin1(record.lineHash));
    return statement;
}

// Keeps the records in the order given. summaryFacts takes the first and last of them as the ends
// of the period, so they need to come in order of date.
records::CertificateStatement makeCertificateStatement(const QList<records::CertifiedRecord>& records,
                                                       const CertificateSource& source)
{
    records::CertificateStatement statement;
    statement.station = records::statementValue(source.station);
    statement.signer = source.keyFingerprint;
    // Rebuilt from hours, minutes and seconds to drop the milliseconds: 14:05:09.730 UTC becomes
    // 14:05:09.
    const QDateTime utc = source.issued.toUTC();
    statement.issued =
        QDateTime(utc.date(), QTime(utc.time().hour(), utc.time().minute(), utc.time().second()), Qt::UTC);
    for (const records::CertifiedRecord& record : records)
        statement.records.append(certificateRecord(record, source));
    // The records must be in the statement by now, because the title depends on whether one of
    // them is certified.
    add(statement.facts, "title", documentTitle(anyRecordCertified(statement.records)));
    add(statement.facts, "certificate number", QString::number(source.number));
    add(statement.facts, "program", source.program);
    add(statement.facts, "location", source.settings.location);
    add(statement.facts, "data backed up", source.settings.dataBackedUp);
    add(statement.facts, "post-sanitization classification", source.settings.postSanitizationClassification);
    // Empty: the program's own sentence, in the certificate's language.
    add(statement.facts, "attestation", source.settings.attestation);
    return statement;
}

bool recordCertified(const StatementRecord& record)
{
    return record.has("method");
}

// False for an empty list, so a statement without records gets the title that says it is not a
// certificate.
bool anyRecordCertified(const QList<StatementRecord>& records)
{
    return std::any_of(records.begin(), records.end(), recordCertified);
}

// Takes only the numbers from the records on the page and looks up the full record of each in the
// whole statement, so the page's copies need not carry the method fact. A number that is not found
// counts as not certified.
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
    // Gives one string per run, with the keys joined; empty strings stay in, as addDistinct drops
    // them. Owner X with department Y gives "X, Y", so the same owner with another department is a
    // separate customer.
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
    for (const char* key : {"title", "certificate number", "program", "location", "data backed up",
                            "post-sanitization classification", "attestation"})
        add(facts, key, whole.fact(key));
    addDistinct(facts, "customer", values({"owner", "department"}));
    // first() and last() below need at least one record, so an empty statement ends here without a
    // period or counts.
    if (runs.isEmpty())
        return facts;
    add(facts, "period", runs.first().value("date") + QStringLiteral(" to ") + runs.last().value("date"));
    add(facts, "records",
        QStringLiteral("%1 (record %2 to record %3)").arg(runs.size()).arg(runs.first().number).arg(runs.last().number));
    // A list searched from the front keeps the results in order of first appearance: B, A, B gives
    // "B: 2" and then "A: 1".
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
    addPeople(facts, "operator", runs, {"operator", "operator title", "operator organization", "operator phone"});
    addDistinct(facts, "method type", values({"method"}, true));
    addDistinct(facts, "tool", values({"machine", "model", "machine serial"}));
    addDistinct(facts, "destination", values({"destination"}, true));
    addPeople(facts, "validator", runs, {"supervisor", "supervisor title", "supervisor organization", "supervisor phone"});
    return facts;
}

// The combined case must come first, or a run certified both ways would be given as Destroy alone.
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

// Goes by the stored result text without an assessment, so it names what was done even where that
// is not certified.
QString methodUsedText(const QString& result)
{
    switch (outcomes::kindOfStoredResult(result)) {
    case outcomes::OutcomeKind::DegaussedAndCrushed:
        return QStringLiteral("Degauss and Crush");
    case outcomes::OutcomeKind::Crushed:
        return QStringLiteral("Crush");
    case outcomes::OutcomeKind::Degaussed:
        return QStringLiteral("Degauss");
    case outcomes::OutcomeKind::Failed:
        break;
    }
    return QStringLiteral("None");
}

// Failure is tested before the method. A run that did not fail but has no certified method gets
// the not-certified text, while a purge gives "Sanitized: Purge".
QString outcomeText(const supervisor::SanitizationAssessment& assessment)
{
    if (assessment.failed)
        return assessment.unrecognised ? kNotRecognised : kNotSanitized;
    const QString method = methodTypeText(assessment);
    return method.isEmpty() ? kNotCertified : QStringLiteral("Sanitized: ") + method;
}

// Returns the first reason that holds, so flash media that also count as not magnetic give the
// flash reason. Failed runs and runs without degaussing get an empty string, which keeps the
// reason fact out of the record.
QString notCertifiedReason(const supervisor::SanitizationAssessment& a)
{
    if (a.failed || !a.degaussed)
        return QString();
    if (a.flashDegaussed)
        return QString::fromLatin1(kReasonFlash);
    if (a.notMagnetic)
        return QString::fromLatin1(kReasonNotMagnetic);
    if (a.fieldNotNumeric)
        return QString::fromLatin1(kReasonNoField);
    if (a.belowMinimum)
        return QString::fromLatin1(kReasonBelowMinimum);
    return QString();
}

// The last group is shorter when the length is not a multiple of four, as mid stops at the end:
// ABCDEFGHIJ becomes "ABCD EFGH IJ".
QString groupedFingerprint(const QByteArray& fingerprint)
{
    QStringList groups;
    for (qsizetype i = 0; i < fingerprint.size(); i += 4)
        groups.append(QString::fromLatin1(fingerprint.mid(i, 4)));
    return groups.join(u' ');
}

} // namespace printing
