#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace platform {

// Time as the program sees it: the millisecond tick count (wraps at 2^32),
// the local date and time, and a blocking sleep. Every wait in the machine
// link goes through here so a test can run a 41-second destruction in
// milliseconds.
class Clock {
public:
    virtual ~Clock() = default;
    virtual quint32 tickCount() const = 0;
    virtual QDateTime now() const = 0;
    virtual void sleepMs(quint32 ms) = 0;
};

class SystemClock final : public Clock {
public:
    quint32 tickCount() const override;
    QDateTime now() const override;
    void sleepMs(quint32 ms) override;
};

} // namespace platform
