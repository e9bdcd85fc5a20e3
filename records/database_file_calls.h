#pragma once

#include <functional>

#include <sys/types.h>

namespace records {

// The system calls through which the database locks, writes, syncs and
// truncates its file, and its companion files are removed. The program never changes them; tests put a failing
// call in place to reach failures a real disk seldom gives on demand.
struct DatabaseFileCalls {
    std::function<int(int fd, int operation)> lock;
    std::function<ssize_t(int fd, const void* data, size_t count)> write;
    std::function<int(int fd)> sync;
    std::function<int(int fd, off_t length)> truncate;
    std::function<int(const char* path)> remove;

    static DatabaseFileCalls system();
};

// The calls in force; the system's own unless a test has replaced them.
DatabaseFileCalls& databaseFileCalls();

} // namespace records
