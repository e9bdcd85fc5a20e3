#pragma once

#include "machine/emulator/emulated_machine.h"
#include "platform/bridge_driver.h"
#include "platform/clock.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <vector>

namespace machine::emulator {

// The destruction machines attached to an emulated computer, each behind its
// own USB bridge, and the time they live in. A test builds one over a
// FakeClock, adds machines, and hands an EmulatedBridgeDriver over it to the
// code under test.
class MachineEmulator {
public:
    explicit MachineEmulator(platform::Clock& clock);
    MachineEmulator(const MachineEmulator&) = delete;
    MachineEmulator& operator=(const MachineEmulator&) = delete;

    platform::Clock& clock() const { return m_clock; }

    // Attaches a machine on a bridge with this USB serial number; listed
    // after the machines added before it. The reference stays valid for the
    // emulator's lifetime.
    EmulatedMachine& addMachine(const QByteArray& usbSerial);
    // Null when no machine has that USB serial number.
    EmulatedMachine* machine(QByteArrayView usbSerial) const;
    QList<EmulatedMachine*> machines() const;
    // The machines whose bridge is plugged in, in listing order.
    QList<EmulatedMachine*> connectedMachines() const;

    // Status of counting the attached devices; when not 0 the count fails.
    platform::FtStatus countStatus = platform::FtOk;

private:
    platform::Clock& m_clock;
    std::vector<std::unique_ptr<EmulatedMachine>> m_machines;
};

} // namespace machine::emulator
