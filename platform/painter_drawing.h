#pragma once

#include "printer.h"

#include <QList>
#include <QRect>
#include <QString>

#include <QImage>

#include <optional>

class QPainter;

// What a printer job and a PDF file draw alike, on the painter of either.
namespace platform::painter_drawing {

// `fixedPitchFallback`: where the named font is missing, a fixed-pitch font
// stands in rather than the system's default face.
void setFont(QPainter& painter, const PrinterFont& font, bool fixedPitchFallback);
// `y` is the top of the character cell.
void textOut(QPainter& painter, int x, int y, const QString& text);
void fillRects(QPainter& painter, const QList<QRect>& rects);
void drawMonochrome(QPainter& painter, const MonochromeImage& image, const QRect& target);
// A Windows bitmap file, as labels and certificates draw their logo: nothing
// for a file that is no bitmap, whatever else it may be. Transparent parts
// are made white, as a kept PDF/A file must have them.
std::optional<QImage> readWindowsBitmap(const QString& path);

} // namespace platform::painter_drawing
