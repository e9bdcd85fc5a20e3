#pragma once

#include <mutex>
#include <utility>
#include <vector>

namespace records::central {

// Values one thread hands another, in the order they were put. The values
// cross under a mutex of the standard library; the Qt event that tells the
// other thread to take them carries nothing. Qt's own queue orders what it
// carries with futexes that ThreadSanitizer cannot see, so a hand-over
// through it cannot be checked; this one can.
template <typename T>
class HandOver {
public:
    HandOver() = default;
    // What the other thread put last and no one took is destroyed here,
    // after that thread has ended; the lock is what tells
    // ThreadSanitizer so.
    ~HandOver()
    {
        const std::lock_guard lock(m_mutex);
        m_values.clear();
    }
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

    void put(T value)
    {
        const std::lock_guard lock(m_mutex);
        m_values.push_back(std::move(value));
    }

    std::vector<T> takeAll()
    {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_values, {});
    }

private:
    std::mutex m_mutex;
    std::vector<T> m_values;
};

} // namespace records::central
