#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// A control of a window (or any object below it) by its object name; the
// test stops when there is none, rather than failing later on a null.
template <typename T>
T* controlOf(const QObject& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("%s has no control %s", qPrintable(window.objectName()), name);
    return found;
}
