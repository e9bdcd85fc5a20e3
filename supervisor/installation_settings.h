#pragma once

#include "xtea_functions.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace supervisor {

// The two settings an installation chooses for itself: the key the supervisor
// password is enciphered with, and the password stored at the first start.
// They come from a small INI file installed with the program:
//
//   [Supervisor]
//   PasswordKey=6A09E667 BB67AE85 3C6EF372 A54FF53A
//   InitialSupervisorPassword=changeme
struct InstallationSettings {
    XteaKey PasswordKey{};
    QString InitialSupervisorPassword;
};

inline constexpr char InstallationFileName[] = "tolm-logger-installation.ini";

// The outcome of reading the file: the settings, or what is wrong with it.
struct InstallationLoad {
    std::optional<InstallationSettings> settings;
    QString path;    // the file read, empty when none was found
    QString problem; // one sentence or two, for the error box
};

// Where the file is looked for, in this order: in the station-wide settings
// folder an administrator edits (/etc/tolm-logger, from the package), beside
// the executable (a build folder), then in the installed data folder
// ../share/tolm-logger/ next to the executable's folder.
QStringList installationFileCandidates(const QString& systemSettingsPath, const QString& executablePath);

// Reads the first candidate that exists.
InstallationLoad LoadInstallationSettings(const QString& systemSettingsPath, const QString& executablePath);
InstallationLoad ReadInstallationFile(const QString& path);

// Four 32-bit words K[0] to K[3] as 1 to 8 hexadecimal digits each (an "0x"
// before a word is allowed), separated by blanks or commas; nothing else.
std::optional<XteaKey> ParsePasswordKey(const QString& text);

} // namespace supervisor
