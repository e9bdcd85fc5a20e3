#include "folders.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace platform {

QString SystemFolders::roamingAppDataPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString SystemFolders::executablePath() const
{
    return QCoreApplication::applicationFilePath();
}

} // namespace platform
