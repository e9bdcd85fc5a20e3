/*
 * Holds two kinds of exchange with the machine, a remote-mode question and a full destruction run,
 * each of which opens the bridge, sets it up, sends a command, reads the answer and closes the
 * bridge. A run gathers bytes until a line that starts at "@" is ended by a line feed, or until
 * the step limit is passed. The line then goes to ParseDestroyResults, and the observer is told of
 * the outcome. Both calls block their caller; a run processes pending events once per step.
 */
#include "destruction_cycle.h"

#include "d2xx_ansi_unit.h"
#include "machine_messages.h"

#include "platform/clock.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace machine {

namespace {
constexpr quint32 RemoteCheckTimeoutMs = 200;
constexpr quint32 RunTimeoutMs = 500;
constexpr qint64 MsPerDay = 86400000;
} // namespace

qint64 DateTimeDifference(const QDateTime& dtStart, const QDateTime& dtStop)
{
    const qint64 ms = dtStart.msecsTo(dtStop);
    // Whole days and the rest are converted apart: 90061500 ms is one day (86400) plus 3661
    // seconds, 90061 in all. -1500 ms gives -1.
    return (ms / MsPerDay) * 86400 + (ms % MsPerDay) / 1000;
}

QByteArray StartCommand(char MachineTypeCode, int DestroyMode)
{
    switch (MachineTypeCode) {
    case 'B':
        switch (DestroyMode) {
        case 1:
            return "RE\r";
        case 2:
            return "RC\r";
        case 3:
            return "RD\r";
        default:
            return {};
        }
    case 'C':
    case 'D':
        return "#\r";
    default:
        return {};
    }
}

DestructionCycle::DestructionCycle(D2XXAnsiUnit& link, platform::Clock& clock, DestructionObserver& observer)
    : m_link(link), m_clock(clock), m_observer(observer)
{
}

bool DestructionCycle::checkRemote(const QByteArray& MachineUsbSerial)
{
    bool remote = false;
    if (m_link.Open_USB_Device_By_Serial_Number(MachineUsbSerial) != platform::FtOk) {
        m_observer.ShowUsbInterfaceError();
    } else {
        m_link.ResetUsbDevice();
        m_link.SetSerialParameters();
        m_link.SetUsbDeviceRts();
        m_link.SetUsbDeviceDtr();
        // The answer is taken in a single read, so the machine has about 200 ms to send it.
        m_link.SetUsbDeviceTimeouts(RemoteCheckTimeoutMs, RemoteCheckTimeoutMs);
        m_link.SendUsbCommand("M\r");
        const QByteArray reply = m_link.ReceiveUsbData();
        m_link.CloseUsbDevice();
        // "Remot" alone is five characters and fails; at least one more must follow it.
        remote = reply.size() > 5 && reply.startsWith("Remot");
    }
    if (!remote)
        m_observer.showBox(platform::MessageBoxes::Kind::Warning, NotReadyMessage());
    return remote;
}

DestroyOutcome DestructionCycle::MachineStartDestroy(const DestroyRequest& request)
{
    DestroyOutcome outcome;
    if (m_link.Open_USB_Device_By_Serial_Number(request.MachineUsbSerial) != platform::FtOk) {
        outcome.LinkFailed = true;
        outcome.SetMachineFailed(UsbInterfaceFailedResult);
        m_observer.outcomeKnown(outcome);
        m_observer.ShowUsbInterfaceError();
        // Sent although showDestroyWindow was not called on this path, so an observer must accept
        // a close without a show.
        m_observer.closeDestroyWindow();
        return outcome;
    }

    m_link.ResetUsbDevice();
    m_link.SetSerialParameters();
    m_link.SetUsbDeviceRts();
    m_link.SetUsbDeviceDtr();
    // Widened before the addition, so a very large machine time cannot overflow. A time of 30
    // gives a limit of 40, and the run times out on step 41.
    const qint64 StepLimit = qint64(request.MachineDestroyTime) + 10;
    m_link.SetUsbDeviceTimeouts(RunTimeoutMs, RunTimeoutMs);
    m_link.SendUsbCommand(StartCommand(request.MachineTypeCode, request.DestroyMode));
    m_observer.showDestroyWindow();

    QDateTime LastStep = m_clock.now();
    QByteArray ReplyText;
    bool ReplyStarted = false;
    bool ReplyComplete = false;
    bool TimedOut = false;
    qint64 StepCount = 0;

    while (!ReplyComplete) {
        const quint32 readStart = m_clock.tickCount();
        const QByteArray received = m_link.ReceiveUsbData();
        // A bridge that has gone away fails its reads at once; the wait must
        // still pace itself by the read time-out instead of spinning.
        const quint32 readTook = m_clock.tickCount() - readStart;
        // A read that failed at once sleeps 500 ms, one that took 120 ms sleeps 380. The
        // comparison also keeps the unsigned subtraction from wrapping.
        if (received.isEmpty() && readTook < RunTimeoutMs)
            m_clock.sleepMs(RunTimeoutMs - readTook);
        ReplyText += received;
        if (!ReplyStarted) {
            // The machine may send status bytes before its result line;
            // they mean nothing here.
            const qsizetype at = ReplyText.indexOf('@');
            if (at >= 0) {
                // The "@" itself stays, because ParseDestroyResults counts it as the first of its
                // five fields.
                ReplyText.remove(0, at);
                ReplyStarted = true;
            } else {
                // Keeps the text from growing while the machine sends bytes without an "@".
                ReplyText.clear();
            }
        }
        if (ReplyStarted && ReplyText.contains('\n'))
            ReplyComplete = true;

        // The step is taken even in the pass that brought the line feed, so
        // a line that arrives only after the limit still counts as too late.
        const QDateTime now = m_clock.now();
        // One pass adds at most one step, even if 3 seconds went by, and LastStep restarts from
        // now. The limit therefore counts steps, and the real wait can be longer. A clock set back
        // gives a negative difference and no step.
        if (DateTimeDifference(LastStep, now) > 0) {
            LastStep = now;
            ++StepCount;
            // Step 95 is reported as 95 with the bar held at 80.
            const int shownStep = static_cast<int>(std::min<qint64>(StepCount, std::numeric_limits<int>::max()));
            m_observer.progressStep(shownStep, std::min(shownStep, ProgressBarMaximum));
            QCoreApplication::processEvents();
            if (StepCount > StepLimit) {
                TimedOut = true;
                ReplyComplete = true;
            }
        }
    }

    if (TimedOut) {
        outcome.LinkFailed = true;
        outcome.SetMachineFailed(TimedOutResult);
        m_observer.outcomeKnown(outcome);
        m_observer.ShowUsbInterfaceError();
    } else {
        m_observer.hideDestroyWindow();
        outcome = ParseDestroyResults(ReplyText, request.MachineTypeCode, request.DestroyMode);
        m_observer.outcomeKnown(outcome);
        for (const MachineBox& box : std::as_const(outcome.boxes))
            m_observer.showBox(box.kind, box.text);
    }

    m_link.CloseUsbDevice();
    m_observer.closeDestroyWindow();
    return outcome;
}

} // namespace machine
