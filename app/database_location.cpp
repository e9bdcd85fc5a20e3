/*
 * Builds the paths of the station's files by appending fixed names to the one folder
 * GetLogFilePath returns, so a change there moves them all. The folder is asked of
 * platform::services() on each call and must be registered there first.
 */
#include "database_location.h"

#include "cvlib/ini_profile.h"
#include "platform/folders.h"
#include "platform/services.h"

namespace app {

QString GetRoamingUserAppDataPath()
{
    const platform::Folders* folders = platform::services().folders;
    return folders ? folders->roamingAppDataPath() : QString();
}

QString GetLogFilePath()
{
    // Without a roaming folder this yields "/TOLM/TOLM_Logger/", a path from the root and not an
    // empty text, so ChainMemoryPath and SpoolPath test the roaming folder itself.
    return GetRoamingUserAppDataPath() + QStringLiteral("/TOLM/TOLM_Logger/");
}

QString DefaultDatabasePath()
{
    return GetLogFilePath() + QLatin1String(kDatabaseFileName);
}

bool isDatabasePathConfigured(const QString& string1)
{
    // The comparison is case-sensitive: "path" would count as a chosen file.
    return !string1.isEmpty() && string1 != QLatin1String(kUnsetDatabasePath);
}

QString SettingsFilePath()
{
    return GetLogFilePath() + QStringLiteral("TOLM_Logger.ini");
}

QString ConfiguredDatabasePath()
{
    const QString string1 = cvlib::IniProfile(SettingsFilePath())
                                .readString(QStringLiteral("Window_MainForm_CvIniFile_Strings"),
                                            QStringLiteral("String1"), QString());
    return isDatabasePathConfigured(string1) ? string1 : DefaultDatabasePath();
}

QString ChainMemoryPath()
{
    // Without a data folder there is no place of the station's own.
    return GetRoamingUserAppDataPath().isEmpty() ? QString() : GetLogFilePath() + QStringLiteral("TOLM_Logger.chains");
}

QString CertificateNumbersPath()
{
    return GetLogFilePath() + QStringLiteral("TOLM_Logger.certificates");
}

QString SpoolPath()
{
    return GetRoamingUserAppDataPath().isEmpty() ? QString() : GetLogFilePath() + QStringLiteral("TOLM_Logger.spool");
}

} // namespace app
