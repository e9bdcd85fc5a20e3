#pragma once

#include "printing/certificate_layout.h"
#include "records/record_lines.h"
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
    QString problem; // empty when the file was written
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

// Makes the certificate of the numbered records of `lines` (the database at
// `databasePath`), signs it with the station key, made at first use, and
// writes it to `outputPath`. Only records whose proof holds are certified
// (records/certified_records.h). Nothing is written when a record cannot be
// certified, the output may not be written, or the key cannot be had;
// `problem` says why in plain words.
CertificateFile writeCertificateFile(const records::RecordLines& lines, const QString& databasePath,
                                     const QList<qsizetype>& numbers,
                                     const supervisor::SanitizationSettings& settings, const QString& station,
                                     const QString& outputPath);

// The certificate's statement as the PDF carries it, read back from a file's
// bytes; empty when the file holds none.
QByteArray embeddedCertificateStatement(QByteArrayView pdf);

} // namespace app
