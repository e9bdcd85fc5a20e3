/*
 * Works out where settings are kept and how their sections are named. Paths come from the
 * platform's folder service; without one, Qt supplies the executable path and the roaming path is
 * empty.
 */
#include "settings_location.h"

#include "ini_profile.h"
#include "platform/folders.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace cvlib {

QString runningExecutablePath()
{
    if (const platform::Folders* folders = platform::services().folders)
        return folders->executablePath();
    return QCoreApplication::applicationFilePath();
}

namespace {

void createFolderLevel(const QString& path)
{
    // mkdir makes a single level, so the parent must exist and the company folder has to be
    // created before the program folder.
    if (!QFileInfo(path).isDir())
        QDir().mkdir(path);
}

} // namespace

QString GetRoamingUserAppDataPath()
{
    if (const platform::Folders* folders = platform::services().folders)
        return folders->roamingAppDataPath();
    return QString();
}

QString GetIniFilePath(const QString& iniFolder, const QString& extension)
{
    // Only the last extension is cut: "app.v2.exe" gives "app.v2".
    const QString programName = QFileInfo(runningExecutablePath()).completeBaseName();
    const QString companyFolder = GetRoamingUserAppDataPath() + QLatin1Char('/') + iniFolder;
    createFolderLevel(companyFolder);
    const QString programFolder = companyFolder + QLatin1Char('/') + programName;
    createFolderLevel(programFolder);
    return programFolder + QLatin1Char('/') + programName + QLatin1Char('.') + extension;
}

QString executableFileName()
{
    return QFileInfo(runningExecutablePath()).fileName();
}

// Changes the profile in memory only; the caller has to flush it. An "Info" section without keys
// counts as absent, and a false return means the file could not be read.
bool writeApplicationInfo(IniProfile& ini)
{
    const QString info = QStringLiteral("Info");
    if (ini.sectionExists(info))
        return true;
    return ini.writeString(info, QStringLiteral("Application"), executableFileName());
}

QString windowSection(const QString& owner, const QString& suffix)
{
    return QStringLiteral("Window_") + owner + suffix;
}

} // namespace cvlib
