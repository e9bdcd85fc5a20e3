/*
 * Finds a shipped file by building its candidate paths from the executable's location and
 * returning the first that exists.
 */
#include "program_files.h"

#include "folders.h"
#include "services.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QStringList programFileCandidates(const QString& name, const QString& executablePath)
{
    const QDir folder = QFileInfo(executablePath).absoluteDir();
    // With the executable in /opt/x/bin, these are /opt/x/bin/name and
    // /opt/x/share/tolm-logger/name; cleanPath resolves the ".." step.
    return {
        QDir::cleanPath(folder.filePath(name)),
        QDir::cleanPath(folder.filePath(QStringLiteral("../share/tolm-logger/") + name)),
    };
}

QString findProgramFile(const QString& name, const QString& executablePath)
{
    for (const QString& candidate : programFileCandidates(name, executablePath)) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

QString findProgramFile(const QString& name)
{
    return findProgramFile(name, services().folders->executablePath());
}

} // namespace platform
