/*
 * Runs the command-line certificate commands: making certificates, checking one, and printing the
 * station's public key. runCertificateCommandWithoutWindow sets up the application and the folders
 * service, picks the command by its name and returns its exit code. Each command parses its
 * arguments, writes its report to the stream it is given and ends at the first failure. Code 0 is
 * success, 2 means that the work could not be done or the question stays open, and 1 comes from
 * the check alone, for a certificate that was judged and failed.
 */
#include "certificate_command.h"

#include "certificate_maker.h"
#include "certificate_property.h"
#include "database_location.h"

#include "cvlib/ini_profile.h"
#include "platform/folders.h"
#include "platform/services.h"
#include "platform/pdf_pages.h"
#include "printing/certificate.h"
#include "printing/certificate_check.h"
#include "printing/certificate_wording.h"
#include "platform/qt_pdf_file.h"
#include "program_language.h"
#include "records/certificate_statement.h"
#include "records/chain_memory.h"
#include "records/certified_records.h"
#include "records/record_database.h"
#include "records/station_key.h"
#include "supervisor/sanitization_settings.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace app {

namespace {

// The usage texts end in a line break, which the callers trim because fail adds one of its own.
const QString kCertificateUsage =
    QStringLiteral("Usage: TOLM_Logger --certificate RECORDS [--database FILE] --output FILE.pdf\n"
                   "       TOLM_Logger --certificate RECORDS [--database FILE] --per-owner --output FOLDER\n"
                   "RECORDS: record numbers such as 7, 3-9 or 1,4,12\n");
const QString kCheckUsage =
    QStringLiteral("Usage: TOLM_Logger --check-certificate FILE.pdf [--database FILE] [--key KEY.pem]\n");
const QString kPublicKeyUsage = QStringLiteral("Usage: TOLM_Logger --public-key\n");

QString stationName()
{
    return certificateStationName(SettingsFilePath());
}

// "--name value" options after the command's own arguments.
struct Options {
    QStringList positional;
    // Made absolute by parseOptions; when empty, the commands use the configured database.
    QString database;
    QString output;
    QString key;
    // The one option that takes no value.
    bool perOwner = false;
    // Set when parsing stopped early; the other fields then hold only what came before the bad
    // argument.
    QString problem;
};

// Starts at index 2, past the program name and the command. Each command passes the options it
// accepts, and another command's option is a problem like an unknown one. For "--output a.pdf 3-9"
// the output is a.pdf and "3-9" is positional. An option given twice keeps its last value.
Options parseOptions(const QStringList& arguments, const QStringList& allowed)
{
    Options options;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!argument.startsWith(QStringLiteral("--"))) {
            options.positional.append(argument);
            continue;
        }
        if (argument == QLatin1String("--per-owner") && allowed.contains(argument)) {
            options.perOwner = true;
            continue;
        }
        // The second test catches an option at the very end with no value after it. A word that
        // does follow is taken as the value, even if it starts with "--".
        if (!allowed.contains(argument) || i + 1 >= arguments.size()) {
            options.problem = QStringLiteral("Unknown option or missing value: %1").arg(argument);
            return options;
        }
        // The last branch below stands for --key without naming it, so a new option with a value
        // needs a branch of its own before it.
        const QString value = arguments.at(++i);
        if (argument == QLatin1String("--database"))
            options.database = QFileInfo(value).absoluteFilePath();
        else if (argument == QLatin1String("--output"))
            options.output = QFileInfo(value).absoluteFilePath();
        else
            options.key = value;
    }
    return options;
}

// Hands the code back so that a command can report and end in a single return statement.
int fail(QTextStream& out, const QString& text, int code = 2)
{
    out << text << '\n';
    out.flush();
    return code;
}

} // namespace

namespace {

// Each arg() fills the lowest place number still open, so the calls have to stay in the order of
// %1 to %9.
void reportMade(const CertificateFile& made, QTextStream& out)
{
    out << QStringLiteral("%1 No. %2 of %3 record%4 (%5 certified as sanitized) written to %6: %7 page%8, signed by "
                          "the station key %9.\n")
               .arg(made.title)
               .arg(made.number)
               .arg(made.records)
               .arg(made.records == 1 ? QString() : QStringLiteral("s"))
               .arg(made.certified)
               .arg(made.path)
               .arg(made.pages)
               .arg(made.pages == 1 ? QString() : QStringLiteral("s"))
               .arg(QString::fromLatin1(made.keyFingerprint));
}

} // namespace

// Arguments, record numbers, database and owners are all checked before the first certificate is
// written, so a refusal at any of these steps leaves no certificate behind.
int runCertificateCommand(const QStringList& arguments, QTextStream& out)
{
    const Options options = parseOptions(
        arguments, {QStringLiteral("--database"), QStringLiteral("--output"), QStringLiteral("--per-owner")});
    // The problem is empty when only the number of arguments or the output is wrong; the usage
    // text then stands alone, with no blank line before it.
    if (!options.problem.isEmpty() || options.positional.size() != 1 || options.output.isEmpty())
        return fail(out, options.problem + (options.problem.isEmpty() ? QString() : QStringLiteral("\n"))
                             + kCertificateUsage.trimmed());
    QString problem;
    const std::optional<QList<qsizetype>> numbers = records::parseRecordNumbers(options.positional.first(), &problem);
    if (!numbers)
        return fail(out, problem);

    CertificateRequest request;
    request.databasePath = options.database.isEmpty() ? ConfiguredDatabasePath() : options.database;
    records::RecordLines lines;
    const records::FileResult loaded = records::RecordDatabase(request.databasePath).load(lines);
    if (!loaded.ok)
        return fail(out,
                    QStringLiteral("The database %1 cannot be read: %2").arg(request.databasePath, loaded.systemError));
    // The request holds a pointer, not a copy, so the lines have to outlive each write below.
    request.lines = &lines;
    request.numbers = *numbers;
    QStringList settingsProblems;
    // Only the list of problems is used here. A bad entry is reported and the certificate is still
    // made.
    supervisor::loadSanitizationSettings(cvlib::IniProfile(SettingsFilePath()), &settingsProblems);
    for (const QString& entry : settingsProblems)
        out << QStringLiteral("The minimum field setting \"%1\" is not a media type and a number of gauss; it is "
                              "left out.\n")
                   .arg(entry);
    readCertificateSettings(request, SettingsFilePath());

    const QList<QPair<QString, QList<qsizetype>>> owners = recordsByOwner(lines, *numbers);
    // Counts groups, and a group with an empty owner name is one too: records of one named owner
    // together with records of none make two groups and are refused.
    if (!options.perOwner && owners.size() > 1) {
        QStringList names;
        for (const auto& owner : owners)
            names.append(owner.first.isEmpty() ? QStringLiteral("(no owner)") : owner.first);
        return fail(out, QStringLiteral("The records belong to %1 media owners (%2), and a certificate names one "
                                        "owner's media only. Give --per-owner and an output folder: each owner gets a "
                                        "certificate of their own.")
                             .arg(owners.size())
                             .arg(names.join(QStringLiteral(", "))));
    }
    QList<CertificateFile> made;
    if (options.perOwner) {
        const OwnerCertificates owners = writeCertificatePerOwner(request, options.output);
        made = owners.files;
        // Goes through the finished files before the overall result is looked at, so that
        // certificates written before a failure are still reported to the user.
        for (const CertificateFile& file : made) {
            if (file.ok())
                reportMade(file, out);
        }
        if (!owners.ok())
            return fail(out, owners.problem);
    } else {
        made.append(writeCertificateFile(request, options.output));
        if (!made.first().ok())
            return fail(out, made.first().problem);
        reportMade(made.first(), out);
    }
    // However many files were written, the notice about a new key appears once.
    if (std::any_of(made.begin(), made.end(), [](const CertificateFile& file) { return file.keyCreated; }))
        out << QStringLiteral("A new station key was made in %1. Give customers its public key "
                              "(TOLM_Logger --public-key).\n")
                   .arg(stationKeyPath());
    out.flush();
    return 0;
}

namespace {

// One line per record the statement vouches for.
QString vouchedRecordLine(const records::StatementRecord& record, int version)
{
    const auto value = [&](const char* key) { return record.value(key); };
    // Version 1 has a result but no media type, owner or outcome to show. The record's texts go in
    // with one arg() call, so that a percent sign in a serial number is not taken for a place
    // number.
    if (version == 1)
        return QStringLiteral("  Record %1: %2 %3, media serial number %4, result %5")
            .arg(record.number)
            .arg(value("date"), value("time"), value("serial"), value("result"));
    // Empty parts are left out: an owner without a department gives " of Owner", both give " of
    // Owner, Department", and with neither the phrase is dropped.
    QStringList owner;
    for (const char* key : {"owner", "department"}) {
        if (!value(key).isEmpty())
            owner.append(value(key));
    }
    QString line = QStringLiteral("  Record %1: %2 %3, %4 serial number %5")
                       .arg(record.number)
                       .arg(value("date"), value("time"), value("media type"), value("serial"));
    if (!owner.isEmpty())
        line += QStringLiteral(" of ") + owner.join(QStringLiteral(", "));
    return line + QStringLiteral(": ") + value("outcome");
}

// A version 1 statement gets a notice of its limits and no count of certified records. For later
// versions the two counts add up to the number of records, such as 3 and 2 of 5.
void printVouchedRecords(const records::CertificateStatement& statement, QTextStream& out)
{
    if (statement.version == 1) {
        out << QStringLiteral("This is a version 1 statement: it vouches only for each record's number, date, "
                              "time, media serial number, result and chain value, not for the rest of what the "
                              "certificate shows.\n");
        out << QStringLiteral("The statement vouches for:\n");
        for (const records::StatementRecord& record : statement.records)
            out << vouchedRecordLine(record, 1) << '\n';
        return;
    }
    const qsizetype certified =
        std::count_if(statement.records.begin(), statement.records.end(), printing::recordCertified);
    out << QStringLiteral("The statement vouches for %1 record%2, %3 certified as sanitized and %4 not, with every "
                          "field the certificate prints of them:\n")
               .arg(statement.records.size())
               .arg(statement.records.size() == 1 ? QString() : QStringLiteral("s"))
               .arg(certified)
               .arg(statement.records.size() - certified);
    for (const records::StatementRecord& record : statement.records)
        out << vouchedRecordLine(record, 2) << '\n';
}

} // namespace

// Works in stages: find the statement, check its signer and signature, compare the pages, then
// compare the records with the database. Each stage relies on the one before, so nothing is
// reported as vouched for until the signature has proved valid. A stage that cannot be carried out
// ends the check with 2, and one that finds a difference ends it with 1.
int runCheckCertificateCommand(const QStringList& arguments, QTextStream& out)
{
    const Options options = parseOptions(arguments, {QStringLiteral("--database"), QStringLiteral("--key")});
    if (!options.problem.isEmpty() || options.positional.size() != 1)
        return fail(out, kCheckUsage.trimmed());
    const QString path = options.positional.first();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(out, QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    // Bounds the memory used at 256 MiB; anything past that is not looked at.
    const QByteArray bytes = file.read(256 * 1024 * 1024);

    // A PDF certificate, or a statement as its QR code gives it.
    const bool isPdf = bytes.startsWith("%PDF");
    // For a PDF this becomes the embedded statement alone, while bytes keeps the whole file for
    // the language and page checks below.
    QByteArray text = bytes;
    if (isPdf) {
        text = embeddedCertificateStatement(bytes);
        if (text.isEmpty())
            return fail(out, QStringLiteral("%1 holds no TOLM Logger certificate statement.").arg(path));
    }
    const records::ParsedStatement parsed = records::parseStatement(text);
    // Text that is no statement at all leaves nothing to judge and gives 2; a statement that is
    // malformed in some other way gives 1.
    if (!parsed.ok())
        return fail(out, parsed.problem, parsed.notAStatement ? 2 : 1);

    records::PublicKey publicKey;
    if (!options.key.isEmpty()) {
        QFile keyFile(options.key);
        if (!keyFile.open(QIODevice::ReadOnly))
            return fail(out, QStringLiteral("%1 cannot be read: %2").arg(options.key, keyFile.errorString()));
        publicKey = records::PublicKey::fromPem(keyFile.read(64 * 1024));
        if (publicKey.isNull())
            return fail(out, QStringLiteral("%1 holds no Ed25519 public key.").arg(options.key));
    } else {
        // Uses load and not loadOrCreate, because a key made now could not have signed an existing
        // certificate.
        const records::StationKey::Result station = records::StationKey::load(stationKeyPath());
        if (station.key.isNull())
            return fail(out, station.problem + QStringLiteral(" Give the signing station's public key with --key."));
        publicKey = station.key.publicKey();
    }
    // Tested before the signature, so that a different signer gets this message and not the one
    // about a changed statement. With --key the user named the expected signer, so a mismatch is a
    // failed check and gives 1. With the station's own key it only means that another key is
    // needed, and gives 2.
    if (publicKey.fingerprint() != parsed.statement.signer)
        return fail(out,
                    QStringLiteral("The certificate was signed by the key %1, not by the key %2. Check it with the "
                                   "signing station's public key (--key).")
                        .arg(QString::fromLatin1(parsed.statement.signer), QString::fromLatin1(publicKey.fingerprint())),
                    options.key.isEmpty() ? 2 : 1);
    if (!parsed.signatureValid(publicKey))
        return fail(out, QStringLiteral("The signature does not match: the statement was changed after it was signed."),
                    1);
    const records::CertificateStatement& statement = parsed.statement;
    out << QStringLiteral("The signature is valid: signed by station %1 on %2 with the key %3.\n")
               .arg(statement.station, statement.issued.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'")),
                    QString::fromLatin1(statement.signer));

    if (isPdf && statement.version >= 2) {
        // The pages are read in the language they were written in.
        const QString language = platform::QtPdfFile::readLanguage(bytes).value_or(QString::fromLatin1(kProgramLanguage));
        // Filled only when the certificate's language is not the current one. It is declared
        // outside the inner block because it has to last until the pages have been compared.
        std::optional<ProgramTranslations> translations;
        if (language != printing::certificateLanguage()) {
            const platform::Folders* folders = platform::services().folders;
            translations.emplace(language, folders ? folders->executablePath() : QString());
            // When another language is in force than the one asked for, the pages would be
            // compared with the wrong wording, so the check stops here.
            if (translations->language() != language)
                return fail(out, QStringLiteral("The certificate is written in \"%1\", and this program has no "
                                                "translation into it: what its pages show was not checked.")
                                     .arg(language));
        }
        QString problem;
        const std::unique_ptr<platform::PdfPages> pages = platform::openPdfPages(bytes, &problem);
        if (!pages)
            return fail(out, QStringLiteral("The pages of %1 cannot be read (%2), so what they show was not checked.")
                                 .arg(path, problem));
        const printing::PageCheck check = printing::checkCertificatePages(statement, parsed.signedText(), *pages, publicKey);
        // A failure means that the comparison itself could not be done and gives 2. Problems are
        // differences found on the pages; they are listed first and then give 1.
        if (!check.failure.isEmpty())
            return fail(out, check.failure + QStringLiteral(" What the pages show was not checked."));
        for (const QString& line : check.problems)
            out << line << '\n';
        if (!check.problems.isEmpty())
            return fail(out, QStringLiteral("The certificate's pages do not show what its signed statement says."), 1);
        out << QStringLiteral("Each of its %1 page%2 shows exactly what its signed statement says, and carries it "
                              "in its QR code.\n")
                   .arg(pages->pageCount())
                   .arg(pages->pageCount() == 1 ? QString() : QStringLiteral("s"));
    } else if (isPdf) {
        out << QStringLiteral("What the pages show was not checked: a version 1 certificate cannot be laid out "
                              "again.\n");
    } else if (statement.part > 0) {
        out << QStringLiteral("This is the statement of page %1 of %2; it names the whole statement %3.\n")
                   .arg(statement.part)
                   .arg(statement.parts)
                   .arg(QString::fromLatin1(statement.whole));
    }
    // Without records the comparison below would have nothing to work on and would report that all
    // 0 records match.
    if (statement.records.isEmpty()) {
        out << QStringLiteral("This page's statement names no record; the records are in the PDF.\n");
        out.flush();
        return 0;
    }
    printVouchedRecords(statement, out);

    const QString databasePath = options.database.isEmpty() ? ConfiguredDatabasePath() : options.database;
    // Only the configured database may be missing without a failure, so a certificate can be
    // checked on a computer that has no records. One named with --database goes on to the
    // comparison even when the file does not exist.
    if (options.database.isEmpty() && !QFileInfo::exists(databasePath)) {
        out << QStringLiteral("No database at hand (%1): the records were not compared.\n").arg(databasePath);
        out.flush();
        return 0;
    }
    const records::chain::ChainMemory memory(ChainMemoryPath());
    // The result has three parts: failure when the comparison could not be made, problems for
    // records that differ, and chainProblem when the record chain does not prove them. The first
    // ends the check with 2; the other two lead to 1 unless an archive settles the matter.
    const records::DatabaseComparison comparison =
        records::compareWithDatabase(statement, databasePath, memory.recall(databasePath));
    if (!comparison.failure.isEmpty())
        return fail(out, comparison.failure);
    const qsizetype certified =
        std::count_if(statement.records.begin(), statement.records.end(), printing::recordCertified);
    // Serves both successful ends, the archive's and the current database's. Version 1 leaves out
    // the certified counts, as printVouchedRecords does.
    const auto allMatch = [&](const QString& where) {
        return statement.version == 1
                   ? QStringLiteral("All %1 records of the certificate match %2.\n")
                         .arg(statement.records.size())
                         .arg(where)
                   : QStringLiteral("All %1 records of the certificate (%2 certified, %3 not certified) match %4.\n")
                         .arg(statement.records.size())
                         .arg(certified)
                         .arg(statement.records.size() - certified)
                         .arg(where);
    };

    // A database archived since the certificate was made starts again at
    // record 1: its records then are others, and the certified ones are in
    // the archive its chain goes on from.
    QStringList archivedProblems;
    // Missing and unreadable archives are kept apart from those that were compared and differ. The
    // first two leave the question open and can end in 2, while a difference found in an archive
    // lets the check go on to its verdict of 1.
    QStringList notAtHand;
    QStringList unreadable;
    // A chain problem alone does not lead to the archives, because the records themselves were
    // then found in the current database.
    if (!comparison.problems.isEmpty()) {
        for (const QString& archive : records::archivesBefore(databasePath, memory)) {
            if (!QFileInfo::exists(archive)) {
                notAtHand.append(archive);
                continue;
            }
            // Each archive is compared with what the memory recalls for its own path, not with
            // what it recalls for the current database.
            const records::DatabaseComparison inArchive =
                records::compareWithDatabase(statement, archive, memory.recall(archive));
            // One archive that agrees in full, chain included, settles the check with 0, and
            // problems collected from archives before it are dropped.
            if (inArchive.failure.isEmpty() && inArchive.problems.isEmpty() && inArchive.chainProblem.isEmpty()) {
                out << QStringLiteral("The database %1 was started anew since: the certified records were archived.\n")
                           .arg(databasePath)
                    << allMatch(QStringLiteral("the archive %1").arg(archive));
                out.flush();
                return 0;
            }
            if (!inArchive.failure.isEmpty()) {
                unreadable.append(inArchive.failure);
                continue;
            }
            for (const QString& line : inArchive.problems)
                archivedProblems.append(QStringLiteral("In the archive %1: %2").arg(archive, line));
            if (!inArchive.chainProblem.isEmpty())
                archivedProblems.append(QStringLiteral("In the archive %1: %2").arg(archive, inArchive.chainProblem));
        }
    }
    // Comes before the test for missing archives, so with one archive unreadable and another
    // missing this message is given. It names the first unreadable one only.
    if (!unreadable.isEmpty() && archivedProblems.isEmpty())
        return fail(out, QStringLiteral("The records of the certificate are not those of the database %1, which was "
                                        "started anew after an archive, and the archive cannot be checked: %2")
                             .arg(databasePath, unreadable.first()));
    // Both places marked %2 are filled from the same argument, so the suggested command names the
    // archive that is missing.
    if (!notAtHand.isEmpty() && archivedProblems.isEmpty())
        return fail(out, QStringLiteral("The records of the certificate are not those of the database %1: it was "
                                        "started anew when its records were archived to %2, which is not at hand. "
                                        "Check the certificate against the archive: TOLM_Logger --check-certificate "
                                        "FILE --database \"%2\"")
                             .arg(databasePath, notAtHand.first()));

    // The single differences are printed first and the verdict last, those of the current database
    // before those of the archives.
    for (const QString& line : comparison.problems)
        out << line << '\n';
    for (const QString& line : archivedProblems)
        out << line << '\n';
    if (!comparison.chainProblem.isEmpty())
        out << comparison.chainProblem << '\n';
    // Differing records decide before a chain problem does, so when both are present the verdict
    // is about the records. With two problems among five records it says 2 of the 5.
    if (!comparison.problems.isEmpty())
        return fail(out, QStringLiteral("%1 of the %2 records of the certificate no longer match the database %3.")
                             .arg(comparison.problems.size())
                             .arg(statement.records.size())
                             .arg(databasePath),
                    1);
    // Reached only when no record differs, so it is the chain alone that fails, and that still
    // gives 1.
    if (!comparison.chainProblem.isEmpty())
        return fail(out, QStringLiteral("The records of the certificate are in the database %1, but its record "
                                        "chain no longer proves them.")
                             .arg(databasePath),
                    1);
    out << allMatch(QStringLiteral("the database %1").arg(databasePath));
    out.flush();
    return 0;
}

int runPublicKeyCommand(const QStringList& arguments, QTextStream& out)
{
    // The program name and the command make two arguments; anything more is refused with the usage
    // text.
    if (arguments.size() != 2)
        return fail(out, kPublicKeyUsage.trimmed());
    // Makes the key if there is none yet, so a station can hand out its public key before it has
    // signed its first certificate.
    const records::StationKey::Result key = records::StationKey::loadOrCreate(stationKeyPath());
    if (key.key.isNull())
        return fail(out, key.problem);
    out << QString::fromUtf8(publicKeyFileText(key.key.publicKey()));
    out.flush();
    return 0;
}

// Gives one comment line with the station name and fingerprint, then the PEM text. The line is
// encoded as UTF-8 because a station name may hold letters outside ASCII.
QByteArray publicKeyFileText(const records::PublicKey& key)
{
    // OpenSSL reads the key past the comment line.
    return QStringLiteral("# TOLM Logger station %1, key SHA-256 fingerprint %2\n")
               .arg(stationName(), QString::fromLatin1(key.fingerprint()))
               .toUtf8()
        + key.pem();
}

// Keeps the application, the folders and the translations alive for as long as the command runs. A
// name other than the two compared below runs the public key command, so the caller has to pass
// one of the three command names.
int runCertificateCommandWithoutWindow(int argc, char* argv[], const QStringList& arguments, const QString& language)
{
    using Command = int (*)(const QStringList&, QTextStream&);
    // value(1) gives an empty string when there is no such argument. The public key command is
    // then chosen, and its count of arguments leads to the usage text.
    const QString name = arguments.value(1);
    const Command command = name == QLatin1String("--certificate")        ? runCertificateCommand
        : name == QLatin1String("--check-certificate")                    ? runCheckCertificateCommand
                                                                          : runPublicKeyCommand;

    // The PDF writer needs fonts, so a GUI application, but no window and
    // no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor picks the platform plugin, so the variable above has to be set before this
    // line.
    QGuiApplication application(argc, argv);
    platform::SystemFolders folders;
    platform::services().folders = &folders;
    // A certificate is written in the user's language; one is checked in
    // its own, which the check sets itself.
    std::optional<ProgramTranslations> translations;
    // The translations are declared outside this block so that they last until the command has
    // ended.
    if (command == runCertificateCommand) {
        translations.emplace(chooseLanguage(language, LanguageVariables::fromEnvironment()), folders.executablePath());
        // Goes to the error stream, so that standard output carries the command's own report and
        // nothing else.
        for (const QString& problem : translations->problems())
            std::fprintf(stderr, "%s\n", qPrintable(problem));
    }
    QTextStream out(stdout);
    const int code = command(arguments, out);
    // The folders object ends with this function, so the shared pointer is cleared before it would
    // point at a dead object.
    platform::services().folders = nullptr;
    return code;
}

} // namespace app
