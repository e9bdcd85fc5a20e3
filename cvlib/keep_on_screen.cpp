/*
 * Checks the window's outer frame against the available area of the screen it overlaps most, and
 * resizes or moves it only if part of the frame lies outside.
 */
#include "keep_on_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace cvlib {

namespace {

// The screen showing the largest part of `frame`; the window's own screen
// when none shows any of it.
QScreen* screenFor(const QWidget& window, const QRect& frame)
{
    QScreen* best = nullptr;
    // Starting at zero with a strict comparison means a screen that shows nothing is not picked,
    // and on a tie the earlier screen wins.
    qint64 bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->availableGeometry().intersected(frame);
        const qint64 area = qint64(shared.width()) * shared.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (best)
        return best;
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

} // namespace

void keepOnScreen(QWidget& window)
{
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect frame = window.frameGeometry();
    const QScreen* screen = screenFor(window, frame);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (area.contains(frame))
        return;

    // resize() takes the size without the frame, so the margins are subtracted again.
    const QSize frameMargins = frame.size() - window.size();
    const int width = std::min(frame.width(), area.width());
    const int height = std::min(frame.height(), area.height());
    if (width != frame.width() || height != frame.height())
        window.resize(width - frameMargins.width(), height - frameMargins.height());
    // QRect's right() is the last pixel inside, hence the + 1: an area from 0 to 1919 and a width
    // of 800 allow x from 0 to 1120. The sizes capped above keep each upper bound from falling
    // below its lower one.
    window.move(std::clamp(frame.x(), area.left(), area.right() + 1 - width),
                std::clamp(frame.y(), area.top(), area.bottom() + 1 - height));
}

} // namespace cvlib
