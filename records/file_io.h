#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The few system calls the record files are written with, done once.
namespace records::file_io {

// Records carry names and serial numbers: every file the program creates is
// readable and writable by its owner, readable by the group, and closed to
// everyone else (the umask can narrow it further).
constexpr mode_t kCreateMode = 0640;

QString errorText(int error);

// Owns one open file; closes it when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1);
    // Closes now; a close that fails may have lost written data.
    bool close();

private:
    int m_fd;
};

// open() that is not inherited by child processes, never follows a symbolic
// link in the last part of the name, and creates with kCreateMode; -1 with
// errno set on failure.
int openFile(const QString& path, int flags, mode_t mode = kCreateMode);
int openNative(const QByteArray& name, int flags, mode_t mode = kCreateMode);

// Reads up to `size` bytes from `offset`; fewer only where the file ends.
// The count read, or -1 with errno set.
qint64 readAt(int fd, char* target, qint64 size, qint64 offset);
// One read() from the current position, retried when interrupted.
qsizetype readSome(int fd, char* target, qsizetype maxBytes);
// Writes all of it; false with errno set (ENOSPC for a write of nothing).
bool writeAll(int fd, const char* data, qsizetype size);

// The offset just past the last line feed at or before `end`, found by
// reading backwards a piece at a time however far it lies; 0 when there is
// none, -1 with errno set when the file cannot be read.
qint64 endOfLastLine(int fd, qint64 end);

// Closes the file on a thread of its own. Closing the last handle of a
// large file that was removed or replaced frees its blocks, which takes a
// while on some file systems; nobody needs to wait for it.
void closeInBackground(FileDescriptor file);

// Makes the renames in a folder durable. File systems that cannot sync a
// folder (some network shares) say so with EINVAL; their renames are as
// durable as they can be.
bool syncFolder(const QString& folder);

} // namespace records::file_io
