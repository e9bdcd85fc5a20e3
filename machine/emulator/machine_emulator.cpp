/*
 * Owns the emulated machines and hands out plain pointers to them, in the order they were added.
 */
#include "machine_emulator.h"

namespace machine::emulator {

MachineEmulator::MachineEmulator(platform::Clock& clock)
    : m_clock(clock)
{
}

EmulatedMachine& MachineEmulator::addMachine(const QByteArray& usbSerial)
{
    // Each machine has its own allocation, so growing the vector moves only the pointers.
    m_machines.push_back(std::make_unique<EmulatedMachine>(usbSerial));
    return *m_machines.back();
}

EmulatedMachine* MachineEmulator::machine(QByteArrayView usbSerial) const
{
    for (const auto& machine : m_machines) {
        // Unplugged machines are found too; of two with the same serial number, the one added
        // first is given.
        if (machine->usbSerial() == usbSerial)
            return machine.get();
    }
    return nullptr;
}

QList<EmulatedMachine*> MachineEmulator::machines() const
{
    QList<EmulatedMachine*> all;
    for (const auto& machine : m_machines)
        all.append(machine.get());
    return all;
}

QList<EmulatedMachine*> MachineEmulator::connectedMachines() const
{
    QList<EmulatedMachine*> connected;
    for (const auto& machine : m_machines) {
        if (machine->connected())
            connected.append(machine.get());
    }
    return connected;
}

} // namespace machine::emulator
