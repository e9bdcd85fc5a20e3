// tolm-machine-emulator: one emulated destruction machine on a
// pseudo-terminal, for trying the serial-port bridge driver without a
// machine.

#include "machine/emulator/emulated_machine.h"
#include "pty_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

const char* const Description =
    "Serves one emulated TOLM destruction machine on a pseudo-terminal.\n"
    "\n"
    "The first line of standard output is the terminal's device path; open it\n"
    "as the machine's serial port. The machine answers \"~\\r\" with its\n"
    "identification line, \"M\\r\" with its remote-mode reply, and its start\n"
    "command (\"RE\\r\", \"RC\\r\", \"RD\\r\" for type B, \"#\\r\" for C and D) with\n"
    "the result line after its destroy time.\n"
    "\n"
    "The program ends on SIGTERM or SIGINT, or when standard input reaches its\n"
    "end (unless --ignore-stdin is given).";

// Leaves the target as it was when the option is not given or is not a number, so the machine's
// own default survives. False means a message has been printed and the caller should end the
// program.
bool readNumber(const QCommandLineParser& parser, const QString& name, quint32& target)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    // A sign, a fraction or trailing letters make this fail, as does a value above 4294967295:
    // "12" is taken, while "-1", "1.5" and "12s" are refused.
    const quint32 value = parser.value(name).toUInt(&ok);
    if (ok)
        target = value;
    else
        std::fprintf(stderr, "--%s needs a whole number\n", qPrintable(name));
    return ok;
}

} // namespace

// The machine is built before the options because its fields supply the defaults that the help
// shows. The options are then copied back into it, the terminal is opened and its path printed,
// and serving begins. The exit code is 0 after serving, 1 when the terminal cannot be made and 2
// for a bad number.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tolm-machine-emulator"));

    machine::emulator::EmulatedMachine machine("pty");
    // A pseudo-terminal has no baud rate or framing to check.
    machine.requireLineSettings = false;

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description));
    parser.addHelpOption();
    // Builds an option that takes a value and repeats its default in the help, so "Firmware
    // version" reads "Firmware version (default: ...).". Both texts go into one arg() call, so a
    // percent sign in either is not taken for a placeholder.
    const auto text = [](const char* name, const char* help, const QByteArray& fallback) {
        return QCommandLineOption(QString::fromLatin1(name),
                                  QStringLiteral("%1 (default: %2).").arg(QLatin1String(help), QString::fromLatin1(fallback)),
                                  QStringLiteral("value"), QString::fromLatin1(fallback));
    };
    parser.addOptions({
        text("type", "Machine type: B degauss and crush, C crusher, D degausser", machine.identity.type),
        text("model", "Model name, sent as given (put double quotes in it to quote it)", machine.identity.model),
        text("serial", "Machine serial number; 4294967295 means not set", machine.identity.serial),
        text("firmware", "Firmware version", machine.identity.firmware),
        text("destroy-time", "Seconds a run lasts", QByteArray::number(machine.identity.destroyTimeS)),
        text("cycles", "Cycle count before the first run", QByteArray::number(machine.identity.cycles)),
        text("code", "Result code of a run", machine.result.code),
        text("volts", "Capacitor voltage of a run", machine.result.volts),
        text("gauss", "Magnetic field of a run", machine.result.gauss),
        text("reply-delay", "Milliseconds from a command to its reply", QByteArray::number(machine.timing.replyDelayMs)),
        text("time-scale", "Factor on the destroy time", "1"),
        {QStringLiteral("not-remote"), QStringLiteral("Answer \"M\\r\" with \"Local\\r\\n\" instead of \"Remote\\r\\n\".")},
        {QStringLiteral("silent"), QStringLiteral("Answer nothing at all.")},
        {QStringLiteral("ignore-stdin"), QStringLiteral("Keep serving when standard input reaches its end.")},
        {QStringLiteral("log"), QStringLiteral("Write each command received to standard error.")},
    });
    // Ends the program here for --help or an unknown option, before a terminal exists.
    parser.process(app);

    // An option that was not given returns its default, which came from this same machine, so
    // these assignments change nothing unless the user asked for it. Latin-1 keeps one byte for
    // each character.
    machine.identity.type = parser.value(QStringLiteral("type")).toLatin1();
    machine.identity.model = parser.value(QStringLiteral("model")).toLatin1();
    machine.identity.serial = parser.value(QStringLiteral("serial")).toLatin1();
    machine.identity.firmware = parser.value(QStringLiteral("firmware")).toLatin1();
    machine.result.code = parser.value(QStringLiteral("code")).toLatin1();
    machine.result.volts = parser.value(QStringLiteral("volts")).toLatin1();
    machine.result.gauss = parser.value(QStringLiteral("gauss")).toLatin1();
    machine.remote = !parser.isSet(QStringLiteral("not-remote"));
    machine.faults.silent = parser.isSet(QStringLiteral("silent"));
    // The chain stops at the first bad option, so one message is printed even when several are
    // wrong. Values already stored do not matter, since the program ends before the machine is
    // served.
    if (!readNumber(parser, QStringLiteral("destroy-time"), machine.identity.destroyTimeS)
        || !readNumber(parser, QStringLiteral("cycles"), machine.identity.cycles)
        || !readNumber(parser, QStringLiteral("reply-delay"), machine.timing.replyDelayMs))
        return 2;
    bool scaleOk = false;
    // The default "1" goes through the same conversion, so the check below also passes when the
    // option is left out. Zero is accepted; a negative factor is not.
    machine.timing.timeScale = parser.value(QStringLiteral("time-scale")).toDouble(&scaleOk);
    if (!scaleOk || machine.timing.timeScale < 0) {
        std::fprintf(stderr, "--time-scale needs a number of 0 or more\n");
        return 2;
    }

    // The server keeps a reference to the machine, so the machine must outlive it. Being declared
    // later, the server is destroyed first.
    PtyServer server(machine);
    QString error;
    if (!server.open(&error)) {
        std::fprintf(stderr, "Cannot create a pseudo-terminal: %s\n", qPrintable(error));
        return 1;
    }
    // Printed after open() has succeeded, so whoever reads the path can open the device at once.
    std::printf("%s\n", qPrintable(server.devicePath()));
    // Standard output is fully buffered when it is a pipe. Without the flush, a parent process
    // waiting for the path would not see it while serve() runs.
    std::fflush(stdout);

    // Blocks until a stop condition is met; the terminal is closed when the server goes out of
    // scope.
    server.serve(!parser.isSet(QStringLiteral("ignore-stdin")), parser.isSet(QStringLiteral("log")));
    return 0;
}
