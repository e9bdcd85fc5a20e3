#pragma once

#include "printing/certificate_layout.h"
#include "records/record_lines.h"
#include "supervisor/certificate_settings.h"
#include "supervisor/sanitization_settings.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace app {

// Where the station keeps its signing key: beside its database by default.
QString stationKeyPath();
// "TOLM Logger 2.1.0", as certificates name the tool.
QString certificateProgramName();
// The station's name as the central database knows it, from the settings file.
QString certificateStationName(const QString& settingsPath);

// One signed certificate of sanitization, written as a PDF/A-1b file.
struct CertificateFile {
    QString path;
    QString problem; // empty when the file was written
    qint64 number = 0; // the station's certificate number
    int records = 0;
    int certified = 0; // of the records, those certified as sanitized
    int pages = 0;
    QString title;
    QByteArray keyFingerprint;
    bool keyCreated = false; // the station key was made for it
    printing::CertificateDocument document;

    bool ok() const { return problem.isEmpty(); }
};

// Why a certificate may not be written to `outputPath`: it is one of the
// station's own files (the database, its chain, the station key, the
// settings...) or an existing file that is no PDF. Empty when it may.
QString certificateOutputProblem(const QString& outputPath, const QString& databasePath);

// What a certificate is made of: records of the database and the settings
// the station keeps for certificates, read from its settings file.
struct CertificateRequest {
    const records::RecordLines* lines = nullptr; // the database's lines
    QString databasePath;
    QList<qsizetype> numbers;
    supervisor::SanitizationSettings rules;
    supervisor::CertificateSettings settings;
    QString station;
};
// The settings and station name of the settings file at `settingsPath`.
void readCertificateSettings(CertificateRequest& request, const QString& settingsPath);

// The paper the settings name; from the locale where they name none: Letter
// where letters are written on it, A4 elsewhere.
printing::CertificatePaper certificatePaper(const supervisor::CertificateSettings& settings);

// Makes the certificate of the request's records, signs it with the station
// key, made at first use, gives it the station's next certificate number
// and writes it to `outputPath`. Only records whose proof holds are
// certified (records/certified_records.h). Nothing is written when a record
// cannot be certified, the output may not be written, or the key or a
// number cannot be had; `problem` says why in plain words.
CertificateFile writeCertificateFile(const CertificateRequest& request, const QString& outputPath);

// The request's records by media owner, in order of their first record, so
// that no certificate names another customer's media.
QList<QPair<QString, QList<qsizetype>>> recordsByOwner(const records::RecordLines& lines,
                                                       const QList<qsizetype>& numbers);

// One certificate per media owner, written into `folder` as
// "certificate-<number>-<owner>.pdf"; stops at the first that fails, those
// written before it kept.
struct OwnerCertificates {
    QList<CertificateFile> files;
    QString problem;
    bool ok() const { return problem.isEmpty(); }
};
OwnerCertificates writeCertificatePerOwner(const CertificateRequest& request, const QString& folder);

} // namespace app
