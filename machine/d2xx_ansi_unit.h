#pragma once

#include "platform/bridge_driver.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <vector>

namespace platform {
class Clock;
}

namespace machine {

// The link to the machine through its FTDI USB-serial bridge: one device at
// a time, fixed transfer buffers and the line settings. Each Usb... call
// wraps one driver call and returns its status (0 is success) unless a count
// is named. The link shows no messages; callers decide what a failure means.
class D2XXAnsiUnit {
public:
    static constexpr int UsbBufferSize = 32768;
    static constexpr int UsbSerialBufferSize = 50; // 49 characters and the NUL
    static constexpr quint32 ReceiveCount = 1000;

    D2XXAnsiUnit(platform::BridgeDriver& driver, platform::Clock& clock);

    // UsbDeviceCount holds the count on success.
    platform::FtStatus GetFTDeviceCount();
    // UsbDeviceString holds the serial number of device `index` on success.
    platform::FtStatus GetFTDeviceSerialNo(quint32 index);
    // Opens by the serial number cut to its first 49 characters.
    platform::FtStatus Open_USB_Device_By_Serial_Number(QByteArrayView serial);
    platform::FtStatus CloseUsbDevice();
    platform::FtStatus ResetUsbDevice();
    platform::FtStatus SetUsbDeviceRts();
    platform::FtStatus SetUsbDeviceDtr();
    platform::FtStatus SetUsbDeviceBaudRate();
    platform::FtStatus SetUsbDeviceDataCharacteristics();
    platform::FtStatus SetUsbDeviceTimeouts(quint32 readMs, quint32 writeMs);
    // Sends the first `count` bytes of UsbOutBuffer; returns the count written.
    quint32 WriteUsbDeviceBuffer(quint32 count);
    // Reads up to `count` bytes into UsbInBuffer; returns the count received,
    // 0 when the read fails.
    quint32 ReadUsbDeviceBuffer(quint32 count);

    // 9600 baud, 8 data bits, 2 stop bits, no parity, applied to the open device.
    void SetSerialParameters();
    // Sends the command as it is; an empty text sends nothing.
    void SendUsbCommand(QByteArrayView szCommand);
    // One read of up to 1000 bytes within the read time-out in force. Keeps
    // backspace, tab, line feed, carriage return and 32..127; drops the rest.
    QByteArray ReceiveUsbData();
    // Waits DelayMs of tick count while keeping the event loop running.
    void LongDelay(quint32 DelayMs);

    bool isOpen() const { return m_open; }
    quint32 UsbDeviceCount() const { return m_UsbDeviceCount; }
    QByteArray UsbDeviceString() const { return m_UsbDeviceString; }
    quint32 UsbBaudRate() const { return m_UsbBaudRate; }
    quint8 UsbWordLength() const { return m_UsbWordLength; }
    quint8 UsbStopBits() const { return m_UsbStopBits; }
    quint8 UsbParity() const { return m_UsbParity; }
    QByteArrayView UsbSerialBuffer() const { return {m_UsbSerialBuffer, UsbSerialBufferSize}; }
    QByteArrayView UsbInBuffer() const { return {m_UsbInBuffer.data(), UsbBufferSize}; }
    QByteArrayView UsbOutBuffer() const { return {m_UsbOutBuffer.data(), UsbBufferSize}; }

private:
    platform::BridgeDriver& m_driver;
    platform::Clock& m_clock;
    bool m_open = false;

    std::vector<char> m_UsbInBuffer;
    std::vector<char> m_UsbOutBuffer;
    char m_UsbSerialBuffer[UsbSerialBufferSize] = {};
    quint32 m_UsbDeviceCount = 0;
    QByteArray m_UsbDeviceString;
    quint32 m_UsbBaudRate = 0;
    quint8 m_UsbWordLength = 0;
    quint8 m_UsbStopBits = 0;
    quint8 m_UsbParity = 0;
};

} // namespace machine
