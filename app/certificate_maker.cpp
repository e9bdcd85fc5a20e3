/*
 * Makes signed PDF certificates from database records, either one file for a list of records or
 * one for each media owner. writeCertificateFile works in a fixed order: check the output path,
 * read the records, get the key, take a number, build the statement, find the logo, lay out and
 * sign, write the PDF. The first step that fails ends the work with its reason in `problem`.
 * writeCertificatePerOwner splits the numbers with recordsByOwner and sends each group through
 * that same function. Nothing is held in memory between calls: the key, the chain memory and the
 * certificate numbers are reached through their file paths.
 */
#include "certificate_maker.h"

#include "certificate_property.h"

#include "database_location.h"

#include "cvlib/ini_profile.h"
#include "cvlib/version_record.h"
#include "platform/qt_pdf_file.h"
#include "printing/certificate.h"
#include "printing/certificate_wording.h"
#include "records/central/central_settings.h"
#include "records/chain_memory.h"
#include "records/record_chain.h"
#include "records/certificate_statement.h"
#include "records/certified_records.h"
#include "records/certificate_numbers.h"
#include "records/record_split.h"
#include "records/station_key.h"
#include "platform/painter_drawing.h"
#include "platform/program_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace app {

namespace {

const QString kLabelLogoFileName = QStringLiteral("tolm_label_logo_bw.bmp");

} // namespace

// Gives an empty string when there is no roaming data folder. The file name is joined on directly,
// so GetLogFilePath() has to end with a separator.
QString stationKeyPath()
{
    // Without a data folder there is no place of the station's own.
    return GetRoamingUserAppDataPath().isEmpty() ? QString() : GetLogFilePath() + QStringLiteral("station-key.pem");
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

// Two tests in turn: the output must not be one of the station's own files, and if something
// already stands there it must be a PDF. It only looks and changes nothing, so it can run before
// any other work.
QString certificateOutputProblem(const QString& outputPath, const QString& databasePath)
{
    const QString output = QFileInfo(outputPath).absoluteFilePath();
    const QString database = QFileInfo(databasePath).absoluteFilePath();
    const QStringList own = {database,
                             records::chain::chainPathFor(database),
                             stationKeyPath(),
                             SettingsFilePath(),
                             ChainMemoryPath(),
                             SpoolPath(),
                             CertificateNumbersPath()};
    // The canonical path resolves symbolic links, so a link that leads to the database is refused
    // as well as the database's own name. It is empty for a file that does not exist yet; without
    // the isEmpty test below, a new output would match any own file that is also missing.
    const QString canonical = QFileInfo(output).canonicalFilePath();
    for (const QString& file : own) {
        const QString path = QFileInfo(file).absoluteFilePath();
        if (output == path || (!canonical.isEmpty() && canonical == QFileInfo(path).canonicalFilePath()))
            return QStringLiteral("%1 is one of the station's own files; a certificate is never written over it.")
                .arg(output);
    }
    if (QFileInfo::exists(output)) {
        QFile existing(output);
        // A folder, a file that cannot be opened and a file whose first five bytes are not "%PDF-"
        // all count as no PDF. An earlier certificate passes and may be replaced.
        if (!QFileInfo(output).isFile() || !existing.open(QIODevice::ReadOnly) || existing.read(5) != "%PDF-")
            return QStringLiteral("%1 exists and is not a PDF file; a certificate is never written over it.")
                .arg(output);
    }
    return QString();
}

// Fills only the rules, settings and station; the lines, database path and record numbers are left
// as the caller set them. All three are read through one IniProfile.
void readCertificateSettings(CertificateRequest& request, const QString& settingsPath)
{
    const cvlib::IniProfile file(settingsPath);
    request.rules = supervisor::loadSanitizationSettings(file);
    request.settings = supervisor::loadCertificateSettings(file);
    request.station = records::central::loadCentralSettings(file).stationName;
}

printing::CertificatePaper certificatePaper(const supervisor::CertificateSettings& settings)
{
    switch (settings.paper) {
    case supervisor::CertificatePaperChoice::A4:
        return printing::CertificatePaper::a4();
    case supervisor::CertificatePaperChoice::Letter:
        return printing::CertificatePaper::letter();
    case supervisor::CertificatePaperChoice::FromLocale:
        break;
    }
    // Reached when the settings leave the choice to the locale. Only the US measurement system
    // gives Letter, so en_US prints on Letter while en_GB, which has its own imperial system in
    // Qt, gets A4.
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? printing::CertificatePaper::letter()
                                                                       : printing::CertificatePaper::a4();
}

// `request.lines` must be set, as it is used without a null test. The result is filled in step by
// step, so on failure it still holds what was learned before, such as the number or the
// fingerprint; callers must go by ok().
CertificateFile writeCertificateFile(const CertificateRequest& request, const QString& outputPath)
{
    CertificateFile made;
    made.path = outputPath;
    // Comes first so that a refused path costs nothing: no station key is made and no certificate
    // number is taken for it.
    made.problem = certificateOutputProblem(outputPath, request.databasePath);
    if (!made.problem.isEmpty())
        return made;
    const records::chain::ChainMemory memory(ChainMemoryPath());
    // The remembered state of this database's chain goes in along with the lines, so the records
    // are read against what the station recalls of the database as well as the file itself.
    const records::CertifiedRecords certified = records::readCertifiedRecords(
        *request.lines, request.databasePath, request.numbers, memory.recall(request.databasePath));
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

    QString numberProblem;
    // Asked for only once the records and the key are in hand, so a failure in either takes no
    // number.
    const std::optional<qint64> number = records::CertificateNumbers(CertificateNumbersPath()).take(&numberProblem);
    if (!number) {
        made.problem = numberProblem + QStringLiteral(" No certificate was made.");
        return made;
    }
    made.number = *number;

    printing::CertificateSource source;
    source.rules = request.rules;
    source.settings = request.settings;
    source.station = request.station;
    source.keyFingerprint = made.keyFingerprint;
    source.program = certificateProgramName();
    // The time of issue is taken once, in UTC, and goes into the statement, so it does not depend
    // on the station's time zone.
    source.issued = QDateTime::currentDateTimeUtc();
    source.number = made.number;
    const records::CertificateStatement whole = printing::makeCertificateStatement(certified.records, source);
    made.title = whole.fact("title");

    std::optional<printing::CertificateLogo> logo;
    // A logo named in the settings must be readable or no certificate is made. The program's own
    // label logo is used when none is named, and if that one cannot be read the certificate simply
    // goes without.
    const QString logoPath = request.settings.logoFile.isEmpty() ? platform::findProgramFile(kLabelLogoFileName)
                                                                 : request.settings.logoFile;
    if (const std::optional<QImage> picture = platform::painter_drawing::readWindowsBitmap(logoPath))
        logo = printing::CertificateLogo{logoPath, picture->size()};
    else if (!request.settings.logoFile.isEmpty()) {
        made.problem = QStringLiteral("The logo %1 cannot be read as a Windows bitmap. No certificate was made.")
                           .arg(request.settings.logoFile);
        return made;
    }
    // Signing happens inside the layout: it hands each statement it needs signed to this function,
    // which signs with the station key. The key is captured by reference and so must outlive the
    // call.
    made.document = printing::layOutCertificate(
        whole, certificatePaper(request.settings),
        [&](const records::CertificateStatement& statement) { return statement.signedText(key.key); }, logo);
    if (!made.document.problem.isEmpty()) {
        made.problem = made.document.problem + QStringLiteral(" No certificate was made.");
        return made;
    }
    made.records = int(whole.records.size());
    // Counts the records certified as sanitized, which can be fewer than `records`, the count of
    // all those in the statement.
    made.certified = int(std::count_if(whole.records.begin(), whole.records.end(), printing::recordCertified));
    made.pages = int(made.document.pages.size());

    platform::QtPdfFile pdf(outputPath);
    pdf.setCreator(source.program);
    pdf.setLanguage(printing::certificateLanguage());
    // The whole statement is also embedded as a property, so a check can read it from the file's
    // bytes with embeddedCertificateStatement.
    pdf.setProperty(certificateStatementProperty(made.document.wholeStatement));
    if (!printing::printCertificate(made.document, made.title, pdf))
        made.problem = QStringLiteral("The certificate could not be written to %1: %2").arg(outputPath, pdf.lastError());
    return made;
}

// Groups stay in order of first appearance and numbers keep their order within a group. With
// records 4, 7 and 9 owned by "Acme", "Borg" and "ACME", the result is "Acme" with 4 and 9, then
// "Borg" with 7.
QList<QPair<QString, QList<qsizetype>>> recordsByOwner(const records::RecordLines& lines,
                                                       const QList<qsizetype>& numbers)
{
    QList<QPair<QString, QList<qsizetype>>> owners;
    for (const qsizetype number : numbers) {
        // Record numbers count from 1 and leave out the header lines; the index below counts from
        // 0. Numbers outside the database are passed over without a message.
        if (number < 1 || number > lines.count() - lines.headerLineCount())
            continue;
        const QString owner = records::viewerFields(lines.line(lines.indexOfNonHeaderLine(number - 1)))
                                  [records::RecordField::MediaOwner]
                                      .simplified();
        // Owners that differ only in case or spacing are one customer; the group keeps the
        // spelling of its first record. A linear search is used because the order of the groups
        // matters.
        auto group = std::find_if(owners.begin(), owners.end(), [&](const auto& entry) {
            return entry.first.compare(owner, Qt::CaseInsensitive) == 0;
        });
        if (group == owners.end()) {
            owners.append({owner, {}});
            group = owners.end() - 1;
        }
        group->second.append(number);
    }
    return owners;
}

OwnerCertificates writeCertificatePerOwner(const CertificateRequest& request, const QString& folder)
{
    OwnerCertificates made;
    if (!QFileInfo(folder).isDir()) {
        made.problem = QStringLiteral("%1 is not a folder to write certificates into.").arg(folder);
        return made;
    }
    for (const auto& [owner, numbers] : recordsByOwner(*request.lines, request.numbers)) {
        // A copy with only the numbers changed, so all the owners' certificates share the same
        // rules, settings and station.
        CertificateRequest one = request;
        one.numbers = numbers;
        // The number is known once taken: the file is named after the first
        // free name, then renamed.
        QString name = owner;
        // Owner names are free text and may hold path separators or other characters a file name
        // cannot. "Acme/West: Ltd" becomes "Acme_West_ Ltd".
        for (QChar& c : name) {
            if (!(c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'.' || c == u'_'))
                c = u'_';
        }
        name = name.simplified();
        // An empty name would leave the file name without an owner part, and a leading dot is not
        // accepted either; both become "no owner".
        if (name.isEmpty() || name.startsWith(u'.'))
            name = QStringLiteral("no owner");
        const QString first = QStringLiteral("certificate-%1-%2").arg(numbers.first()).arg(name);
        const QString path = QDir(folder).filePath(first + QStringLiteral(".pdf"));
        CertificateFile file = writeCertificateFile(one, path);
        // Added before the test, so when a certificate fails its entry is the last in `files`,
        // with its own `problem` set.
        made.files.append(file);
        if (!file.ok()) {
            made.problem = file.problem;
            return made;
        }
    }
    return made;
}

} // namespace app
