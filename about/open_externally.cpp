/*
 * Tries to open a URL through the desktop service and reports a failure in an error box.
 */
#include "open_externally.h"

#include "platform/desktop_services.h"
#include "platform/message_boxes.h"
#include "platform/services.h"

namespace about {

bool openExternally(const QUrl& url, const QString& failureText)
{
    platform::Services& services = platform::services();
    // The order of the tests keeps an invalid URL or a null desktop service from reaching openUrl.
    if (url.isValid() && services.desktop && services.desktop->openUrl(url))
        return true;
    services.messageBoxes->error(failureText);
    return false;
}

} // namespace about
