/*
 * Turns the program's arguments into a CommandLine that names one action and its options, and
 * supplies the help and version texts. ParseCommandLine first hands the central setup its
 * arguments unread, then drops Qt's own window options, parses the rest and checks which options
 * may go together. It prints nothing and does not end the program: a mistake comes back as the
 * Refuse action with its message. Certificate commands are rebuilt as a plain argument list for
 * the code that runs them. The parser and the help text share describeOptions, so what is accepted
 * and what is explained stay the same.
 */
#include "command_line.h"

#include "program_language.h"

#include "cvlib/version_record.h"

#include <QCommandLineParser>

namespace app {

namespace {

// Names without their dashes, as QCommandLineParser wants them; where an argument is compared or
// rebuilt, "--" is put in front.
const QString HelpOption = QStringLiteral("help");
const QString VersionOption = QStringLiteral("version");
const QString DemoOption = QStringLiteral("demo");
const QString SerialDeviceOption = QStringLiteral("serial-device");
const QString VerifyOption = QStringLiteral("verify");
const QString CheckInstallationOption = QStringLiteral("check-installation");
const QString CentralOption = QStringLiteral("central");
const QString CentralSetupOption = QStringLiteral("central-setup");
const QString CertificateOption = QStringLiteral("certificate");
const QString CheckCertificateOption = QStringLiteral("check-certificate");
const QString PublicKeyOption = QStringLiteral("public-key");
const QString DatabaseOption = QStringLiteral("database");
const QString OutputOption = QStringLiteral("output");
const QString PerOwnerOption = QStringLiteral("per-owner");
const QString KeyOption = QStringLiteral("key");
const QString LanguageOption = QStringLiteral("language");

// Qt's own window options, taken by Qt when the windows start: those
// followed by a value, and those that stand alone.
const QStringList QtValueOptions = {
    QStringLiteral("-platform"), QStringLiteral("-platformpluginpath"), QStringLiteral("-platformtheme"),
    QStringLiteral("-plugin"),   QStringLiteral("-qwindowgeometry"),    QStringLiteral("-qwindowicon"),
    QStringLiteral("-qwindowtitle"), QStringLiteral("-display"),        QStringLiteral("-geometry"),
    QStringLiteral("-style"),    QStringLiteral("-stylesheet"),         QStringLiteral("-session"),
};
// Kept apart from the options with a value: were one of these in the list above, the argument
// after it would be dropped too.
const QStringList QtFlagOptions = {QStringLiteral("-reverse"), QStringLiteral("-nograb"), QStringLiteral("-dograb"),
                                   QStringLiteral("-sync")};

void describeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Runs a media destruction machine at the operator station and keeps the record of every run."));
    parser.addOption({{QStringLiteral("h"), HelpOption}, QStringLiteral("Shows these options and ends.")});
    parser.addOption({{QStringLiteral("v"), VersionOption}, QStringLiteral("Shows the program's version and ends.")});
    parser.addOption({DemoOption, QStringLiteral("Runs with an emulated degausser in place of a real machine.")});
    parser.addOption({LanguageOption,
                      QStringLiteral("Shows the windows in the language CODE (%1) rather than the one the "
                                     "environment names (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); records and the "
                                     "commands' output stay in English.")
                          .arg(programLanguages().join(QStringLiteral(", "))),
                      QStringLiteral("CODE")});
    parser.addOption({SerialDeviceOption,
                      QStringLiteral("Also looks for the machine on the serial device at PATH (such as a "
                                     "/dev/serial/by-id/ name, or the emulator's pseudo-terminal)."),
                      QStringLiteral("PATH")});
    parser.addOption({VerifyOption,
                      QStringLiteral("Checks the database in use, or DATABASE, against its record chain, "
                                     "without a window, and ends.")});
    parser.addOption({CentralOption,
                      QStringLiteral("With --verify: also compares the database with the central database's "
                                     "copies of its records.")});
    parser.addOption({CentralSetupOption,
                      QStringLiteral("For the central database's administrator: makes or brings up to date its "
                                     "tables and lets station logins store records (--allow LOGIN STATION); must "
                                     "come first, followed by its own options (see the guide), and ends.")});
    parser.addOption({CheckInstallationOption,
                      QStringLiteral("Checks that the program's installed files are found, without a window, "
                                     "and ends.")});
    parser.addOption({CertificateOption,
                      QStringLiteral("Makes one signed certificate of sanitization (PDF) of the RECORDS, such as 7, "
                                     "3-9 or 1,4,12, into --output FILE.pdf, without a window, and ends."),
                      QStringLiteral("RECORDS")});
    parser.addOption({CheckCertificateOption,
                      QStringLiteral("Checks the certificate FILE (a PDF, or a statement read from its QR code): "
                                     "its signature and, with the database at hand, its records; then ends."),
                      QStringLiteral("FILE")});
    parser.addOption({PublicKeyOption,
                      QStringLiteral("Prints the station's public key, which customers keep to check "
                                     "certificates, and ends.")});
    parser.addOption({DatabaseOption,
                      QStringLiteral("The database --certificate and --check-certificate read, in place of the one "
                                     "in use."),
                      QStringLiteral("FILE")});
    parser.addOption({OutputOption, QStringLiteral("The PDF file --certificate writes, or with --per-owner its folder."),
                      QStringLiteral("FILE")});
    parser.addOption({PerOwnerOption,
                      QStringLiteral("With --certificate: one certificate for each media owner of the RECORDS, "
                                     "written into the folder --output names.")});
    parser.addOption({KeyOption,
                      QStringLiteral("The signing station's public key --check-certificate checks with."),
                      QStringLiteral("KEY.pem")});
    // This only describes the argument in the help. The parser takes any number of positional
    // arguments, so ParseCommandLine counts them itself.
    parser.addPositionalArgument(QStringLiteral("DATABASE"), QStringLiteral("The database --verify checks."),
                                 QStringLiteral("[DATABASE]"));
}

// The parser refuses options it does not know, so Qt's must go first. "TOLM_Logger -style fusion
// --demo" becomes "TOLM_Logger --demo". Only the exact spelling with one dash is taken out; the
// program's name at index 0 is never tested.
QStringList withoutQtOptions(const QStringList& arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The value is skipped together with its option. An option that comes last, with no value
        // after it, is kept, and the parser then refuses it as unknown.
        if (i > 0 && QtValueOptions.contains(argument) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        if (i > 0 && QtFlagOptions.contains(argument))
            continue;
        kept.append(argument);
    }
    return kept;
}

// Starts from a fresh CommandLine, so nothing already read from the arguments leaks into a refused
// one.
CommandLine refused(const QString& error)
{
    CommandLine commandLine;
    commandLine.action = CommandLine::Action::Refuse;
    commandLine.error = error;
    return commandLine;
}

} // namespace

// Expects the program's name as the first argument. The checks run in order and the first that
// fails decides the message. The action is settled before the checks on which options go with it,
// since those depend on it.
CommandLine ParseCommandLine(const QStringList& arguments)
{
    // The administrator's setup reads its own options, one of which takes
    // two values (--allow LOGIN STATION).
    if (arguments.size() > 1 && arguments.at(1) == QLatin1String("--") + CentralSetupOption) {
        CommandLine commandLine;
        commandLine.action = CommandLine::Action::CentralSetup;
        // Everything after --central-setup is passed on as it stands, even --help or Qt's window
        // options, for the setup to read.
        commandLine.positional = arguments.mid(2);
        return commandLine;
    }
    QCommandLineParser parser;
    describeOptions(parser);
    // parse() reports an error to the caller, where process() would print it and end the program.
    if (!parser.parse(withoutQtOptions(arguments)))
        return refused(parser.errorText());

    CommandLine commandLine;
    commandLine.positional = parser.positionalArguments();
    commandLine.bridge.demo = parser.isSet(DemoOption);
    commandLine.bridge.serialDevice = parser.value(SerialDeviceOption);
    // The parser itself reports a missing value but accepts an empty one, as in
    // "--serial-device=", so that case is caught here.
    if (parser.isSet(SerialDeviceOption) && commandLine.bridge.serialDevice.isEmpty())
        return refused(QStringLiteral("Option 'serial-device' needs a path."));
    commandLine.language = parser.value(LanguageOption);
    // The code must match one of the program's languages exactly, case included. Without the
    // option, `language` stays empty, meaning none was chosen.
    if (parser.isSet(LanguageOption) && !programLanguages().contains(commandLine.language))
        return refused(QStringLiteral("Option 'language' takes one of: %1.")
                           .arg(programLanguages().join(QStringLiteral(", "))));

    // When several actions are given, the first in this chain wins: "--verify --help" shows the
    // help. With none of them the action keeps its default.
    if (parser.isSet(HelpOption))
        commandLine.action = CommandLine::Action::ShowHelp;
    else if (parser.isSet(VersionOption))
        commandLine.action = CommandLine::Action::ShowVersion;
    else if (parser.isSet(VerifyOption))
        commandLine.action = CommandLine::Action::Verify;
    else if (parser.isSet(CheckInstallationOption))
        commandLine.action = CommandLine::Action::CheckInstallation;
    else if (parser.isSet(CertificateOption))
        commandLine.action = CommandLine::Action::MakeCertificate;
    else if (parser.isSet(CheckCertificateOption))
        commandLine.action = CommandLine::Action::CheckCertificate;
    else if (parser.isSet(PublicKeyOption))
        commandLine.action = CommandLine::Action::ShowPublicKey;

    // Reaching this line means the option was not the first argument, for that case returned
    // above. Help is let through, so a user who asks for it along with a misplaced option still
    // gets it.
    if (parser.isSet(CentralSetupOption) && commandLine.action != CommandLine::Action::ShowHelp)
        return refused(QStringLiteral("Option 'central-setup' must come first."));
    commandLine.central = parser.isSet(CentralOption);
    if (commandLine.central && commandLine.action != CommandLine::Action::Verify
        && commandLine.action != CommandLine::Action::ShowHelp)
        return refused(QStringLiteral("Option 'central' goes with --verify."));

    // The options that only the certificate commands take.
    const bool certificateCommand = commandLine.action == CommandLine::Action::MakeCertificate
        || commandLine.action == CommandLine::Action::CheckCertificate;
    // Help and version put up with options that would otherwise be out of place, here and in the
    // count of positional arguments below.
    const bool helpOrVersion = commandLine.action == CommandLine::Action::ShowHelp
        || commandLine.action == CommandLine::Action::ShowVersion;
    // --public-key is not counted as a certificate command here, so "--public-key --database FILE"
    // is refused. Which of these options suits --certificate and which --check-certificate is not
    // decided at this point.
    for (const QString& option : {DatabaseOption, OutputOption, KeyOption, PerOwnerOption}) {
        if (parser.isSet(option) && !certificateCommand && !helpOrVersion)
            return refused(QStringLiteral("Option '%1' is only for --certificate and --check-certificate.").arg(option));
    }
    if (certificateCommand || commandLine.action == CommandLine::Action::ShowPublicKey) {
        const QString command = commandLine.action == CommandLine::Action::MakeCertificate ? CertificateOption
            : commandLine.action == CommandLine::Action::CheckCertificate                  ? CheckCertificateOption
                                                                                           : PublicKeyOption;
        // Rebuilds the arguments in one fixed form, command first. "TOLM_Logger --output=a.pdf
        // --certificate 3-9" becomes "TOLM_Logger", "--certificate", "3-9", "--output", "a.pdf".
        // Options such as --language are left out, since they travel in their own fields.
        commandLine.certificateArguments = {arguments.value(0), QStringLiteral("--") + command};
        // --public-key takes no value, so only the other two commands are followed by one.
        if (certificateCommand)
            commandLine.certificateArguments.append(parser.value(command));
        // Each option is passed on once, with its value as a separate argument. If it was given
        // several times, value() returns the last.
        for (const QString& option : {DatabaseOption, OutputOption, KeyOption}) {
            if (parser.isSet(option))
                commandLine.certificateArguments += {QStringLiteral("--") + option, parser.value(option)};
        }
        // A flag without a value, so it cannot go through the loop above.
        if (parser.isSet(PerOwnerOption))
            commandLine.certificateArguments += QStringLiteral("--") + PerOwnerOption;
    }

    // Only --verify takes a positional argument, and just one. The limit is also the index of the
    // first argument too many: "--verify a.db b.db" complains of b.db, and a.db without --verify
    // complains of a.db.
    const qsizetype positionalAllowed = commandLine.action == CommandLine::Action::Verify ? 1 : 0;
    if (commandLine.positional.size() > positionalAllowed
        && commandLine.action != CommandLine::Action::ShowHelp
        && commandLine.action != CommandLine::Action::ShowVersion)
        return refused(QStringLiteral("Unexpected argument '%1'.").arg(commandLine.positional.at(positionalAllowed)));
    return commandLine;
}

QString CommandLineUsage()
{
    QCommandLineParser parser;
    describeOptions(parser);
    QString usage = parser.helpText();
    // Qt writes this placeholder when no application object exists to give the program's name.
    // When one does, there is nothing to replace.
    usage.replace(QStringLiteral("<executable_name>"), QStringLiteral("TOLM_Logger"));
    return usage;
}

// Ends with a newline, so it can be written to the output as it is.
QString CommandLineVersion()
{
    const cvlib::VersionRecord record = cvlib::programVersionRecord();
    return record.strings.value(QStringLiteral("ProductName")) + QLatin1Char(' ')
        + record.strings.value(QStringLiteral("ProductVersion")) + QLatin1Char('\n');
}

} // namespace app
