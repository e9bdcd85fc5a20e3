#include "dialog_windows.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

namespace platform {

namespace {

QWidget* visibleTopLevel(bool (*wanted)(const QWidget&))
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && wanted(*window))
            return window;
    }
    return nullptr;
}

} // namespace

QWidget* dialogOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // A window that keeps itself above the others, such as the splash during
    // start-up, never becomes the active window; a box without an owner would
    // open underneath it, out of the operator's reach.
    if (QWidget* onTop = visibleTopLevel(
            [](const QWidget& window) { return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }))
        return onTop;
    // The program is not the active one just now: its boxes still belong
    // over its main window, not in a corner of the screen.
    return visibleTopLevel([](const QWidget& window) { return qobject_cast<const QMainWindow*>(&window) != nullptr; });
}

Qt::WindowFlags dialogWindowFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint;
}

} // namespace platform
