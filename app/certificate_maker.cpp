#include "certificate_maker.h"

#include "database_location.h"

#include "cvlib/ini_profile.h"
#include "cvlib/version_record.h"
#include "platform/qt_pdf_file.h"
#include "printing/certificate.h"
#include "records/central/central_settings.h"
#include "records/chain_memory.h"
#include "records/record_chain.h"
#include "records/certificate_statement.h"
#include "records/certified_records.h"
#include "records/station_key.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace app {

namespace {

const QString kPropertyPrefix = QStringLiteral("tolm");
const QString kPropertyName = QStringLiteral("statement");
const QString kPropertyNamespace = QStringLiteral("https://www.tolm.example/ns/certificate/1/");

} // namespace

QString stationKeyPath()
{
    return GetLogFilePath() + QStringLiteral("station-key.pem");
}

QString certificateProgramName()
{
    const cvlib::VersionValues v = cvlib::versionValues(cvlib::programVersionRecord());
    return v.ProductName + u' ' + v.ProductVersion;
}

QString certificateStationName(const QString& settingsPath)
{
    return records::central::loadCentralSettings(cvlib::IniProfile(settingsPath)).stationName;
}

QString certificateOutputProblem(const QString& outputPath, const QString& databasePath)
{
    const QString output = QFileInfo(outputPath).absoluteFilePath();
    const QString database = QFileInfo(databasePath).absoluteFilePath();
    const QStringList own = {database,
                             records::chain::chainPathFor(database),
                             stationKeyPath(),
                             SettingsFilePath(),
                             ChainMemoryPath(),
                             SpoolPath()};
    const QString canonical = QFileInfo(output).canonicalFilePath();
    for (const QString& file : own) {
        const QString path = QFileInfo(file).absoluteFilePath();
        if (output == path || (!canonical.isEmpty() && canonical == QFileInfo(path).canonicalFilePath()))
            return QStringLiteral("%1 is one of the station's own files; a certificate is never written over it.")
                .arg(output);
    }
    if (QFileInfo::exists(output)) {
        QFile existing(output);
        if (!QFileInfo(output).isFile() || !existing.open(QIODevice::ReadOnly) || existing.read(5) != "%PDF-")
            return QStringLiteral("%1 exists and is not a PDF file; a certificate is never written over it.")
                .arg(output);
    }
    return QString();
}

CertificateFile writeCertificateFile(const records::RecordLines& lines, const QString& databasePath,
                                     const QList<qsizetype>& numbers,
                                     const supervisor::SanitizationSettings& settings, const QString& station,
                                     const QString& outputPath)
{
    CertificateFile made;
    made.problem = certificateOutputProblem(outputPath, databasePath);
    if (!made.problem.isEmpty())
        return made;
    const records::chain::ChainMemory memory(ChainMemoryPath());
    const records::CertifiedRecords certified =
        records::readCertifiedRecords(lines, databasePath, numbers, memory.recall(databasePath));
    if (!certified.problem.isEmpty()) {
        made.problem = certified.problem + QStringLiteral(" No certificate was made.");
        return made;
    }
    const records::StationKey::Result key = records::StationKey::loadOrCreate(stationKeyPath());
    if (key.key.isNull()) {
        made.problem = key.problem;
        return made;
    }
    made.keyCreated = key.created;
    made.keyFingerprint = key.key.publicKey().fingerprint();

    const QString program = certificateProgramName();
    const records::CertificateStatement whole = printing::makeCertificateStatement(
        certified.records, settings, station, made.keyFingerprint, program, QDateTime::currentDateTimeUtc());
    made.title = whole.fact("title");
    made.document = printing::layOutCertificate(whole, printing::CertificatePaper::a4(),
                                                [&](const records::CertificateStatement& statement) {
                                                    return statement.signedText(key.key);
                                                });
    if (!made.document.problem.isEmpty()) {
        made.problem = made.document.problem + QStringLiteral(" No certificate was made.");
        return made;
    }
    made.records = int(whole.records.size());
    made.certified = int(std::count_if(whole.records.begin(), whole.records.end(), printing::recordCertified));
    made.pages = int(made.document.pages.size());

    platform::QtPdfFile pdf(outputPath);
    pdf.setCreator(program);
    pdf.setProperty({kPropertyNamespace, kPropertyPrefix, kPropertyName,
                     QStringLiteral("The certificate's signed statement, base64"),
                     QString::fromLatin1(made.document.wholeStatement.toBase64())});
    if (!printing::printCertificate(made.document, made.title, pdf))
        made.problem = QStringLiteral("The certificate could not be written to %1: %2").arg(outputPath, pdf.lastError());
    return made;
}

QByteArray embeddedCertificateStatement(QByteArrayView pdf)
{
    const std::optional<QString> embedded = platform::QtPdfFile::readProperty(pdf, kPropertyPrefix, kPropertyName);
    if (!embedded)
        return {};
    const auto decoded =
        QByteArray::fromBase64Encoding(embedded->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? decoded.decoded : QByteArray();
}

} // namespace app
