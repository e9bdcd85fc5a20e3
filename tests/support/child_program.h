#pragma once

// Runs a helper program (initdb, pg_ctl) to its end with fork and exec.
// ThreadSanitizer follows a fork, but stops the whole test when QProcess
// starts a child its own way, and the tests that start a database server
// are the ones whose worker threads it must watch.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

struct ChildResult {
    bool finished = false;  // exited by itself within the time given
    int exitCode = -1;      // when it exited normally
    QByteArray output;      // standard output, and error unless dropped
    bool ok() const { return finished && exitCode == 0; }
};

enum class ErrorOutput { Merged, Dropped };

inline ChildResult runChildProgram(const QString& program, const QStringList& arguments, int timeoutMs,
                                   ErrorOutput errors = ErrorOutput::Merged)
{
    ChildResult result;
    // Everything the child needs is made before the fork: after it, the
    // child may only call what is safe in a copy of a threaded process.
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        result.output = "pipe: " + QByteArray(::strerror(errno));
        return result;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        result.output = "fork: " + QByteArray(::strerror(errno));
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return result;
    }
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0)
            ::dup2(devNull, STDIN_FILENO);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(errors == ErrorOutput::Merged || devNull < 0 ? pipeEnds[1] : devNull, STDERR_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);

    // Read until the child has exited; a daemon it leaves behind (pg_ctl's
    // server) may hold the pipe open long after.
    QElapsedTimer timer;
    timer.start();
    int status = 0;
    bool exited = false;
    char buffer[4096];
    while (!exited) {
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (::poll(&readable, 1, 50) > 0 && (readable.revents & (POLLIN | POLLHUP))) {
            const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
            if (got > 0)
                result.output.append(buffer, got);
        }
        const pid_t waited = ::waitpid(child, &status, WNOHANG);
        exited = waited == child || (waited < 0 && errno != EINTR);
        if (!exited && timer.hasExpired(timeoutMs)) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ::close(pipeEnds[0]);
            result.output += "\n(stopped after " + QByteArray::number(timeoutMs) + " ms)";
            return result;
        }
    }
    ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, got);
    ::close(pipeEnds[0]);
    result.finished = WIFEXITED(status);
    if (result.finished)
        result.exitCode = WEXITSTATUS(status);
    return result;
}

} // namespace test_support
