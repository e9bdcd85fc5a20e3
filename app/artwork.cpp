#include "artwork.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace app {

namespace {

const QString logoFile = QStringLiteral(":/artwork/logo.svg");
const QString splashFile = QStringLiteral(":/artwork/splash.svg");
const QString iconFile = QStringLiteral(":/artwork/tolm-logger.svg");

// The highest ratio of the screens: a window moved to the sharper screen
// still shows every pixel, and the other screen scales down smoothly.
qreal screensPixelRatio()
{
    return qGuiApp ? qMax(qreal(1), qGuiApp->devicePixelRatio()) : qreal(1);
}

QPixmap renderSvg(const QString& file, const QSize& size, qreal pixelRatio)
{
    QPixmap pixmap(size * pixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

} // namespace

QPixmap programLogo(const QSize& size)
{
    return renderSvg(logoFile, size, screensPixelRatio());
}

QPixmap splashPicture()
{
    return renderSvg(splashFile, QSize(420, 128), screensPixelRatio());
}

QIcon programIcon()
{
    // Drawn at the sizes desktops ask for, so no image plugin is needed.
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(renderSvg(iconFile, QSize(side, side), 1));
    return icon;
}

} // namespace app
