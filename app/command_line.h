#pragma once

#include "bridge_choice.h"

#include <QString>
#include <QStringList>

namespace app {

// What the command line asks of the program. It is read before any window
// or display is needed, so that "--help", "--version" and a mistyped option
// answer on a terminal without one.
struct CommandLine {
    enum class Action {
        OpenWindows,       // the station program itself
        ShowHelp,          // "--help": the usage, exit 0
        ShowVersion,       // "--version": the version, exit 0
        Verify,            // "--verify [--central] [DATABASE]"
        CheckInstallation, // "--check-installation"
        CentralSetup,      // "--central-setup [its own options]": `positional` holds them
        MakeCertificate,   // "--certificate RECORDS [--database FILE] --output FILE.pdf"
        CheckCertificate,  // "--check-certificate FILE [--database FILE] [--key KEY.pem]"
        ShowPublicKey,     // "--public-key"
        Refuse,            // a mistake: `error`, then the usage, exit 2
    };
    Action action = Action::OpenWindows;
    BridgeOptions bridge;
    // What follows the options, such as the database "--verify" checks.
    QStringList positional;
    // "--verify --central": also compared with the central database.
    bool central = false;
    // "--language CODE": the windows' language, in place of the one the
    // environment names; empty when not given.
    QString language;
    // Refuse: one line saying what is wrong.
    QString error;
    // The certificate commands as their own argument lists: the program's
    // name, the command and its value, then --database, --output and --key
    // where given.
    QStringList certificateArguments;
};

// `arguments` as the program was started, its own name first. Qt's window
// options (such as "-platform NAME") are left to Qt.
CommandLine ParseCommandLine(const QStringList& arguments);

// The usage with every option, as "--help" prints it.
QString CommandLineUsage();
// "TOLM Logger" and the version, as "--version" prints it.
QString CommandLineVersion();

// The exit status of a command line the program refuses.
inline constexpr int kCommandLineRefused = 2;

} // namespace app
