#pragma once

#include "cvlib/version_record.h"

#include <QPoint>
#include <QString>

// What the about box shows, worked out from the version values alone.
namespace about {

// "About " + the product name.
QString aboutCaption(const cvlib::VersionValues& v);

// "Version: 2.1.0 R" for a release, "Build 1215 D" for a debug build; then
// "-S" for a special build, "-P" for a private build and " [Build 1215]" for
// a pre-release.
QString aboutVersionText(const cvlib::VersionValues& v);

// The box a click on the version text shows.
QString buildNumberText(const cvlib::VersionValues& v);

// Where the web link leads: "http://" + the comments, except that the
// program's own site keeps the scheme it was built with (`webAddress`, e.g.
// "https://www.tolm.example") rather than dropping to plain http. Empty when
// the record gives no address.
QString aboutLinkTarget(const cvlib::VersionValues& v, const QString& webAddress);

// The about box's outer top-left corner: 20 pixels right of and 40 below the
// main window's.
QPoint aboutBoxPosition(const QPoint& mainTopLeft);

} // namespace about
