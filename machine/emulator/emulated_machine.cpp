/*
 * Plays the machine's side of the serial line in virtual time. Bytes given to receive are gathered
 * into commands; each is recorded, and its answer, shaped by the faults, goes into m_pending as
 * chunks stamped with the tick at which they become readable. takeArrived, nextArrival and
 * discardArrived look only at the front of that queue, so it must stay sorted by readyAt, which
 * schedule sees to.
 */
#include "emulated_machine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace machine::emulator {

namespace {

const QByteArray IdentifyCommand = "~\r";
const QByteArray RemoteCommand = "M\r";
const QByteArray IdentificationPrefix = "~,TOLM";
const QByteArray ResultPrefix = "@";

// Ticks wrap at 2^32; every span the emulator deals in is far shorter than
// half of that, so the signed difference orders them.
bool reached(quint32 tick, quint32 readyAt)
{
    // With readyAt 4294967290 and tick 4 the difference wraps to 10, so the chunk counts as
    // arrived.
    return static_cast<qint32>(tick - readyAt) >= 0;
}

} // namespace

bool LineSettings::matchesMachine() const
{
    // Time-outs, RTS and DTR take no part in the check.
    return baudRate == 9600 && wordLength == 8 && stopBits == 2 && parity == 0;
}

EmulatedMachine::EmulatedMachine(QByteArray usbSerial)
    : m_usbSerial(std::move(usbSerial))
{
}

void EmulatedMachine::receive(QByteArrayView bytes, quint32 tick)
{
    if (!m_connected)
        return;
    for (const char byte : bytes) {
        m_partialCommand.append(byte);
        if (byte == '\r') {
            // Emptied before handling, so the next byte starts a new command. A command split over
            // two calls waits here for its carriage return.
            const QByteArray command = std::exchange(m_partialCommand, {});
            handleCommand(command, tick);
            // The drop fault may have unplugged the bridge; the rest of the write is then lost.
            if (!m_connected)
                return;
        }
    }
}

// The order of the checks matters: a dropped or misunderstood command is recorded but starts no
// run, while a silent machine still counts the run and its cycle.
void EmulatedMachine::handleCommand(const QByteArray& command, quint32 tick)
{
    m_commands.append(command);
    if (faults.dropOnNextCommand) {
        faults.dropOnNextCommand = false;
        disconnect();
        return;
    }
    if (requireLineSettings && !line.matchesMachine())
        return;

    const bool start = obeysStartCommand(command);
    // Counted before the result line is built, so a machine at 1200 cycles reports 1201 for this
    // run.
    if (start) {
        ++m_runs;
        ++identity.cycles;
    }
    if (faults.silent)
        return;

    const quint32 replyAt = tick + timing.replyDelayMs;
    const quint32 resultAt = tick + runDurationMs();
    // Comes ahead of the normal replies, so a raw reply to a start command replaces the status
    // bytes as well as the result line.
    if (faults.rawReplies.contains(command)) {
        // Sent exactly as given; only its arrival may be spread out.
        scheduleInPieces(faults.rawReplies.value(command), start ? resultAt : replyAt);
        return;
    }

    if (command == IdentifyCommand) {
        scheduleLine(identificationLine(), replyAt);
    } else if (command == RemoteCommand) {
        // Goes straight to schedule, so garbage and chunk boundaries leave this reply whole.
        schedule(remote ? remoteReply : notRemoteReply, replyAt);
    } else if (start) {
        if (!faults.statusBytes.isEmpty())
            schedule(faults.statusBytes, replyAt);
        scheduleLine(resultLine(), resultAt);
    }
}

bool EmulatedMachine::obeysStartCommand(const QByteArray& command) const
{
    // An empty type, or one beginning with another character, obeys no start command.
    const char type = identity.type.isEmpty() ? '\0' : identity.type.at(0);
    if (type == 'B')
        return command == "RE\r" || command == "RC\r" || command == "RD\r";
    if (type == 'C' || type == 'D')
        return command == "#\r";
    return false;
}

quint32 EmulatedMachine::runDurationMs() const
{
    // Computed in double and clamped before the cast, which is undefined for values outside
    // quint32. 20 seconds at a factor of 0.01 give 200 ms; a negative factor gives 0.
    const double ms = std::round(double(identity.destroyTimeS) * 1000.0 * timing.timeScale);
    return ms <= 0 ? 0u : ms >= 4.0e9 ? 4000000000u : static_cast<quint32>(ms);
}

QByteArray EmulatedMachine::withFieldChange(QList<QByteArray> fields, const QByteArray& extra) const
{
    // A change of -2 on the five result fields leaves "@", code and volts; a cut larger than the
    // list leaves an empty line.
    if (faults.fieldCountChange < 0)
        fields.resize(qMax<qsizetype>(0, fields.size() + faults.fieldCountChange));
    for (int i = 0; i < faults.fieldCountChange; ++i)
        fields.append(extra);
    return fields.join(',');
}

QByteArray EmulatedMachine::identificationLine() const
{
    QByteArray line = withFieldChange({"~", "TOLM", identity.type, identity.model, identity.serial, identity.firmware,
                                       QByteArray::number(identity.destroyTimeS), QByteArray::number(identity.cycles)},
                                      "0");
    // The field change comes first: if it has cut the line down to "~", the prefix no longer
    // matches and is not replaced.
    if (faults.identificationPrefix && line.startsWith(IdentificationPrefix))
        line = *faults.identificationPrefix + line.mid(IdentificationPrefix.size());
    return line + "\r\n";
}

QByteArray EmulatedMachine::resultLine() const
{
    QByteArray line =
        withFieldChange({"@", result.code, result.volts, result.gauss, QByteArray::number(identity.cycles)}, "0");
    if (faults.resultPrefix && line.startsWith(ResultPrefix))
        line = *faults.resultPrefix + line.mid(ResultPrefix.size());
    return line + "\r\n";
}

void EmulatedMachine::scheduleLine(const QByteArray& line, quint32 readyAt)
{
    QByteArray bytes = line;
    // Inserted before the line is cut into pieces, so chunk boundaries count the garbage bytes
    // too.
    if (!faults.garbage.isEmpty())
        bytes.insert(std::clamp<qsizetype>(faults.garbageOffset, 0, bytes.size()), faults.garbage);
    scheduleInPieces(bytes, readyAt);
}

void EmulatedMachine::scheduleInPieces(const QByteArray& bytes, quint32 readyAt)
{
    QList<int> cuts = faults.chunkBoundaries;
    std::sort(cuts.begin(), cuts.end());
    qsizetype from = 0;
    quint32 at = readyAt;
    // Cuts that would make an empty piece are skipped and add no delay. Ten bytes due at 1000 with
    // cuts 4, 4 and 12 and an interval of 600 give four bytes at 1000 and six at 1600.
    for (const int cut : std::as_const(cuts)) {
        if (cut <= from || cut >= bytes.size())
            continue;
        schedule(bytes.mid(from, cut - from), at);
        from = cut;
        at += timing.chunkIntervalMs;
    }
    schedule(bytes.mid(from), at);
}

void EmulatedMachine::schedule(const QByteArray& bytes, quint32 readyAt)
{
    if (bytes.isEmpty())
        return;
    // Stops at the first chunk due strictly later, so chunks due at the same tick keep the order
    // they were scheduled in.
    auto later = std::find_if(m_pending.begin(), m_pending.end(),
                              [readyAt](const Chunk& chunk) { return static_cast<qint32>(chunk.readyAt - readyAt) > 0; });
    m_pending.insert(later, Chunk{readyAt, bytes});
}

QByteArray EmulatedMachine::takeArrived(quint32 tick, qsizetype maxBytes)
{
    QByteArray taken;
    while (!m_pending.isEmpty() && taken.size() < maxBytes && reached(tick, m_pending.first().readyAt)) {
        Chunk& chunk = m_pending.first();
        const qsizetype room = maxBytes - taken.size();
        if (chunk.bytes.size() <= room) {
            taken += chunk.bytes;
            m_pending.removeFirst();
        } else {
            // The remainder stays at the front with its old tick, ready for the next read.
            taken += chunk.bytes.left(room);
            chunk.bytes.remove(0, room);
        }
    }
    return taken;
}

std::optional<quint32> EmulatedMachine::nextArrival() const
{
    if (m_pending.isEmpty())
        return std::nullopt;
    return m_pending.first().readyAt;
}

void EmulatedMachine::discardArrived(quint32 tick)
{
    while (!m_pending.isEmpty() && reached(tick, m_pending.first().readyAt))
        m_pending.removeFirst();
}

qsizetype EmulatedMachine::pendingBytes() const
{
    qsizetype total = 0;
    for (const Chunk& chunk : m_pending)
        total += chunk.bytes.size();
    return total;
}

void EmulatedMachine::disconnect()
{
    m_connected = false;
    // Replies on their way and a half-received command are lost, so nothing stale is read after a
    // reconnect. m_open stays as it was until markClosed.
    m_pending.clear();
    m_partialCommand.clear();
}

void EmulatedMachine::reconnect()
{
    m_connected = true;
}

void EmulatedMachine::markOpened()
{
    m_open = true;
    ++m_opens;
    // Settings do not outlive an opening: the baud rate and data format must be set again before
    // commands are understood.
    line = LineSettings{};
}

void EmulatedMachine::markClosed()
{
    m_open = false;
    ++m_closes;
}

} // namespace machine::emulator
