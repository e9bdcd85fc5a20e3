#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace platform {

// The operations of FTDI's D2XX driver that the machine link needs, over one
// device at a time. Every call returns a status; 0 is success.
using FtStatus = quint32;
inline constexpr FtStatus FtOk = 0;
inline constexpr FtStatus FtInvalidHandle = 1;
inline constexpr FtStatus FtDeviceNotFound = 2;
inline constexpr FtStatus FtDeviceNotOpened = 3;
inline constexpr FtStatus FtIoError = 4;
inline constexpr FtStatus FtOtherError = 18;

class BridgeDriver {
public:
    virtual ~BridgeDriver() = default;

    virtual FtStatus deviceCount(quint32& count) = 0;
    // Writes the NUL-terminated serial number of device `index` into
    // `buffer` (at most `bufferSize` bytes, terminator included).
    virtual FtStatus serialNumberByIndex(quint32 index, char* buffer, quint32 bufferSize) = 0;
    virtual FtStatus openBySerialNumber(const char* serial) = 0;
    virtual FtStatus resetDevice() = 0;
    virtual FtStatus setBaudRate(quint32 baudRate) = 0;
    virtual FtStatus setDataCharacteristics(quint8 wordLength, quint8 stopBits, quint8 parity) = 0;
    // A read returns when the requested count has arrived or the read
    // time-out has run out, whichever comes first.
    virtual FtStatus setTimeouts(quint32 readMs, quint32 writeMs) = 0;
    virtual FtStatus setRts() = 0;
    virtual FtStatus setDtr() = 0;
    virtual FtStatus write(const char* data, quint32 count, quint32& written) = 0;
    virtual FtStatus read(char* buffer, quint32 count, quint32& received) = 0;
    virtual FtStatus close() = 0;
};

} // namespace platform
