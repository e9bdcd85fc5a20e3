#pragma once

#include "platform/bridge_driver.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <memory>

class QSerialPort;

namespace platform {

// The bridge driver over the operating system's own serial ports (Qt Serial
// Port), for computers where FTDI's D2XX library is not installed. The FTDI
// ports (USB vendor 0x0403) are listed by their USB serial number, followed by
// any extra devices named explicitly, such as the pseudo-terminal of the
// machine emulator. An extra device without a serial number of its own is
// listed under a name made from its path (NamedDevicePrefix and 16 hex
// digits): the machine link keeps 49 characters of a serial number, and
// device paths such as those under /dev/serial/by-id are often longer.
//
// Statuses follow the D2XX codes: 1 no device open, 2 no device with that
// serial number, 3 the device would not open, 4 the device failed mid-way
// (unplugged), 6 a bad argument, 18 the port refused the setting (a
// pseudo-terminal has no RTS or DTR line).
//
// Waits take real time: a read returns when the requested count has arrived
// or the read time-out has run out, whichever comes first; a write waits up
// to the write time-out for the bytes to leave.
class SerialPortDriver final : public BridgeDriver {
public:
    struct ExtraDevice {
        QString path;
        // Listed and opened by this serial number; a name made from the
        // path when empty.
        QByteArray serialNumber;
    };

    static constexpr quint16 FtdiVendorId = 0x0403;
    static constexpr char NamedDevicePrefix[] = "SERIAL-DEVICE-";

    explicit SerialPortDriver(QList<ExtraDevice> extraDevices = {});
    ~SerialPortDriver() override;
    SerialPortDriver(const SerialPortDriver&) = delete;
    SerialPortDriver& operator=(const SerialPortDriver&) = delete;

    void setExtraDevices(QList<ExtraDevice> extraDevices);
    void addExtraDevice(const QString& path, const QByteArray& serialNumber = {});
    QList<ExtraDevice> extraDevices() const;

    // Opening reuses the last listing of the system's FTDI ports for this
    // long; after that it asks the system again.
    static constexpr qint64 ListingFreshMs = 10000;

    // Time-outs in force until setTimeouts is called.
    static constexpr quint32 DefaultReadTimeoutMs = 0;
    static constexpr quint32 DefaultWriteTimeoutMs = 1000;

    FtStatus deviceCount(quint32& count) override;
    FtStatus serialNumberByIndex(quint32 index, char* buffer, quint32 bufferSize) override;
    FtStatus openBySerialNumber(const char* serial) override;
    FtStatus resetDevice() override;
    FtStatus setBaudRate(quint32 baudRate) override;
    FtStatus setDataCharacteristics(quint8 wordLength, quint8 stopBits, quint8 parity) override;
    FtStatus setTimeouts(quint32 readMs, quint32 writeMs) override;
    FtStatus setRts() override;
    FtStatus setDtr() override;
    FtStatus write(const char* data, quint32 count, quint32& written) override;
    FtStatus read(char* buffer, quint32 count, quint32& received) override;
    FtStatus close() override;

private:
    struct ListedDevice {
        QByteArray serialNumber;
        QString path;
    };
    // The same name for a path in every listing and every driver; two paths
    // share one only by a 1 in 2^64 chance.
    static QByteArray listedSerialNumber(const ExtraDevice& device);
    QList<ListedDevice> listDevices() const;
    void refreshListing();
    // The device path to open for a serial number, or empty when no attached
    // device has it. Listing the system's ports takes milliseconds, so the
    // listing discovery has just made is used while it is fresh, unless
    // `freshListing` asks for a new one.
    QString pathOf(const QByteArray& serialNumber, bool freshListing);
    static std::unique_ptr<QSerialPort> openPort(const QString& path);
    // Status for a port operation that failed: an I/O failure when the port
    // is gone, else `otherwise`. Clears the port's error.
    FtStatus failureStatus(FtStatus otherwise) const;

    QList<ExtraDevice> m_extraDevices;
    QList<ListedDevice> m_listed;
    QElapsedTimer m_listedAt;
    std::unique_ptr<QSerialPort> m_port;
    quint32 m_readTimeoutMs = DefaultReadTimeoutMs;
    quint32 m_writeTimeoutMs = DefaultWriteTimeoutMs;
};

} // namespace platform
