#pragma once

#include "platform/desktop_services.h"

#include <QList>
#include <QUrl>

// Records every address handed over; `opens` false plays a system that has
// nothing to show it with.
class FakeDesktopServices final : public platform::DesktopServices {
public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return opens;
    }

    QList<QUrl> opened;
    bool opens = true;
};
