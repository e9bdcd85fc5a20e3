#pragma once

#include <QString>
#include <QUrl>

namespace about {

// Hands `url` to the system's browser or viewer. When nothing takes it, shows
// `failureText` in an error box and gives false.
bool openExternally(const QUrl& url, const QString& failureText);

} // namespace about
