#pragma once

#include "platform/bridge_driver.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// The bridge driver over FTDI's own D2XX library, loaded when the program
// runs: the program starts and works (with the other drivers) on a computer
// where the library is not installed.
class D2xxLibraryDriver final : public BridgeDriver {
public:
    // The names tried in order: "ftd2xx.dll" on Windows, "libftd2xx.so" and
    // "libftd2xx.so.1" elsewhere.
    static QStringList defaultLibraryNames();

    // Loads the first of `libraryNames` that exists and offers every entry
    // point the driver needs. Null when none does; `error` then says why.
    static std::unique_ptr<D2xxLibraryDriver> load(const QStringList& libraryNames = defaultLibraryNames(),
                                                   QString* error = nullptr);
    static bool isAvailable();

    ~D2xxLibraryDriver() override;
    D2xxLibraryDriver(const D2xxLibraryDriver&) = delete;
    D2xxLibraryDriver& operator=(const D2xxLibraryDriver&) = delete;

    // Full path of the library that was loaded.
    QString libraryPath() const;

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

    struct EntryPoints;

private:
    D2xxLibraryDriver(std::unique_ptr<QLibrary> library, std::unique_ptr<EntryPoints> entryPoints);

    std::unique_ptr<QLibrary> m_library;
    std::unique_ptr<EntryPoints> m_entry;
    void* m_handle = nullptr;
};

} // namespace platform
