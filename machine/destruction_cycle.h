#pragma once

#include "destroy_results.h"

#include "platform/message_boxes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace platform {
class Clock;
}

namespace machine {

class D2XXAnsiUnit;

inline constexpr int ProgressBarMaximum = 80;

// Whole seconds from dtStart to dtStop, truncated towards zero.
qint64 DateTimeDifference(const QDateTime& dtStart, const QDateTime& dtStop);

// The command that starts a run: "RE\r", "RC\r" or "RD\r" for a degauss-and-
// crush machine by mode (1 erase, 2 crush, 3 both), "#\r" for a crusher or a
// degausser, and nothing for a machine of unknown type.
QByteArray StartCommand(char MachineTypeCode, int DestroyMode);

// The identified machine and the operator's choice of mode.
struct DestroyRequest {
    QByteArray MachineUsbSerial;
    char MachineTypeCode = 'U';
    qint32 MachineDestroyTime = 0;
    int DestroyMode = 1;
};

// The windows' side of a run, all called on the user-interface thread.
class DestructionObserver {
public:
    virtual ~DestructionObserver() = default;

    // Show the destruction window (not modal) and repaint it.
    virtual void showDestroyWindow() = 0;
    // Once per elapsed second: put the progress bar at barPosition, which
    // is StepCount held at ProgressBarMaximum, and repaint.
    virtual void progressStep(int StepCount, int barPosition) = 0;
    // The result is about to be read; boxes must not be covered.
    virtual void hideDestroyWindow() = 0;
    // Once per run, the moment its outcome is known and before any box about
    // it is shown: the record of the run must not wait for the operator.
    virtual void outcomeKnown(const DestroyOutcome& outcome) = 0;
    // The run is over and the bridge closed.
    virtual void closeDestroyWindow() = 0;
    virtual void showBox(platform::MessageBoxes::Kind kind, const QString& text) = 0;
    // Show UsbInterfaceErrorMessage as an error box, with UsbErrorShowing
    // raised while it is up.
    virtual void ShowUsbInterfaceError() = 0;
};

// One exchange with the identified machine at a time, each on its own
// opening of the bridge.
class DestructionCycle {
public:
    DestructionCycle(D2XXAnsiUnit& link, platform::Clock& clock, DestructionObserver& observer);

    // Asks a degauss-and-crush machine whether it is in remote mode ("M\r").
    // True when it answers with more than five characters starting "Remot".
    // Otherwise shows NotReadyMessage, after the USB interface error when
    // the bridge would not open.
    bool checkRemote(const QByteArray& MachineUsbSerial);

    // Runs one destruction: sends the start command, then waits for the
    // machine's result line (from its "@" to the line feed) with the progress
    // advancing once a second, up to MachineDestroyTime + 10 steps. Shows
    // every box of the outcome through the observer and returns the outcome
    // for the record, after handing it to outcomeKnown before its first box.
    // A bridge that will not open gives "FAILED - USB Interface Error" and a
    // silent machine "FAILED Timed Out Waiting", both with LinkFailed.
    // Storing the record and readying the window is the observer's and the
    // caller's part.
    DestroyOutcome MachineStartDestroy(const DestroyRequest& request);

private:
    D2XXAnsiUnit& m_link;
    platform::Clock& m_clock;
    DestructionObserver& m_observer;
};

} // namespace machine
