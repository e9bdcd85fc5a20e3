/*
 * Answers from Qt's standard paths, the running application and a folder fixed at build time,
 * without creating or checking any of them.
 */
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
    // Qt needs the application object to exist before this is asked.
    return QCoreApplication::applicationFilePath();
}

QString SystemFolders::systemSettingsPath() const
{
    // The build must define this macro as a quoted string literal.
    return QStringLiteral(TOLM_SYSTEM_SETTINGS_DIR);
}

QString SystemFolders::documentsPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace platform
