#include "artwork.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor brandRed(227, 0, 19);

void drawLogo(QPainter& painter, const QRectF& area)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath block;
    block.addRoundedRect(area, area.height() * 0.12, area.height() * 0.12);
    painter.fillPath(block, brandRed);

    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    font.setPixelSize(qMax(8, int(area.height() * 0.55)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("TOLM"));
}

} // namespace

QPixmap programLogo(const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawLogo(painter, QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1));
    return pixmap;
}

QPixmap splashPicture()
{
    QPixmap pixmap(420, 128);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    drawLogo(painter, QRectF(8, 24, 150, 80));

    painter.setPen(QColor(40, 40, 40));
    QFont title(QStringLiteral("Tahoma"));
    title.setBold(true);
    title.setPixelSize(34);
    painter.setFont(title);
    painter.drawText(QRectF(176, 22, 240, 48), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TOLM Logger"));

    QFont subtitle(QStringLiteral("Tahoma"));
    subtitle.setPixelSize(15);
    painter.setFont(subtitle);
    painter.setPen(brandRed);
    painter.drawText(QRectF(178, 70, 240, 36), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Media Destruction Records"));
    return pixmap;
}
