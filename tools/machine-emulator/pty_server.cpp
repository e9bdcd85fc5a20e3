/*
 * Carries bytes between a pseudo-terminal and the emulated machine, in a single thread. open() has
 * to succeed before serve(), which polls the master end, hands incoming bytes to the machine with
 * the milliseconds since serving began, and writes out the replies that have fallen due. A signal
 * handler raises a shared flag that ends both the serving loop and a write that is waiting for
 * room.
 */
#include "pty_server.h"

#include <QElapsedTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// This type can be written from a signal handler, and volatile makes the loops read it afresh. It
// is not reset, so a later serve() in the same process would return at once.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

// Signals are checked between polls, so a poll never sleeps longer than this.
constexpr int LongestPollMs = 100;

QByteArray printable(const QByteArray& bytes)
{
    QByteArray text;
    for (const char byte : bytes) {
        // Plain char may be signed, so the range test and the hex digits need the unsigned value:
        // byte 0xE9 is shown as \xe9, and byte 7 as \x07.
        const auto value = static_cast<unsigned char>(byte);
        if (byte == '\r')
            text += "\\r";
        else if (byte == '\n')
            text += "\\n";
        else if (value < 32 || value > 126)
            text += "\\x" + QByteArray::number(value, 16).rightJustified(2, '0');
        else
            text += byte;
    }
    return text;
}

} // namespace

PtyServer::PtyServer(machine::emulator::EmulatedMachine& machine)
    : m_machine(machine)
{
}

PtyServer::~PtyServer()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool PtyServer::open(QString* error)
{
    // Reads errno straight after the failed step, before another call can change it. Descriptors
    // opened by then stay in the members for the destructor to close.
    auto fail = [&](const char* step) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return fail("posix_openpt");
    if (::grantpt(m_master) != 0)
        return fail("grantpt");
    if (::unlockpt(m_master) != 0)
        return fail("unlockpt");
    const char* name = ::ptsname(m_master);
    if (!name)
        return fail("ptsname");
    m_devicePath = QString::fromLocal8Bit(name);

    // Holding the terminal's own end open keeps it alive while the program
    // under test opens and closes it for each exchange, and sets it raw so
    // no byte is echoed or translated before the port is configured.
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0)
        return fail("open terminal");
    termios settings {};
    if (::tcgetattr(m_slave, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(m_slave, TCSANOW, &settings);
    }
    // With a non-blocking master, a full terminal buffer gives EAGAIN instead of holding up the
    // write, so a stop request is still noticed.
    const int flags = ::fcntl(m_master, F_GETFL);
    ::fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
    return true;
}

// Goes on after a partial write from the first unsent byte. When there is no room it waits in
// short polls; on another error, or a stop request, the rest of the reply is dropped.
void PtyServer::writeToTerminal(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size() && !stopRequested) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd out {m_master, POLLOUT, 0};
            ::poll(&out, 1, LongestPollMs);
        } else {
            return;
        }
    }
}

void PtyServer::serve(bool endWithStdin, bool logCommands)
{
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    QElapsedTimer sinceStart;
    sinceStart.start();
    auto tick = [&] { return static_cast<quint32>(sinceStart.elapsed()); };

    qsizetype commandsLogged = 0;
    char buffer[4096];
    while (!stopRequested) {
        int waitMs = LongestPollMs;
        // Sleeps until the next reply is due, within 0 to 100 ms. Due at 1500, the wait is 30 at
        // time 1470; at 1510 the signed difference is -10, which becomes 0 and returns at once.
        if (const auto next = m_machine.nextArrival())
            waitMs = qBound(0, static_cast<qint32>(*next - tick()), LongestPollMs);

        pollfd fds[2] = {{m_master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        const int ready = ::poll(fds, endWithStdin ? 2 : 1, waitMs);
        // A poll interrupted by a signal is not an error: the loop goes on, and its condition sees
        // the flag.
        if (ready < 0 && errno != EINTR)
            break;

        if (ready > 0 && (fds[0].revents & POLLIN)) {
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n > 0)
                m_machine.receive(QByteArrayView(buffer, n), tick());
        }
        // Input is read and thrown away; what counts is its end. A closed pipe may report POLLHUP
        // without POLLIN, so both lead to the read, which then returns 0.
        if (ready > 0 && endWithStdin && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0)
                break;
        }

        // The count of commands already printed serves as the index of the next one, so each pass
        // logs just the new entries.
        if (logCommands) {
            const QList<QByteArray> commands = m_machine.commands();
            for (; commandsLogged < commands.size(); ++commandsLogged)
                std::fprintf(stderr, "received %s\n", printable(commands.at(commandsLogged)).constData());
            std::fflush(stderr);
        }

        // Asked for on every pass, not just after input, because a delayed reply falls due when
        // the poll times out.
        const QByteArray reply = m_machine.takeArrived(tick(), 1 << 20);
        if (!reply.isEmpty())
            writeToTerminal(reply);
    }
}
