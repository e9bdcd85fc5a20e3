#pragma once

#include <QUrl>

namespace platform {

// Hands web addresses and files to the programs the system shows them with:
// the web browser, the help viewer.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // False when nothing on the system could take the address.
    virtual bool openUrl(const QUrl& url) = 0;
};

} // namespace platform
