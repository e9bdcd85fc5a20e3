#include "bench_measures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

double bestOf(int runs, const std::function<void()>& work)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, secondsOf(work));
    return best;
}

namespace {

constexpr const char* kPeakFdVariable = "TOLM_BENCH_PEAK_FD";

// The resident peak of this process since its exec (VmHWM), written at exit
// to the descriptor the measuring parent named. The child's own rusage will
// not do: a forked child's resident pages count towards it until the exec,
// so it would report the parent's size.
void writeOwnPeakAtExit()
{
    const char* fd = std::getenv(kPeakFdVariable);
    if (fd == nullptr || *fd == '\0')
        return;
    static const int peakFd = std::atoi(fd);
    std::atexit([] {
        const QByteArray text = QByteArray::number(qint64(ownStatusKiB("VmHWM:")) * 1024) + '\n';
        if (::write(peakFd, text.constData(), size_t(text.size())) != text.size())
            std::perror("peak");
    });
}

const bool peakWrittenAtExit = (writeOwnPeakAtExit(), true);

} // namespace

long childPeakBytes(const QStringList& args)
{
    std::fflush(nullptr);
    int peakPipe[2];
    if (::pipe(peakPipe) != 0)
        return -1;
    const QByteArray fdText = QByteArray::number(peakPipe[1]);
    QList<QByteArray> bytes;
    bytes.append(QByteArray("/proc/self/exe"));
    for (const QString& arg : args)
        bytes.append(QFile::encodeName(arg));
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    // The environment is made before the fork, as the child of a threaded
    // process may not allocate.
    QByteArray peakVariable = QByteArray(kPeakFdVariable) + '=' + fdText;
    std::vector<char*> environment{peakVariable.data()};
    for (char** variable = environ; *variable; ++variable) {
        if (!QByteArrayView(*variable).startsWith(QByteArray(kPeakFdVariable) + '='))
            environment.push_back(*variable);
    }
    environment.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(peakPipe[0]);
        ::execve("/proc/self/exe", argv.data(), environment.data());
        ::_exit(127);
    }
    ::close(peakPipe[1]);
    QByteArray reply;
    char buffer[64];
    for (ssize_t got; (got = ::read(peakPipe[0], buffer, sizeof buffer)) > 0;)
        reply.append(buffer, got);
    ::close(peakPipe[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    bool ok = false;
    const long peak = reply.trimmed().toLong(&ok);
    return ok ? peak : -1;
}

long ownStatusKiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

double ownCpuSeconds()
{
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return -1;
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double processCpuSeconds(long pid, bool withEndedChildren)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // pid (name) state ppid ...: the name may hold blanks, so the fields are
    // counted from its closing parenthesis; utime is the 12th after it,
    // then stime, cutime and cstime.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 15)
        return 0;
    long ticks = fields[11].toLong() + fields[12].toLong();
    if (withEndedChildren)
        ticks += fields[13].toLong() + fields[14].toLong();
    return double(ticks) / double(::sysconf(_SC_CLK_TCK));
}

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const double load = file.readAll().split(' ').value(0).toDouble(&ok);
    return ok ? load : -1;
}

bool machineCpuTicks(qint64& busy, qint64& total)
{
    QFile file(QStringLiteral("/proc/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // cpu user nice system idle iowait irq softirq steal ...
    const QList<QByteArray> fields = file.readLine().simplified().split(' ');
    if (fields.size() < 9 || fields[0] != "cpu")
        return false;
    total = 0;
    for (qsizetype i = 1; i < 9; ++i)
        total += fields[i].toLongLong();
    busy = total - fields[4].toLongLong() - fields[5].toLongLong();
    return total > 0;
}

int processorCount()
{
    return int(::sysconf(_SC_NPROCESSORS_ONLN));
}

} // namespace bench
