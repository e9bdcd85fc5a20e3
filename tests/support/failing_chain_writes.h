#pragma once

#include "records/database_file_calls.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cerrno>

#include <unistd.h>

// Writes to record chain files fail, as on a full disk or in a folder closed
// to the chain, while the database itself takes its records.

inline bool isChainFile(int fd)
{
    char target[4096];
    const ssize_t n =
        ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), target, sizeof target);
    return n > 0 && QByteArrayView(target, n).endsWith(".chain");
}

inline void failChainWrites()
{
    records::databaseFileCalls().write = [](int fd, const void* data, size_t count) -> ssize_t {
        if (isChainFile(fd)) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, count);
    };
}
