#pragma once

#include "platform/clock.h"

#include <functional>

// Virtual time: nothing waits, sleeping only moves the clock on.
class FakeClock final : public platform::Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 12, 15), QTime(10, 0, 0)), quint32 startTick = 1000)
        : m_now(std::move(start)), m_tick(startTick) {}

    quint32 tickCount() const override { return m_tick; }
    QDateTime now() const override { return m_now; }
    void sleepMs(quint32 ms) override { advance(ms); }

    void advance(quint32 ms)
    {
        m_tick += ms;
        m_now = m_now.addMSecs(ms);
        ++m_sleeps;
        if (onAdvance)
            onAdvance(ms);
    }
    void setNow(const QDateTime& now) { m_now = now; }
    int sleeps() const { return m_sleeps; }

    // Called after every move of the clock, for tests that need something
    // to happen "meanwhile".
    std::function<void(quint32)> onAdvance;

private:
    QDateTime m_now;
    quint32 m_tick;
    int m_sleeps = 0;
};
