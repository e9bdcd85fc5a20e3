#pragma once

#include "desktop_services.h"

namespace platform {

// The system's own handlers, through the toolkit.
class QtDesktopServices final : public DesktopServices {
public:
    bool openUrl(const QUrl& url) override;
};

} // namespace platform
