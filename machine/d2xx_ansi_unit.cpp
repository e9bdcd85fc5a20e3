/*
 * Drives one USB-serial bridge through the driver and keeps the state between calls: line
 * settings, two transfer buffers, and the last device count and serial number. Opening comes
 * first, since settings, writes and reads act on the device the driver has open. A command is
 * copied into the out buffer and written from there; a reply is read into the in buffer and
 * filtered down to text. SendUsbCommand and SetSerialParameters drop the driver's results, so a
 * dead link shows up as an empty reply.
 */
#include "d2xx_ansi_unit.h"

#include "platform/clock.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace machine {

using platform::FtStatus;

D2XXAnsiUnit::D2XXAnsiUnit(platform::BridgeDriver& driver, platform::Clock& clock)
    : m_driver(driver), m_clock(clock), m_UsbInBuffer(UsbBufferSize, '\0'), m_UsbOutBuffer(UsbBufferSize, '\0')
{
}

FtStatus D2XXAnsiUnit::GetFTDeviceCount()
{
    quint32 count = 0;
    const FtStatus status = m_driver.deviceCount(count);
    // A failed query leaves the previous count standing, so check the status before using
    // UsbDeviceCount.
    if (status == platform::FtOk)
        m_UsbDeviceCount = count;
    return status;
}

FtStatus D2XXAnsiUnit::GetFTDeviceSerialNo(quint32 index)
{
    std::memset(m_UsbSerialBuffer, 0, sizeof m_UsbSerialBuffer);
    const FtStatus status = m_driver.serialNumberByIndex(index, m_UsbSerialBuffer, UsbSerialBufferSize);
    // A driver that fills the whole buffer leaves no terminator of its own.
    m_UsbSerialBuffer[UsbSerialBufferSize - 1] = '\0';
    // The copy stops at the first NUL, so the padding stays out of the string.
    if (status == platform::FtOk)
        m_UsbDeviceString = QByteArray(m_UsbSerialBuffer);
    return status;
}

FtStatus D2XXAnsiUnit::Open_USB_Device_By_Serial_Number(QByteArrayView serial)
{
    std::memset(m_UsbSerialBuffer, 0, sizeof m_UsbSerialBuffer);
    // One byte is kept for the terminator the memset has already placed: a 60-character serial is
    // cut to 49.
    const qsizetype length = std::min<qsizetype>(serial.size(), UsbSerialBufferSize - 1);
    if (length > 0)
        std::memcpy(m_UsbSerialBuffer, serial.data(), static_cast<size_t>(length));
    const FtStatus status = m_driver.openBySerialNumber(m_UsbSerialBuffer);
    if (status == platform::FtOk)
        m_open = true;
    return status;
}

FtStatus D2XXAnsiUnit::CloseUsbDevice()
{
    // Cleared before the driver is asked, so isOpen() is false even when the close reports an
    // error.
    m_open = false;
    return m_driver.close();
}

FtStatus D2XXAnsiUnit::ResetUsbDevice() { return m_driver.resetDevice(); }
FtStatus D2XXAnsiUnit::SetUsbDeviceRts() { return m_driver.setRts(); }
FtStatus D2XXAnsiUnit::SetUsbDeviceDtr() { return m_driver.setDtr(); }
FtStatus D2XXAnsiUnit::SetUsbDeviceBaudRate() { return m_driver.setBaudRate(m_UsbBaudRate); }

FtStatus D2XXAnsiUnit::SetUsbDeviceDataCharacteristics()
{
    return m_driver.setDataCharacteristics(m_UsbWordLength, m_UsbStopBits, m_UsbParity);
}

FtStatus D2XXAnsiUnit::SetUsbDeviceTimeouts(quint32 readMs, quint32 writeMs)
{
    return m_driver.setTimeouts(readMs, writeMs);
}

quint32 D2XXAnsiUnit::WriteUsbDeviceBuffer(quint32 count)
{
    // The driver takes the count on trust, and a larger one would run past the end of the buffer.
    count = std::min<quint32>(count, UsbBufferSize);
    quint32 written = 0;
    if (m_driver.write(m_UsbOutBuffer.data(), count, written) != platform::FtOk)
        return 0;
    return written;
}

quint32 D2XXAnsiUnit::ReadUsbDeviceBuffer(quint32 count)
{
    count = std::min<quint32>(count, UsbBufferSize);
    quint32 received = 0;
    if (m_driver.read(m_UsbInBuffer.data(), count, received) != platform::FtOk)
        return 0;
    // Never trust a driver to report more than it was allowed to place.
    return std::min(received, count);
}

void D2XXAnsiUnit::SetSerialParameters()
{
    // The two setters below send these members, so they must be filled in first.
    m_UsbBaudRate = 9600;
    m_UsbWordLength = 8;
    m_UsbStopBits = 2;
    m_UsbParity = 0;
    SetUsbDeviceBaudRate();
    SetUsbDeviceDataCharacteristics();
}

void D2XXAnsiUnit::SendUsbCommand(QByteArrayView szCommand)
{
    if (szCommand.isEmpty())
        return;
    // The machine's commands are two or three bytes; nothing longer is ever sent.
    Q_ASSERT(szCommand.size() <= UsbBufferSize);
    // Q_ASSERT checks nothing in a release build; there this limit keeps the copy inside the
    // buffer.
    const qsizetype length = std::min<qsizetype>(szCommand.size(), UsbBufferSize);
    std::memcpy(m_UsbOutBuffer.data(), szCommand.data(), static_cast<size_t>(length));
    WriteUsbDeviceBuffer(static_cast<quint32>(length));
}

QByteArray D2XXAnsiUnit::ReceiveUsbData()
{
    const quint32 received = ReadUsbDeviceBuffer(ReceiveCount);
    QByteArray kept;
    kept.reserve(static_cast<qsizetype>(received));
    for (quint32 i = 0; i < received; ++i) {
        const auto byte = static_cast<unsigned char>(m_UsbInBuffer[i]);
        // Dropped bytes make the result shorter than the read: 'M', 0, 13 gives two characters, so
        // an empty result does not prove that nothing arrived.
        if (byte == 8 || byte == 9 || byte == 10 || byte == 13 || (byte >= 32 && byte <= 127))
            kept.append(static_cast<char>(byte));
    }
    return kept;
}

void D2XXAnsiUnit::LongDelay(quint32 DelayMs)
{
    // Measured as elapsed ticks rather than against a deadline, so a tick
    // count that wraps past 2^32 during the wait neither ends it early nor
    // makes it last 49 days.
    const quint32 start = m_clock.tickCount();
    // Unsigned subtraction carries over the wrap: from 4294967290 to 4 is 10 ms. A delay of 0
    // returns without processing events.
    while (m_clock.tickCount() - start < DelayMs) {
        QCoreApplication::processEvents();
        m_clock.sleepMs(1);
    }
}

} // namespace machine
