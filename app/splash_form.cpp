/*
 * Builds a small frameless window around one picture and puts it on the screen synchronously:
 * showPainted() turns the event loop itself until the window is exposed.
 */
#include "splash_form.h"

#include "artwork.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace app {

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(455, 158);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("SplashPicture"));
    picture->setPixmap(splashPicture());
    picture->setAlignment(Qt::AlignCenter);
    picture->setAccessibleName(QStringLiteral("TOLM Logger"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);

    // Without a screen the window keeps its default position. For 455 by 158, rect().center() is
    // (227, 78), so the top left corner goes that far left of and above the centre.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TSplashForm::showPainted()
{
    show();
    // The window manager maps a new window a moment later; what is drawn
    // before it is exposed never reaches the screen.
    const QDeadlineTimer deadline(2000);
    // windowHandle() is null until the native window exists, so it is tested first. The deadline
    // lets start-up go on if the window is never exposed.
    while (!(windowHandle() && windowHandle()->isExposed()) && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    repaint();
    QGuiApplication::sync();
}

} // namespace app
