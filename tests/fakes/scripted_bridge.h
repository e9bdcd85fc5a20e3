#pragma once

#include "fake_clock.h"

#include "platform/bridge_driver.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>

// A bridge driver that plays back a script on virtual time. Each device has
// a serial number, statuses to fail its listing, opening or reads, and the
// byte chunks it sends, each available once `afterMs` of the clock have
// passed since the device was last opened. A read returns at once with what
// is already available; with nothing available it waits out the read
// time-out on the clock and returns what arrived meanwhile. Every call is
// recorded in `calls`, e.g. "count", "serial 0", "open A1", "reset",
// "baud 9600", "data 8 2 0", "timeouts 800 800", "rts", "dtr", "write ~\r",
// "read 1000", "close".
class ScriptedBridge final : public platform::BridgeDriver {
public:
    struct Chunk {
        quint32 afterMs;
        QByteArray bytes;
    };
    struct Device {
        QByteArray serial;
        platform::FtStatus listStatus = platform::FtOk;
        platform::FtStatus openStatus = platform::FtOk;
        platform::FtStatus readStatus = platform::FtOk;
        QList<Chunk> chunks;
    };

    explicit ScriptedBridge(FakeClock& clock) : m_clock(clock) {}

    Device& addDevice(const QByteArray& serial)
    {
        devices.append(Device{serial, platform::FtOk, platform::FtOk, platform::FtOk, {}});
        return devices.last();
    }

    bool isOpen() const { return openDevice >= 0; }
    QList<QByteArray> writtenTo(const QByteArray& serial) const
    {
        QList<QByteArray> bytes;
        for (const auto& [device, data] : writes)
            if (device == serial)
                bytes.append(data);
        return bytes;
    }

    platform::FtStatus deviceCount(quint32& count) override
    {
        calls.append(QStringLiteral("count"));
        if (countStatus == platform::FtOk)
            count = static_cast<quint32>(devices.size());
        return countStatus;
    }

    platform::FtStatus serialNumberByIndex(quint32 index, char* buffer, quint32 bufferSize) override
    {
        calls.append(QStringLiteral("serial %1").arg(index));
        if (index >= static_cast<quint32>(devices.size()))
            return platform::FtDeviceNotFound;
        const Device& device = devices[index];
        if (device.listStatus != platform::FtOk)
            return device.listStatus;
        // Like a careless driver, fills the whole buffer when the serial
        // number is too long and leaves no terminator.
        const quint32 length = std::min<quint32>(static_cast<quint32>(device.serial.size()), bufferSize);
        std::memcpy(buffer, device.serial.constData(), length);
        if (length < bufferSize)
            buffer[length] = '\0';
        return platform::FtOk;
    }

    platform::FtStatus openBySerialNumber(const char* serial) override
    {
        const QByteArray wanted(serial);
        calls.append(QStringLiteral("open ") + QString::fromLatin1(wanted));
        for (qsizetype i = 0; i < devices.size(); ++i) {
            if (devices[i].serial != wanted)
                continue;
            if (devices[i].openStatus != platform::FtOk)
                return devices[i].openStatus;
            openDevice = static_cast<int>(i);
            m_openedAt = m_clock.tickCount();
            return platform::FtOk;
        }
        return platform::FtDeviceNotFound;
    }

    platform::FtStatus resetDevice() override { return onOpen(QStringLiteral("reset")); }
    platform::FtStatus setBaudRate(quint32 baudRate) override { return onOpen(QStringLiteral("baud %1").arg(baudRate)); }
    platform::FtStatus setDataCharacteristics(quint8 wordLength, quint8 stopBits, quint8 parity) override
    {
        return onOpen(QStringLiteral("data %1 %2 %3").arg(wordLength).arg(stopBits).arg(parity));
    }
    platform::FtStatus setTimeouts(quint32 readMs, quint32 writeMs) override
    {
        readTimeoutMs = readMs;
        return onOpen(QStringLiteral("timeouts %1 %2").arg(readMs).arg(writeMs));
    }
    platform::FtStatus setRts() override { return onOpen(QStringLiteral("rts")); }
    platform::FtStatus setDtr() override { return onOpen(QStringLiteral("dtr")); }

    platform::FtStatus write(const char* data, quint32 count, quint32& written) override
    {
        const QByteArray bytes(data, static_cast<qsizetype>(count));
        written = 0;
        const platform::FtStatus status = onOpen(QStringLiteral("write ") + QString::fromLatin1(bytes));
        if (status != platform::FtOk)
            return status;
        writes.append({devices[openDevice].serial, bytes});
        written = count;
        return platform::FtOk;
    }

    platform::FtStatus read(char* buffer, quint32 count, quint32& received) override
    {
        received = 0;
        const platform::FtStatus status = onOpen(QStringLiteral("read %1").arg(count));
        if (status != platform::FtOk)
            return status;
        Device& device = devices[openDevice];
        if (device.readStatus != platform::FtOk)
            return device.readStatus;
        if (!chunkAvailable(device))
            m_clock.advance(readTimeoutMs);
        while (received < count && chunkAvailable(device)) {
            Chunk& chunk = device.chunks.first();
            const quint32 take = std::min<quint32>(count - received, static_cast<quint32>(chunk.bytes.size()));
            std::memcpy(buffer + received, chunk.bytes.constData(), take);
            received += take;
            chunk.bytes.remove(0, take);
            if (chunk.bytes.isEmpty())
                device.chunks.removeFirst();
        }
        return platform::FtOk;
    }

    platform::FtStatus close() override
    {
        const platform::FtStatus status = onOpen(QStringLiteral("close"));
        openDevice = -1;
        return status;
    }

    platform::FtStatus countStatus = platform::FtOk;
    QList<Device> devices;
    QStringList calls;
    QList<std::pair<QByteArray, QByteArray>> writes; // serial number, bytes
    quint32 readTimeoutMs = 0;
    int openDevice = -1;

private:
    platform::FtStatus onOpen(const QString& call)
    {
        calls.append(call);
        return isOpen() ? platform::FtOk : platform::FtInvalidHandle;
    }

    bool chunkAvailable(const Device& device) const
    {
        return !device.chunks.isEmpty() && m_clock.tickCount() - m_openedAt >= device.chunks.first().afterMs;
    }

    FakeClock& m_clock;
    quint32 m_openedAt = 0;
};
