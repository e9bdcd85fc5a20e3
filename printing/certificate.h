#pragma once

#include "records/certificate_statement.h"
#include "records/certified_records.h"
#include "supervisor/sanitization_rules.h"
#include "supervisor/sanitization_settings.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace printing {

// One certified record and what it certifies.
struct CertifiedRun {
    records::CertifiedRecord record;
    supervisor::SanitizationAssessment assessment;

    QString field(records::RecordField field) const { return record.fields[field]; }
};

// A certificate of sanitization as a value: built from records and
// settings, then laid out and signed.
struct Certificate {
    QString station;
    QByteArray keyFingerprint;
    QDateTime issued; // UTC, whole seconds
    QString program;  // "TOLM Logger 2.1.0"
    supervisor::SanitizationSettings settings;
    QList<CertifiedRun> runs; // ascending record numbers

    bool singleRecord() const { return runs.size() == 1; }
    // The statement of every run, or of runs [first, first + count) as page
    // `part` of `parts` naming the whole statement's SHA-256.
    records::CertificateStatement wholeStatement() const;
    records::CertificateStatement pageStatement(qsizetype first, qsizetype count, int part, int parts,
                                                const QByteArray& wholeHash) const;
};

Certificate makeCertificate(const QList<records::CertifiedRecord>& records,
                            const supervisor::SanitizationSettings& settings, const QString& station,
                            const QByteArray& keyFingerprint, const QString& program, const QDateTime& issued);

// ---- Texts the certificate shows ---------------------------------------------

// "Purge", "Destruct", "Purge and Destruct", or "None" for a failed run.
QString methodTypeText(const supervisor::SanitizationAssessment& assessment);
// "Degauss", "Crush", "Degauss and Crush", or "None".
QString methodUsedText(const supervisor::SanitizationAssessment& assessment);
// What the record certifies, in capitals where it certifies nothing.
QString outcomeText(const supervisor::SanitizationAssessment& assessment);
// Why degaussing is not certified as a purge; empty when it is, or when the
// run did not degauss.
QString purgeNotCertifiedReason(const CertifiedRun& run);
// The fingerprint in groups of four digits, for reading aloud.
QString groupedFingerprint(const QByteArray& fingerprint);

// The summary of several records.
struct CertificateSummary {
    QStringList customers;      // "Owner, Department", each once
    QString firstDate, lastDate; // as the records give them, oldest and newest
    QList<QPair<QString, int>> countsByResult; // result text, records
    int certified = 0;
    int notCertified = 0;
};
CertificateSummary summarize(const Certificate& certificate);

// Distinct non-empty values of a field over the runs, in order of first use.
QStringList distinctValues(const Certificate& certificate, records::RecordField field);

} // namespace printing
