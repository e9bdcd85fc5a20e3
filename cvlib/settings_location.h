#pragma once

#include <QString>

namespace cvlib {

class IniProfile;

// The folder and file every persistent component of the library uses: below
// the per-user roaming application-data folder, a company folder, then a
// folder and a file named after the running executable.

// The roaming application-data folder, or an empty text when the system has
// none. Not created here.
QString GetRoamingUserAppDataPath();

// <roaming>/<iniFolder>/<exe base name>/<exe base name>.<extension>. Creates
// the two folders when they are missing; a folder that cannot be created is
// ignored and the path is returned all the same.
QString GetIniFilePath(const QString& iniFolder, const QString& extension);

// The running executable's full path, and its file name with its extension
// (if it has one).
QString runningExecutablePath();
QString executableFileName();

// Names the program in a new settings file: writes "Info" / "Application"
// unless the file already has an "Info" section.
bool writeApplicationInfo(IniProfile& ini);

// "Window_" + owner, followed by the suffix.
QString windowSection(const QString& owner, const QString& suffix = QString());

inline constexpr char defaultIniFolder[] = "Corvane";

} // namespace cvlib
