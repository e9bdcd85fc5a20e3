/*
 * Finds the help file, compiled help before HTML guide, and passes it to openExternally, or shows
 * an error box when neither is there.
 */
#include "help_file.h"

#include "about_messages.h"
#include "open_externally.h"

#include "platform/folders.h"
#include "platform/message_boxes.h"
#include "platform/program_files.h"
#include "platform/services.h"

#include <QDir>
#include <QUrl>

namespace about {

HelpFileChoice chooseHelpFile(const QString& executablePath)
{
    const QString compiled = platform::findProgramFile(QLatin1String(compiledHelpFileName), executablePath);
    if (!compiled.isEmpty())
        return {compiled, true};
    const QString guide = platform::findProgramFile(QLatin1String(htmlGuideFileName), executablePath);
    if (!guide.isEmpty())
        return {guide, true};
    // This path is only for the error message. constFirst needs at least one candidate in the
    // list.
    return {platform::programFileCandidates(QLatin1String(htmlGuideFileName), executablePath).constFirst(), false};
}

void OpenHelpFile()
{
    const platform::Services& services = platform::services();
    const HelpFileChoice help = chooseHelpFile(services.folders->executablePath());
    // The native form is for the messages; the URL below is built from the path as it was found.
    const QString shownPath = QDir::toNativeSeparators(help.path);
    if (!help.found) {
        services.messageBoxes->error(HelpFileMissingMessage() + shownPath);
        return;
    }
    openExternally(QUrl::fromLocalFile(help.path), HelpFileNotOpenedMessage() + shownPath);
}

} // namespace about
