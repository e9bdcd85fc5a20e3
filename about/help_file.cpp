#include "help_file.h"

#include "about_messages.h"
#include "open_externally.h"

#include "platform/folders.h"
#include "platform/message_boxes.h"
#include "platform/services.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace about {

HelpFileChoice chooseHelpFile(const QString& executablePath)
{
    const QDir folder = QFileInfo(executablePath).absoluteDir();
    const QString compiled = folder.filePath(QLatin1String(compiledHelpFileName));
    if (QFileInfo(compiled).isFile())
        return {compiled, true};
    const QString guide = folder.filePath(QLatin1String(htmlGuideFileName));
    return {guide, QFileInfo(guide).isFile()};
}

void OpenHelpFile()
{
    const platform::Services& services = platform::services();
    const HelpFileChoice help = chooseHelpFile(services.folders->executablePath());
    const QString shownPath = QDir::toNativeSeparators(help.path);
    if (!help.found) {
        services.messageBoxes->error(HelpFileMissingMessage + shownPath);
        return;
    }
    openExternally(QUrl::fromLocalFile(help.path), HelpFileNotOpenedMessage + shownPath);
}

} // namespace about
