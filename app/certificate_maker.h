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

inline constexpr char kCertificateDocumentTitle[] = "Certificate of Sanitization";

// One signed certificate of sanitization, written as a PDF/A-1b file.
struct CertificateFile {
    QString problem; // empty when the file was written
    int records = 0;
    int pages = 0;
    QByteArray keyFingerprint;
    bool keyCreated = false; // the station key was made for it
    printing::CertificateDocument document;

    bool ok() const { return problem.isEmpty(); }
};

// Makes the certificate of the numbered records of `lines` (the database at
// `databasePath`), signs it with the station key, made at first use, and
// writes it to `outputPath`. Nothing is written when a record cannot be
// certified or the key cannot be had; `problem` says why in plain words.
CertificateFile writeCertificateFile(const records::RecordLines& lines, const QString& databasePath,
                                     const QList<qsizetype>& numbers,
                                     const supervisor::SanitizationSettings& settings, const QString& station,
                                     const QString& outputPath);

// The certificate's statement as the PDF carries it, read back from a file's
// bytes; empty when the file holds none.
QByteArray embeddedCertificateStatement(QByteArrayView pdf);

} // namespace app
