#pragma once

#include "machine/emulator/emulated_machine.h"

#include <QString>

// Serves one emulated machine on a pseudo-terminal in real time: the program
// under test opens the terminal's device as if it were the machine's serial
// port.
class PtyServer {
public:
    explicit PtyServer(machine::emulator::EmulatedMachine& machine);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Creates the terminal; false with `error` set when the system refuses.
    bool open(QString* error);
    // The device path a serial port opens, such as /dev/pts/3.
    QString devicePath() const { return m_devicePath; }

    // Answers commands until SIGTERM or SIGINT arrives, or, when
    // `endWithStdin`, until standard input reaches its end.
    void serve(bool endWithStdin, bool logCommands);

private:
    void writeToTerminal(const QByteArray& bytes);

    machine::emulator::EmulatedMachine& m_machine;
    int m_master = -1;
    int m_slave = -1;
    QString m_devicePath;
};
