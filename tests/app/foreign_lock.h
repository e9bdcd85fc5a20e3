#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Holds the exclusive lock every append of the program takes, as a second
// copy of the program writing the file would.
class ForeignLock {
public:
    explicit ForeignLock(const QString& path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR))
    {
        m_locked = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~ForeignLock() { release(); }
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;

    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    bool locked() const { return m_locked; }

private:
    int m_fd;
    bool m_locked = false;
};
