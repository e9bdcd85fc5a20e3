/*
 * Offers serial ports through calls and status codes in the style of D2XX. Devices are found by
 * serial number: deviceCount() takes a snapshot of the attached FTDI bridges and the extra
 * devices, serialNumberByIndex() reads from it, and openBySerialNumber() turns a number into a
 * path and opens it. A non-null m_port means a device is open, and the calls that work on it
 * return FtInvalidHandle without one. read() and write() block up to the set time-outs and report
 * a short transfer through their counts, not their status. A failed port operation goes through
 * failureStatus(), which tells a vanished device from a refused request.
 */
#include "serial_port_driver.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <cstring>
#include <limits>
#include <utility>

namespace platform {

namespace {

// The answer to null pointers and values out of range, given before the port is touched.
constexpr FtStatus FtInvalidParameter = 6;

} // namespace

SerialPortDriver::SerialPortDriver(QList<ExtraDevice> extraDevices)
    : m_extraDevices(std::move(extraDevices))
{
}

SerialPortDriver::~SerialPortDriver()
{
    close();
}

// The snapshot in m_listed is left alone, so indexes change at the next deviceCount(). Opening by
// serial number looks at m_extraDevices directly and sees the change at once.
void SerialPortDriver::setExtraDevices(QList<ExtraDevice> extraDevices)
{
    m_extraDevices = std::move(extraDevices);
}

void SerialPortDriver::addExtraDevice(const QString& path, const QByteArray& serialNumber)
{
    m_extraDevices.append({path, serialNumber});
}

QList<SerialPortDriver::ExtraDevice> SerialPortDriver::extraDevices() const
{
    return m_extraDevices;
}

// A device without a serial number gets one made from its path: NamedDevicePrefix and the first 8
// bytes of the SHA-256 digest as 16 upper-case hex digits. The same path gives the same number on
// every run, so a number that was stored can be opened again; a change to this rule would break
// that.
QByteArray SerialPortDriver::listedSerialNumber(const ExtraDevice& device)
{
    if (!device.serialNumber.isEmpty())
        return device.serialNumber;
    const QByteArray digest = QCryptographicHash::hash(device.path.toLocal8Bit(), QCryptographicHash::Sha256);
    return NamedDevicePrefix + digest.left(8).toHex().toUpper();
}

// Bridges come first, then the extra devices in the order they were added; this order is what the
// indexes of serialNumberByIndex() refer to.
QList<SerialPortDriver::ListedDevice> SerialPortDriver::listDevices() const
{
    QList<ListedDevice> devices;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& port : ports) {
        // A bridge without a serial number cannot be opened by one.
        if (port.hasVendorIdentifier() && port.vendorIdentifier() == FtdiVendorId && !port.serialNumber().isEmpty())
            devices.append({port.serialNumber().toLatin1(), port.systemLocation()});
    }
    for (const ExtraDevice& extra : m_extraDevices) {
        // A device file that has gone away is no longer attached, as an
        // unplugged bridge drops out of the list.
        if (QDir::isAbsolutePath(extra.path) && !QFileInfo::exists(extra.path))
            continue;
        devices.append({listedSerialNumber(extra), extra.path});
    }
    return devices;
}

// Needs a port, open or not. A device that is gone gives FtIoError whatever the caller suggests;
// otherwise the caller's own status is returned.
FtStatus SerialPortDriver::failureStatus(FtStatus otherwise) const
{
    // The error is read before clearError() wipes it. Clearing it keeps an old error from being
    // mistaken for the result of the next operation.
    const bool gone = !m_port->isOpen() || m_port->error() == QSerialPort::ResourceError
        || m_port->error() == QSerialPort::DeviceNotFoundError;
    m_port->clearError();
    return gone ? FtIoError : otherwise;
}

void SerialPortDriver::refreshListing()
{
    m_listed = listDevices();
    m_listedAt.start();
}

// Lists afresh at each call and so renumbers the devices; a caller should ask for the count first
// and then for the indexes below it.
FtStatus SerialPortDriver::deviceCount(quint32& count)
{
    refreshListing();
    count = static_cast<quint32>(m_listed.size());
    return FtOk;
}

// Uses the snapshot of the last listing, even an old one, so that the indexes fit the count
// already given out. It lists by itself only when that has not been done yet.
FtStatus SerialPortDriver::serialNumberByIndex(quint32 index, char* buffer, quint32 bufferSize)
{
    if (!buffer || bufferSize == 0)
        return FtInvalidParameter;
    if (!m_listedAt.isValid())
        refreshListing();
    if (index >= static_cast<quint32>(m_listed.size()))
        return FtDeviceNotFound;
    const QByteArray& serial = m_listed.at(index).serialNumber;
    // One byte is kept for the terminator: a serial number of 16 characters in a buffer of 16 is
    // cut to 15. A cut number is not reported and would not be found by openBySerialNumber().
    const size_t length = qMin<size_t>(static_cast<size_t>(serial.size()), bufferSize - 1);
    std::memcpy(buffer, serial.constData(), length);
    buffer[length] = '\0';
    return FtOk;
}

// Returns an empty string when the device is not there. Extra devices are tried first, need no
// listing, and win over a bridge with the same number.
QString SerialPortDriver::pathOf(const QByteArray& serialNumber, bool freshListing)
{
    for (const ExtraDevice& extra : std::as_const(m_extraDevices)) {
        if (listedSerialNumber(extra) == serialNumber)
            return QDir::isAbsolutePath(extra.path) && !QFileInfo::exists(extra.path) ? QString() : extra.path;
    }
    // A recent listing is reused to spare the search through the system's ports; freshListing
    // forces a new one.
    if (freshListing || !m_listedAt.isValid() || m_listedAt.hasExpired(ListingFreshMs))
        refreshListing();
    for (const ListedDevice& device : std::as_const(m_listed)) {
        if (device.serialNumber == serialNumber)
            return device.path;
    }
    return {};
}

// Returns an open port or null. The port starts at 9600 baud, 8 data bits, no parity, one stop bit
// and no flow control, until the caller sets something else.
std::unique_ptr<QSerialPort> SerialPortDriver::openPort(const QString& path)
{
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(path);
    port->setBaudRate(9600);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    if (!port->open(QIODevice::ReadWrite))
        return nullptr;
    return port;
}

// Closes the current device first, because a serial port is opened exclusively and the one asked
// for may be the one already open. If opening then fails, no device is open.
FtStatus SerialPortDriver::openBySerialNumber(const char* serial)
{
    if (!serial)
        return FtInvalidParameter;
    close();
    const QByteArray serialNumber(serial);
    const QString path = pathOf(serialNumber, false);
    std::unique_ptr<QSerialPort> port = path.isEmpty() ? nullptr : openPort(path);
    if (!port) {
        // The bridge may have been plugged in again since the last listing
        // and have a new device path.
        const QString freshPath = pathOf(serialNumber, true);
        if (freshPath.isEmpty())
            return FtDeviceNotFound;
        // A second attempt is made only when the new listing gives another path. The same path has
        // just failed, and the answer is then FtDeviceNotOpened; a number that is not listed gives
        // FtDeviceNotFound.
        if (freshPath != path)
            port = openPort(freshPath);
        if (!port)
            return FtDeviceNotOpened;
    }
    m_port = std::move(port);
    // Time-outs do not carry over from the device opened before.
    m_readTimeoutMs = DefaultReadTimeoutMs;
    m_writeTimeoutMs = DefaultWriteTimeoutMs;
    return FtOk;
}

// Empties the input and output buffers; baud rate, format and time-outs stay as they are.
FtStatus SerialPortDriver::resetDevice()
{
    if (!m_port)
        return FtInvalidHandle;
    return m_port->clear(QSerialPort::AllDirections) ? FtOk : failureStatus(FtOtherError);
}

FtStatus SerialPortDriver::setBaudRate(quint32 baudRate)
{
    if (!m_port)
        return FtInvalidHandle;
    // Qt takes a signed rate. Anything above 2147483647 would turn negative in the cast below.
    if (baudRate == 0 || baudRate > static_cast<quint32>(std::numeric_limits<qint32>::max()))
        return FtInvalidParameter;
    return m_port->setBaudRate(static_cast<qint32>(baudRate)) ? FtOk : failureStatus(FtOtherError);
}

// Translates the three codes before setting anything, so an unknown code leaves the port as it
// was. For 7 data bits, even parity and one stop bit the arguments are 7, 0, 2.
FtStatus SerialPortDriver::setDataCharacteristics(quint8 wordLength, quint8 stopBits, quint8 parity)
{
    if (!m_port)
        return FtInvalidHandle;

    QSerialPort::DataBits dataBits;
    switch (wordLength) {
    case 5: dataBits = QSerialPort::Data5; break;
    case 6: dataBits = QSerialPort::Data6; break;
    case 7: dataBits = QSerialPort::Data7; break;
    case 8: dataBits = QSerialPort::Data8; break;
    default: return FtInvalidParameter;
    }
    // D2XX codes: stop bits 0 one, 1 one and a half, 2 two; parity 0 none,
    // 1 odd, 2 even, 3 mark, 4 space.
    QSerialPort::StopBits stop;
    switch (stopBits) {
    case 0: stop = QSerialPort::OneStop; break;
    case 1: stop = QSerialPort::OneAndHalfStop; break;
    case 2: stop = QSerialPort::TwoStop; break;
    default: return FtInvalidParameter;
    }
    QSerialPort::Parity parityMode;
    switch (parity) {
    case 0: parityMode = QSerialPort::NoParity; break;
    case 1: parityMode = QSerialPort::OddParity; break;
    case 2: parityMode = QSerialPort::EvenParity; break;
    case 3: parityMode = QSerialPort::MarkParity; break;
    case 4: parityMode = QSerialPort::SpaceParity; break;
    default: return FtInvalidParameter;
    }

    // Stops at the first setting the port refuses; those before it remain in force.
    const bool ok = m_port->setDataBits(dataBits) && m_port->setStopBits(stop) && m_port->setParity(parityMode)
        && m_port->setFlowControl(QSerialPort::NoFlowControl);
    return ok ? FtOk : failureStatus(FtOtherError);
}

FtStatus SerialPortDriver::setTimeouts(quint32 readMs, quint32 writeMs)
{
    if (!m_port)
        return FtInvalidHandle;
    m_readTimeoutMs = readMs;
    m_writeTimeoutMs = writeMs;
    return FtOk;
}

FtStatus SerialPortDriver::setRts()
{
    if (!m_port)
        return FtInvalidHandle;
    return m_port->setRequestToSend(true) ? FtOk : failureStatus(FtOtherError);
}

FtStatus SerialPortDriver::setDtr()
{
    if (!m_port)
        return FtInvalidHandle;
    return m_port->setDataTerminalReady(true) ? FtOk : failureStatus(FtOtherError);
}

// Sends the bytes and waits until they are out or the time is up. Running out of time still gives
// FtOk, so the caller has to compare written with count.
FtStatus SerialPortDriver::write(const char* data, quint32 count, quint32& written)
{
    written = 0;
    if (!m_port)
        return FtInvalidHandle;
    if (!data && count > 0)
        return FtInvalidParameter;
    if (count == 0)
        return FtOk;
    if (!m_port->isOpen())
        return FtIoError;

    // This only queues the bytes in QSerialPort; the waiting below is what sends them.
    const qint64 queued = m_port->write(data, count);
    if (queued < 0)
        return failureStatus(FtIoError);
    // One deadline covers the whole transfer: with 300 ms, a first wait of 200 ms leaves 100 ms
    // for the rest.
    const QDeadlineTimer deadline(m_writeTimeoutMs);
    FtStatus status = FtOk;
    while (m_port->bytesToWrite() > 0) {
        const qint64 remaining = deadline.remainingTime();
        if (remaining <= 0)
            break;
        // The wait takes an int, and a time-out given as quint32 can exceed it, hence the limit. A
        // wait that times out goes back to the deadline check, which ends the loop.
        if (!m_port->waitForBytesWritten(static_cast<int>(qMin<qint64>(remaining, std::numeric_limits<int>::max())))) {
            if (m_port->error() == QSerialPort::TimeoutError) {
                m_port->clearError();
                continue;
            }
            status = failureStatus(FtIoError);
            break;
        }
    }
    // With 10 bytes queued and 4 still waiting, written is 6. If the port has closed, its queue
    // can no longer be asked and nothing is counted as written.
    const qint64 left = m_port->isOpen() ? m_port->bytesToWrite() : queued;
    written = static_cast<quint32>(qMax<qint64>(0, queued - left));
    // Bytes that did not leave within the time-out are dropped, as the
    // bridge would, so they cannot turn up in the middle of a later command.
    if (left > 0 && m_port->isOpen())
        m_port->clear(QSerialPort::Output);
    return status;
}

// Returns FtOk both for a full buffer and for a time-out, so received tells how much came. After a
// failure it still counts the bytes that arrived before it.
FtStatus SerialPortDriver::read(char* buffer, quint32 count, quint32& received)
{
    received = 0;
    if (!m_port)
        return FtInvalidHandle;
    if (!buffer && count > 0)
        return FtInvalidParameter;
    if (!m_port->isOpen())
        return FtIoError;

    // Wait for more after every arrival until the count is complete or the
    // time-out has run out: a reply trickling in byte by byte is collected
    // whole, exactly as the bridge's own read would.
    const QDeadlineTimer deadline(m_readTimeoutMs);
    while (true) {
        // Of 4 bytes wanted, a first read that gets 1 is followed by one for 3 at buffer + 1. A
        // result of 0 just means that nothing has arrived yet; a negative one is a failure.
        const qint64 got = m_port->read(buffer + received, count - received);
        if (got < 0)
            return failureStatus(FtIoError);
        received += static_cast<quint32>(got);
        if (received >= count)
            return FtOk;
        const qint64 remaining = deadline.remainingTime();
        if (remaining <= 0)
            return FtOk;
        if (!m_port->waitForReadyRead(static_cast<int>(qMin<qint64>(remaining, std::numeric_limits<int>::max())))) {
            if (m_port->error() == QSerialPort::TimeoutError) {
                m_port->clearError();
                continue;
            }
            return failureStatus(FtIoError);
        }
    }
}

// FtInvalidHandle means that nothing was open, which openBySerialNumber() and the destructor
// ignore.
FtStatus SerialPortDriver::close()
{
    if (!m_port)
        return FtInvalidHandle;
    // m_port is emptied before the port is closed, so the driver already counts as closed while
    // that happens.
    std::unique_ptr<QSerialPort> port = std::exchange(m_port, nullptr);
    port->close();
    return FtOk;
}

} // namespace platform
