#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace app {

// The product's pictures, drawn from the SVG files in artwork/ (compiled in
// as resources) at the screens' device pixel ratio, so they stay sharp on
// high-density screens: the logo (red block with the name), the splash
// picture and the program's icon.
QPixmap programLogo(const QSize& size);
QPixmap splashPicture();
QIcon programIcon();

} // namespace app
