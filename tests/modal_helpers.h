#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `action` once `window` is on screen, from inside the event loop of
// the modal call that shows it. The action must close the window.
inline void whenShown(QWidget* window, std::function<void()> action)
{
    auto* timer = new QTimer;
    timer->setInterval(1);
    QPointer<QWidget> watched(window);
    QObject::connect(timer, &QTimer::timeout, [timer, watched, action] {
        if (watched && !watched->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        if (watched)
            action();
    });
    timer->start();
}
