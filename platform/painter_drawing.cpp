#include "painter_drawing.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace platform::painter_drawing {

namespace {

QImage toQImage(const MonochromeImage& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.black[size_t(y) * size_t(picture.width) + size_t(x)])
                image.setPixel(x, y, 1);
        }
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

} // namespace platform::painter_drawing
