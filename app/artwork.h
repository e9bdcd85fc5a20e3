#pragma once

#include <QPixmap>
#include <QSize>

// The product's pictures, drawn at run time so the program carries no image
// files: the logo (red block with the name) and the splash picture.
QPixmap programLogo(const QSize& size);
QPixmap splashPicture();
