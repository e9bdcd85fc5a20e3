#pragma once

#include "machine/emulator/machine_emulator.h"
#include "platform/bridge_driver.h"

namespace machine::emulator {

// The bridge driver over a MachineEmulator. Reads wait on the emulator's
// clock: a read returns when the requested count has arrived or the read
// time-out has run out, whichever comes first, so with a FakeClock a read
// from a silent machine takes exactly its time-out in virtual time and
// returns at once in real time. Writes are delivered at once.
//
// Statuses follow the D2XX codes: 1 no device open, 2 no attached device with
// that serial number, 4 the device has vanished, 6 a bad argument; listing
// and open failures give the status scripted on the emulator or machine.
class EmulatedBridgeDriver final : public platform::BridgeDriver {
public:
    explicit EmulatedBridgeDriver(MachineEmulator& emulator);
    ~EmulatedBridgeDriver() override;
    EmulatedBridgeDriver(const EmulatedBridgeDriver&) = delete;
    EmulatedBridgeDriver& operator=(const EmulatedBridgeDriver&) = delete;

    // The machine whose bridge is open, or null.
    EmulatedMachine* openMachine() const { return m_open; }

    platform::FtStatus deviceCount(quint32& count) override;
    platform::FtStatus serialNumberByIndex(quint32 index, char* buffer, quint32 bufferSize) override;
    platform::FtStatus openBySerialNumber(const char* serial) override;
    platform::FtStatus resetDevice() override;
    platform::FtStatus setBaudRate(quint32 baudRate) override;
    platform::FtStatus setDataCharacteristics(quint8 wordLength, quint8 stopBits, quint8 parity) override;
    platform::FtStatus setTimeouts(quint32 readMs, quint32 writeMs) override;
    platform::FtStatus setRts() override;
    platform::FtStatus setDtr() override;
    platform::FtStatus write(const char* data, quint32 count, quint32& written) override;
    platform::FtStatus read(char* buffer, quint32 count, quint32& received) override;
    platform::FtStatus close() override;

private:
    // FtOk when an attached device is open, else the status to give.
    platform::FtStatus openStatus() const;

    MachineEmulator& m_emulator;
    EmulatedMachine* m_open = nullptr;
};

} // namespace machine::emulator
