#include "painter_drawing.h"

#include <algorithm>

#include <QColor>
#include <QFont>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace platform::painter_drawing {

namespace {

// Black first, then white: Qt's PDF writer keeps only such a picture as one
// bit a pixel, without loss; any other it turns into a JPEG.
QImage toQImage(const MonochromeImage& picture)
{
    const int scale = std::max(picture.scale, 1);
    QImage image(picture.width * scale, picture.height * scale, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Row by row, eight pixels a byte, the leftmost in the highest bit; a
    // set bit is white. A row is packed once and copied for the others of
    // its square.
    const qsizetype packed = (qsizetype(image.width()) + 7) / 8;
    for (int y = 0; y < picture.height; ++y) {
        uchar* line = image.scanLine(y * scale);
        std::fill(line, line + packed, uchar(0xFF));
        const size_t row = size_t(y) * size_t(picture.width);
        for (int x = 0; x < picture.width; ++x) {
            if (!picture.black[row + size_t(x)])
                continue;
            for (int at = x * scale; at < (x + 1) * scale; ++at)
                line[at / 8] &= uchar(~(0x80 >> (at % 8)));
        }
        for (int copy = 1; copy < scale; ++copy)
            std::copy(line, line + packed, image.scanLine(y * scale + copy));
    }
    return image;
}

} // namespace

void setFont(QPainter& painter, const PrinterFont& font, bool fixedPitchFallback)
{
    QFont face(font.name);
    if (fixedPitchFallback)
        face.setStyleHint(QFont::TypeWriter);
    face.setPointSize(font.pointSize);
    face.setBold(font.bold);
    painter.setFont(face);
    painter.setPen(QColor::fromRgb(font.rgb));
}

void textOut(QPainter& painter, int x, int y, const QString& text)
{
    // Qt draws on the baseline.
    painter.drawText(QPointF(x, y + painter.fontMetrics().ascent()), text);
}

void fillRects(QPainter& painter, const QList<QRect>& rects)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRects(rects.constData(), int(rects.size()));
    painter.restore();
}

void drawMonochrome(QPainter& painter, const MonochromeImage& image, const QRect& target)
{
    painter.drawImage(target, toQImage(image));
}

std::optional<QImage> readWindowsBitmap(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QImageReader reader(path, "bmp");
    reader.setAutoDetectImageFormat(false);
    QImage image;
    if (!reader.read(&image))
        return std::nullopt;
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    return image;
}

} // namespace platform::painter_drawing
