#include "database_location.h"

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
    return GetRoamingUserAppDataPath() + QStringLiteral("/TOLM/TOLM_Logger/");
}

QString DefaultDatabasePath()
{
    return GetLogFilePath() + QLatin1String(kDatabaseFileName);
}

bool isDatabasePathConfigured(const QString& string1)
{
    return !string1.isEmpty() && string1 != QLatin1String(kUnsetDatabasePath);
}

} // namespace app
