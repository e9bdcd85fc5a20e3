/*
 * Serves the time from the running computer, with ticks counted from the first tickCount call, so
 * only differences between them mean anything.
 */
#include "clock.h"

#include <QElapsedTimer>
#include <QThread>

namespace platform {

quint32 SystemClock::tickCount() const
{
    static QElapsedTimer sinceStart = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    // The cast drops the high bits, giving the wrap after about 49.7 days.
    return static_cast<quint32>(sinceStart.elapsed());
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

void SystemClock::sleepMs(quint32 ms)
{
    QThread::msleep(ms);
}

} // namespace platform
