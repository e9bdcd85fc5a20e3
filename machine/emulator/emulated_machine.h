#pragma once

#include "platform/bridge_driver.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <optional>

namespace machine::emulator {

// What the machine says about itself in its identification line. Every value
// is sent as written, so a test can send a quoted model, an unset serial
// number ("4294967295") or an odd type.
struct MachineIdentity {
    // B degauss and crush, C crusher, D degausser; its first character also
    // decides which start commands the machine obeys.
    QByteArray type = "D";
    QByteArray model = "M20";
    QByteArray serial = "12345";
    QByteArray firmware = "2.1";
    // Whole seconds of a run; also how long the machine works before its
    // result line.
    quint32 destroyTimeS = 20;
    // Counted up by one at the end of each run.
    quint32 cycles = 1200;
};

// The result line the machine gives at the end of a run.
struct RunResult {
    QByteArray code = "0";
    QByteArray volts = "350";
    QByteArray gauss = "8500";
};

struct MachineTiming {
    // From a command to its reply (identification, remote check, status
    // bytes of a run).
    quint32 replyDelayMs = 50;
    // A run lasts destroyTimeS seconds times this factor.
    double timeScale = 1.0;
    // Between the pieces of a reply split by Faults::chunkBoundaries.
    quint32 chunkIntervalMs = 600;
};

// Misbehaviour on demand. Every fault is off by default.
struct Faults {
    // The machine answers nothing at all.
    bool silent = false;
    // Exact bytes sent in place of the reply to a command ("~\r", "M\r",
    // "#\r", ...), at the time that reply would come.
    QHash<QByteArray, QByteArray> rawReplies;
    // Sent soon after a start command, before the result line.
    QByteArray statusBytes;
    // Byte offsets into a reply line where it is cut into pieces that arrive
    // chunkIntervalMs apart.
    QList<int> chunkBoundaries;
    // Inserted into every reply line at garbageOffset (clamped to the line).
    QByteArray garbage;
    int garbageOffset = 0;
    // In place of "~,TOLM" at the start of the identification line.
    std::optional<QByteArray> identificationPrefix;
    // In place of "@" at the start of the result line.
    std::optional<QByteArray> resultPrefix;
    // Fields removed from the end (negative) or extra fields appended
    // (positive) on the identification and result lines.
    int fieldCountChange = 0;
    // The bridge vanishes when the next command arrives: the command is
    // recorded, nothing is answered, and every later call fails.
    bool dropOnNextCommand = false;
    // Status of listing this bridge's serial number, and of opening it.
    platform::FtStatus serialListingStatus = platform::FtOk;
    platform::FtStatus openStatus = platform::FtOk;
};

// Line settings as the bridge last received them since it was opened.
struct LineSettings {
    quint32 baudRate = 0;
    quint8 wordLength = 0;
    quint8 stopBits = 0;
    quint8 parity = 0;
    quint32 readTimeoutMs = 0;
    quint32 writeTimeoutMs = 0;
    bool rts = false;
    bool dtr = false;

    // 9600 baud, 8 data bits, 2 stop bits, no parity: what the machine
    // speaks.
    bool matchesMachine() const;
};

// One destruction machine behind its own USB bridge. It knows nothing of
// clocks: every call carries the tick (milliseconds, wrapping at 2^32) at
// which it happens, and replies become readable at a later tick.
class EmulatedMachine {
public:
    explicit EmulatedMachine(QByteArray usbSerial);

    QByteArray usbSerial() const { return m_usbSerial; }

    MachineIdentity identity;
    RunResult result;
    bool remote = true;
    QByteArray remoteReply = "Remote\r\n";
    QByteArray notRemoteReply = "Local\r\n";
    MachineTiming timing;
    Faults faults;
    // When set, commands sent over a line not set up as the machine speaks
    // are recorded but not understood (no reply).
    bool requireLineSettings = true;

    // The bytes arriving from the computer. Commands end with a carriage
    // return; each is recorded and answered.
    void receive(QByteArrayView bytes, quint32 tick);
    // Removes and returns up to `maxBytes` of the reply bytes readable at
    // `tick`, oldest first.
    QByteArray takeArrived(quint32 tick, qsizetype maxBytes);
    // The tick at which the next reply byte becomes readable, if any is on
    // its way.
    std::optional<quint32> nextArrival() const;
    // Drops the reply bytes already readable at `tick` (a purge of the
    // bridge's receive buffer); bytes still on their way are kept.
    void discardArrived(quint32 tick);
    qsizetype pendingBytes() const;

    // Every command received, carriage return included, in order.
    QList<QByteArray> commands() const { return m_commands; }
    void clearCommands() { m_commands.clear(); }
    // Runs started (start commands obeyed).
    int runs() const { return m_runs; }

    // The bridge as a USB device.
    bool connected() const { return m_connected; }
    void disconnect();
    void reconnect();
    bool isOpen() const { return m_open; }
    int opens() const { return m_opens; }
    int closes() const { return m_closes; }
    LineSettings line;

    // Used by the bridge driver.
    void markOpened();
    void markClosed();

    QByteArray identificationLine() const;
    QByteArray resultLine() const;

private:
    struct Chunk {
        quint32 readyAt;
        QByteArray bytes;
    };
    void handleCommand(const QByteArray& command, quint32 tick);
    void schedule(const QByteArray& bytes, quint32 readyAt);
    void scheduleLine(const QByteArray& line, quint32 readyAt);
    void scheduleInPieces(const QByteArray& bytes, quint32 readyAt);
    QByteArray withFieldChange(QList<QByteArray> fields, const QByteArray& extra) const;
    bool obeysStartCommand(const QByteArray& command) const;
    quint32 runDurationMs() const;

    QByteArray m_usbSerial;
    QByteArray m_partialCommand;
    QList<QByteArray> m_commands;
    QList<Chunk> m_pending;
    int m_runs = 0;
    bool m_connected = true;
    bool m_open = false;
    int m_opens = 0;
    int m_closes = 0;
};

} // namespace machine::emulator
