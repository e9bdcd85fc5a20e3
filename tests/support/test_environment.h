#pragma once

// What a test needs from the machine it runs on: a tool, a server, a user
// without root's rights. On a developer's machine a test whose needs are not
// met is skipped, and says so where it cannot be missed; under CI (the
// environment variable CI set) it fails, so that a green run means every test
// ran.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTest>

#include <cstdio>
#include <functional>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_environment {

inline bool runningUnderCi()
{
    const QByteArray ci = qgetenv("CI").trimmed().toLower();
    return !ci.isEmpty() && ci != "0" && ci != "false" && ci != "no";
}

inline QByteArray unmetNeedText(const QString& reason)
{
    return (QStringLiteral("NOT RUN: ") + reason).toLocal8Bit();
}

// Runs `body` in a forked process and returns its exit code, or 128 plus the
// signal that ended it.
inline int runInChild(const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// In a child process: gives up root for the user "nobody", whom file
// permissions bind. True when the process now runs without root's rights.
inline bool dropRootRights()
{
    if (::geteuid() != 0)
        return true;
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return false;
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0
        && ::geteuid() != 0;
}

// Runs the rest of a test in a child process without root's rights, so that
// file permissions bind it as they bind an operator; the child's failures are
// reported as usual. Returns 0 when the child's checks passed.
inline int runWithoutRootRights(const std::function<void()>& body)
{
    return runInChild([&] {
        if (!dropRootRights()) {
            std::fprintf(stderr, "cannot give up root's rights for the user nobody\n");
            return 10;
        }
        body();
        return QTest::currentTestFailed() ? 1 : 0;
    });
}

// When running as root: hands a folder and everything in it to the user
// "nobody", for a child that gives up root's rights to work in.
inline bool giveToUnprivilegedUser(const QString& path)
{
    if (::geteuid() != 0)
        return true;
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return false;
    const auto give = [nobody](const QString& entry) {
        return ::lchown(QFile::encodeName(entry).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
    };
    bool given = give(path);
    QDirIterator entries(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        given = give(entries.next()) && given;
    return given;
}

} // namespace test_environment

// Inside a test function: when `reason` is not empty, the test cannot run
// here. Skipped, loudly, outside CI; failed under CI.
#define TOLM_REQUIRE_ENVIRONMENT(reason)                                                                      \
    do {                                                                                                      \
        const QString tolmUnmetNeed = (reason);                                                               \
        if (!tolmUnmetNeed.isEmpty()) {                                                                       \
            if (test_environment::runningUnderCi())                                                           \
                QFAIL(qPrintable(tolmUnmetNeed + QStringLiteral(" (CI runs every test: install or start it)"))); \
            std::fprintf(stderr, "\n*** %s ***\n\n", test_environment::unmetNeedText(tolmUnmetNeed).constData()); \
            QSKIP(qPrintable(tolmUnmetNeed));                                                                 \
        }                                                                                                     \
    } while (false)
