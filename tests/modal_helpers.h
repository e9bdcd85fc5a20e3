#pragma once

#include <QApplication>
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

// Runs `action` on the modal window named `objectName` once it is on
// screen, from inside the event loop of the modal call that shows it: for a
// window made only when it is needed. The action must close the window.
inline void whenModalShown(const QString& objectName, std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [timer, objectName, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != objectName || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}
