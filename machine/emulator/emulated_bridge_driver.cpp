/*
 * Plays the bridge driver's part by passing its calls to emulated machines, with time taken from
 * the emulator's clock. One machine at most is open, held in m_open. Settings and transfers ask
 * openStatus first, so they give an invalid handle with nothing open and an I/O error once the
 * machine is disconnected. Counting, listing and opening can also return a failure status set on
 * the emulator or machine. The line settings are stored on the machine, and its read time-out
 * governs how long read waits.
 */
#include "emulated_bridge_driver.h"

#include <cstring>
#include <utility>

namespace machine::emulator {

using platform::FtStatus;

namespace {

constexpr FtStatus FtInvalidParameter = 6;

} // namespace

EmulatedBridgeDriver::EmulatedBridgeDriver(MachineEmulator& emulator)
    : m_emulator(emulator)
{
}

EmulatedBridgeDriver::~EmulatedBridgeDriver()
{
    // Closing here marks the machine closed, so the emulator and its machines must outlive the
    // driver.
    if (m_open)
        close();
}

FtStatus EmulatedBridgeDriver::openStatus() const
{
    if (!m_open)
        return platform::FtInvalidHandle;
    if (!m_open->connected())
        return platform::FtIoError;
    return platform::FtOk;
}

FtStatus EmulatedBridgeDriver::deviceCount(quint32& count)
{
    // The count is left untouched when a failure status is set.
    if (m_emulator.countStatus != platform::FtOk)
        return m_emulator.countStatus;
    count = static_cast<quint32>(m_emulator.connectedMachines().size());
    return platform::FtOk;
}

FtStatus EmulatedBridgeDriver::serialNumberByIndex(quint32 index, char* buffer, quint32 bufferSize)
{
    if (!buffer || bufferSize == 0)
        return FtInvalidParameter;
    const QList<EmulatedMachine*> attached = m_emulator.connectedMachines();
    // The index runs over the machines connected at this moment, so it may mean another machine
    // after one is plugged in or out.
    if (index >= static_cast<quint32>(attached.size()))
        return platform::FtDeviceNotFound;
    const EmulatedMachine& machine = *attached.at(index);
    if (machine.faults.serialListingStatus != platform::FtOk)
        return machine.faults.serialListingStatus;
    const QByteArray serial = machine.usbSerial();
    // A zero size was refused above, so the subtraction cannot wrap. A 50-byte buffer takes 49
    // characters and the NUL.
    const size_t length = qMin<size_t>(static_cast<size_t>(serial.size()), bufferSize - 1);
    std::memcpy(buffer, serial.constData(), length);
    buffer[length] = '\0';
    return platform::FtOk;
}

FtStatus EmulatedBridgeDriver::openBySerialNumber(const char* serial)
{
    if (!serial)
        return FtInvalidParameter;
    // The earlier machine is closed before the new one is looked up, so a failed open leaves
    // nothing open.
    if (m_open)
        close();
    EmulatedMachine* machine = m_emulator.machine(QByteArrayView(serial));
    if (!machine || !machine->connected())
        return platform::FtDeviceNotFound;
    if (machine->faults.openStatus != platform::FtOk)
        return machine->faults.openStatus;
    m_open = machine;
    machine->markOpened();
    return platform::FtOk;
}

FtStatus EmulatedBridgeDriver::resetDevice()
{
    if (const FtStatus status = openStatus(); status != platform::FtOk)
        return status;
    m_open->discardArrived(m_emulator.clock().tickCount());
    return platform::FtOk;
}

FtStatus EmulatedBridgeDriver::setBaudRate(quint32 baudRate)
{
    if (const FtStatus status = openStatus(); status != platform::FtOk)
        return status;
    m_open->line.baudRate = baudRate;
    return platform::FtOk;
}

FtStatus EmulatedBridgeDriver::setDataCharacteristics(quint8 wordLength, quint8 stopBits, quint8 parity)
{
    if (const FtStatus status = openStatus(); status != platform::FtOk)
        return status;
    m_open->line.wordLength = wordLength;
    m_open->line.stopBits = stopBits;
    m_open->line.parity = parity;
    return platform::FtOk;
}

FtStatus EmulatedBridgeDriver::setTimeouts(quint32 readMs, quint32 writeMs)
{
    if (const FtStatus status = openStatus(); status != platform::FtOk)
        return status;
    m_open->line.readTimeoutMs = readMs;
    m_open->line.writeTimeoutMs = writeMs;
    return platform::FtOk;
}

FtStatus EmulatedBridgeDriver::setRts()
{
    if (const FtStatus status = openStatus(); status != platform::FtOk)
        return status;
    m_open->line.rts = true;
    return platform::FtOk;
}

FtStatus EmulatedBridgeDriver::setDtr()
{
    if (const FtStatus status = openStatus(); status != platform::FtOk)
        return status;
    m_open->line.dtr = true;
    return platform::FtOk;
}

FtStatus EmulatedBridgeDriver::write(const char* data, quint32 count, quint32& written)
{
    written = 0;
    if (const FtStatus status = openStatus(); status != platform::FtOk)
        return status;
    if (!data && count > 0)
        return FtInvalidParameter;
    // The whole block is handed over at once, so the stored write time-out has no effect here.
    m_open->receive(QByteArrayView(data, count), m_emulator.clock().tickCount());
    written = count;
    return platform::FtOk;
}

FtStatus EmulatedBridgeDriver::read(char* buffer, quint32 count, quint32& received)
{
    received = 0;
    if (const FtStatus status = openStatus(); status != platform::FtOk)
        return status;
    if (!buffer && count > 0)
        return FtInvalidParameter;

    platform::Clock& clock = m_emulator.clock();
    const quint32 start = clock.tickCount();
    const quint32 timeout = m_open->line.readTimeoutMs;
    while (true) {
        // Asks for no more than is still missing, so the copy stays within the caller's count
        // bytes.
        const QByteArray arrived = m_open->takeArrived(clock.tickCount(), count - received);
        std::memcpy(buffer + received, arrived.constData(), static_cast<size_t>(arrived.size()));
        received += static_cast<quint32>(arrived.size());
        if (received >= count)
            return platform::FtOk;
        const quint32 elapsed = clock.tickCount() - start;
        // Running out of time is a success with fewer bytes, possibly none. With a time-out of 0,
        // one pass takes what is there and returns.
        if (elapsed >= timeout)
            return platform::FtOk;
        quint32 wait = timeout - elapsed;
        if (const auto next = m_open->nextArrival()) {
            // The signed difference works across a wrap of the tick count: arrival at 5 seen from
            // 4294967290 is 11 ms away. An arrival already due gives zero or less.
            const qint32 untilNext = static_cast<qint32>(*next - clock.tickCount());
            // Sleeps until the next byte is due but not past the time-out. With 300 ms left, an
            // arrival in 120 sleeps 120, one in 900 sleeps 300, and one already due sleeps 1, so
            // the clock still moves on.
            wait = qBound<quint32>(1, static_cast<quint32>(qMax(untilNext, 1)), wait);
        }
        clock.sleepMs(wait);
        // Something may have happened while waiting (a test's clock hook
        // unplugging the bridge).
        if (const FtStatus status = openStatus(); status != platform::FtOk)
            return status;
    }
}

FtStatus EmulatedBridgeDriver::close()
{
    if (!m_open)
        return platform::FtInvalidHandle;
    // The handle is given up even if the machine is disconnected and the result is an I/O error; a
    // second close then reports an invalid handle.
    EmulatedMachine* machine = std::exchange(m_open, nullptr);
    machine->markClosed();
    return machine->connected() ? platform::FtOk : platform::FtIoError;
}

} // namespace machine::emulator
