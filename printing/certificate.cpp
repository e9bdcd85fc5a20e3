#include "certificate.h"

namespace printing {

using records::RecordField;

namespace {

const QString kNotSanitized = QStringLiteral("NOT SANITIZED - the run failed");
const QString kNotRecognised = QStringLiteral("NOT SANITIZED - the result is not one this program records");
const QString kNotCertified = QStringLiteral("NOT CERTIFIED - degaussing is not certified as a purge");
const QString kBelowMinimum = QStringLiteral(
    "The reported field of %1 gauss was below this site's minimum of %2 gauss for %3 media: the medium is not "
    "certified as purged.");
const QString kFlash =
    QStringLiteral("Degaussing does not sanitize flash media (%1): the medium is not certified as purged.");

} // namespace

Certificate makeCertificate(const QList<records::CertifiedRecord>& records,
                            const supervisor::SanitizationSettings& settings, const QString& station,
                            const QByteArray& keyFingerprint, const QString& program, const QDateTime& issued)
{
    Certificate certificate;
    certificate.station = station;
    certificate.keyFingerprint = keyFingerprint;
    const QDateTime utc = issued.toUTC();
    certificate.issued = QDateTime(utc.date(), QTime(utc.time().hour(), utc.time().minute(), utc.time().second()),
                                   Qt::UTC);
    certificate.program = program;
    certificate.settings = settings;
    for (const records::CertifiedRecord& record : records) {
        certificate.runs.append(
            {record, supervisor::assessRun(settings, record.fields[RecordField::MediaType],
                                           record.fields[RecordField::Result],
                                           record.fields[RecordField::MagneticFieldGauss])});
    }
    return certificate;
}

records::CertificateStatement Certificate::wholeStatement() const
{
    return pageStatement(0, runs.size(), 0, 0, QByteArray());
}

records::CertificateStatement Certificate::pageStatement(qsizetype first, qsizetype count, int part, int parts,
                                                         const QByteArray& wholeHash) const
{
    records::CertificateStatement statement;
    statement.station = station;
    statement.signer = keyFingerprint;
    statement.issued = issued;
    statement.part = part;
    statement.parts = parts;
    statement.whole = wholeHash;
    for (qsizetype i = first; i < first + count && i < runs.size(); ++i)
        statement.records.append(records::statementRecordOf(runs[i].record));
    return statement;
}

QString methodTypeText(const supervisor::SanitizationAssessment& assessment)
{
    if (assessment.failed)
        return QStringLiteral("None");
    if (assessment.degaussed && assessment.crushed)
        return QStringLiteral("Purge and Destruct");
    return assessment.crushed ? QStringLiteral("Destruct") : QStringLiteral("Purge");
}

QString methodUsedText(const supervisor::SanitizationAssessment& assessment)
{
    if (assessment.failed)
        return QStringLiteral("None");
    if (assessment.degaussed && assessment.crushed)
        return QStringLiteral("Degauss and Crush");
    return assessment.crushed ? QStringLiteral("Crush") : QStringLiteral("Degauss");
}

QString outcomeText(const supervisor::SanitizationAssessment& assessment)
{
    if (assessment.failed)
        return assessment.unrecognised ? kNotRecognised : kNotSanitized;
    if (assessment.purgeCertified() && assessment.destructCertified())
        return QStringLiteral("Sanitized: Purge and Destruct");
    if (assessment.destructCertified())
        return QStringLiteral("Sanitized: Destruct");
    if (assessment.purgeCertified())
        return QStringLiteral("Sanitized: Purge");
    return kNotCertified;
}

QString purgeNotCertifiedReason(const CertifiedRun& run)
{
    const supervisor::SanitizationAssessment& a = run.assessment;
    if (a.failed || !a.degaussed)
        return QString();
    if (a.flashDegaussed)
        return kFlash.arg(run.field(RecordField::MediaType));
    if (a.belowMinimum)
        return kBelowMinimum.arg(run.field(RecordField::MagneticFieldGauss), QString::number(a.minimum, 'g', 10),
                                 run.field(RecordField::MediaType));
    return QString();
}

QString groupedFingerprint(const QByteArray& fingerprint)
{
    QStringList groups;
    for (qsizetype i = 0; i < fingerprint.size(); i += 4)
        groups.append(QString::fromLatin1(fingerprint.mid(i, 4)));
    return groups.join(u' ');
}

CertificateSummary summarize(const Certificate& certificate)
{
    CertificateSummary summary;
    for (const CertifiedRun& run : certificate.runs) {
        QStringList parts;
        for (const RecordField field : {RecordField::MediaOwner, RecordField::MediaDepartment}) {
            if (!run.field(field).isEmpty())
                parts.append(run.field(field));
        }
        const QString customer = parts.join(QStringLiteral(", "));
        if (!customer.isEmpty() && !summary.customers.contains(customer))
            summary.customers.append(customer);

        QString result = run.field(RecordField::Result);
        if (result.isEmpty())
            result = QStringLiteral("(no result)");
        qsizetype i = 0;
        while (i < summary.countsByResult.size() && summary.countsByResult[i].first != result)
            ++i;
        if (i == summary.countsByResult.size())
            summary.countsByResult.append({result, 0});
        ++summary.countsByResult[i].second;

        if (run.assessment.certified())
            ++summary.certified;
        else
            ++summary.notCertified;
    }
    if (!certificate.runs.isEmpty()) {
        summary.firstDate = certificate.runs.first().field(RecordField::Date);
        summary.lastDate = certificate.runs.last().field(RecordField::Date);
    }
    return summary;
}

QStringList distinctValues(const Certificate& certificate, RecordField field)
{
    QStringList values;
    for (const CertifiedRun& run : certificate.runs) {
        const QString value = run.field(field);
        if (!value.isEmpty() && !values.contains(value))
            values.append(value);
    }
    return values;
}

} // namespace printing
