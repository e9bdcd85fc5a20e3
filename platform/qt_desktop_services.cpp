/*
 * Passes a URL to QDesktopServices and returns its success flag.
 */
#include "qt_desktop_services.h"

#include <QDesktopServices>

namespace platform {

bool QtDesktopServices::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace platform
