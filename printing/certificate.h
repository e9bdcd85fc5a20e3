#pragma once

#include "records/certificate_statement.h"
#include "records/certified_records.h"
#include "supervisor/certificate_settings.h"
#include "supervisor/sanitization_rules.h"
#include "supervisor/sanitization_settings.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace printing {

// A certificate is its whole statement: every fact it prints, built from
// the records and the site's settings, then laid out and signed. Whatever a
// page prints comes from the statement, so a page can be laid out again
// from the statement and compared with what it shows.

// Everything a certificate is made of besides its records.
struct CertificateSource {
    supervisor::SanitizationSettings rules;
    supervisor::CertificateSettings settings;
    QString station;
    QByteArray keyFingerprint;
    QString program;  // "TOLM Logger 2.1.0"
    QDateTime issued; // made UTC, whole seconds
    qint64 number = 0; // the station's certificate number
};

// What the certificate prints of one record, and what it certifies.
records::StatementRecord certificateRecord(const records::CertifiedRecord& record, const CertificateSource& source);

records::CertificateStatement makeCertificateStatement(const QList<records::CertifiedRecord>& records,
                                                       const CertificateSource& source);

// A record the statement certifies as sanitized: it names a method type.
bool recordCertified(const records::StatementRecord& record);
bool anyRecordCertified(const QList<records::StatementRecord>& records);
// Whether the whole statement certifies any of the records a page names.
bool certifiesAnyOf(const records::CertificateStatement& whole, const QList<records::StatementRecord>& onPage);

// "Certificate of Sanitization", or, for pages and certificates that
// certify nothing, a title that says so.
QString documentTitle(bool certifiesARecord);

// What a summary page prints of the whole statement's records.
QList<records::StatementFact> summaryFacts(const records::CertificateStatement& whole);

// ---- Texts the certificate shows ---------------------------------------------

// "Purge", "Destroy", "Purge and Destroy"; empty when nothing is certified.
QString methodTypeText(const supervisor::SanitizationAssessment& assessment);
// "Degauss", "Crush", "Degauss and Crush", or "None", from a record's result.
QString methodUsedText(const QString& result);
// What the record certifies, in capitals where it certifies nothing.
QString outcomeText(const supervisor::SanitizationAssessment& assessment);
// Why a run that degaussed is not certified as a purge, as a statement
// names it (one of the kReason values); empty when it is, or when the run
// did not degauss.
QString notCertifiedReason(const supervisor::SanitizationAssessment& assessment);
inline constexpr char kReasonFlash[] = "flash media";
inline constexpr char kReasonNotMagnetic[] = "not magnetic";
inline constexpr char kReasonNoField[] = "no field";
inline constexpr char kReasonBelowMinimum[] = "below minimum";
// The fingerprint in groups of four digits, for reading aloud.
QString groupedFingerprint(const QByteArray& fingerprint);

} // namespace printing
