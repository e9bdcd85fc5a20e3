/*
 * Finds the D2XX library at run time, collects its entry points and forwards each driver operation
 * to them. load() is the only way to get an object, and it hands one out only when every entry
 * point was found, so the methods call through the table without checking it. openBySerialNumber
 * must succeed before any operation on a device; the open handle is the one piece of state that
 * changes, and a null handle means closed. Library statuses pass through unchanged, while a
 * missing handle or bad pointer is answered here without a library call.
 */
#include "d2xx_library_driver.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// Our own declarations of the library's entry points, written from FTDI's
// documented signatures. On Windows DWORD and ULONG are 32-bit `unsigned
// long` and the calls use the stdcall convention; the Linux and macOS
// libraries declare both as 32-bit `unsigned int`.
#if defined(_WIN32)
#define TOLM_FT_CALL __stdcall
using FtDword = unsigned long;
using FtUlong = unsigned long;
#else
#define TOLM_FT_CALL
using FtDword = std::uint32_t;
using FtUlong = std::uint32_t;
#endif
using FtNativeStatus = FtUlong;
using FtHandle = void*;

// The quint32 values of the driver interface pass straight into these types, so a platform with
// another width must fail to build.
static_assert(sizeof(FtDword) == 4 && sizeof(FtUlong) == 4);

constexpr FtDword ListNumberOnly = 0x80000000u;
constexpr FtDword ListByIndex = 0x40000000u;
// Used twice: joined with ListByIndex it asks for a listed device's serial number, and in the open
// call it says that the text given is a serial number.
constexpr FtDword OpenBySerialNumber = 1;

constexpr FtStatus FtInvalidParameter = 6;

// The library writes at most 16 characters of serial number; the room is
// generous so a changed library cannot write past it.
constexpr int SerialScratchSize = 256;

using ListDevicesFn = FtNativeStatus(TOLM_FT_CALL*)(void*, void*, FtDword);
using OpenExFn = FtNativeStatus(TOLM_FT_CALL*)(void*, FtDword, FtHandle*);
using HandleFn = FtNativeStatus(TOLM_FT_CALL*)(FtHandle);
using SetBaudRateFn = FtNativeStatus(TOLM_FT_CALL*)(FtHandle, FtUlong);
using SetDataCharacteristicsFn = FtNativeStatus(TOLM_FT_CALL*)(FtHandle, unsigned char, unsigned char, unsigned char);
using SetTimeoutsFn = FtNativeStatus(TOLM_FT_CALL*)(FtHandle, FtUlong, FtUlong);
using TransferFn = FtNativeStatus(TOLM_FT_CALL*)(FtHandle, void*, FtDword, FtDword*);

} // namespace

// The pointers hold only while the library stays loaded.
struct D2xxLibraryDriver::EntryPoints {
    ListDevicesFn listDevices = nullptr;
    OpenExFn openEx = nullptr;
    HandleFn resetDevice = nullptr;
    SetBaudRateFn setBaudRate = nullptr;
    SetDataCharacteristicsFn setDataCharacteristics = nullptr;
    SetTimeoutsFn setTimeouts = nullptr;
    HandleFn setRts = nullptr;
    HandleFn setDtr = nullptr;
    TransferFn write = nullptr;
    TransferFn read = nullptr;
    HandleFn close = nullptr;
};

namespace {

// Fn is deduced from the field being filled. The cast is unchecked, so a wrong signature in the
// aliases above would compile and fail only at the call.
template <typename Fn>
bool resolve(QLibrary& library, const char* name, Fn& target, QStringList& missing)
{
    target = reinterpret_cast<Fn>(library.resolve(name));
    if (!target)
        missing << QString::fromLatin1(name);
    return target != nullptr;
}

// Goes on after a miss, so the error text can name every absent function at once. A partly filled
// table is dropped and never reaches a driver.
std::unique_ptr<D2xxLibraryDriver::EntryPoints> resolveAll(QLibrary& library, QStringList& missing)
{
    auto entry = std::make_unique<D2xxLibraryDriver::EntryPoints>();
    resolve(library, "FT_ListDevices", entry->listDevices, missing);
    resolve(library, "FT_OpenEx", entry->openEx, missing);
    resolve(library, "FT_ResetDevice", entry->resetDevice, missing);
    resolve(library, "FT_SetBaudRate", entry->setBaudRate, missing);
    resolve(library, "FT_SetDataCharacteristics", entry->setDataCharacteristics, missing);
    resolve(library, "FT_SetTimeouts", entry->setTimeouts, missing);
    resolve(library, "FT_SetRts", entry->setRts, missing);
    resolve(library, "FT_SetDtr", entry->setDtr, missing);
    resolve(library, "FT_Write", entry->write, missing);
    resolve(library, "FT_Read", entry->read, missing);
    resolve(library, "FT_Close", entry->close, missing);
    if (!missing.isEmpty())
        return nullptr;
    return entry;
}

} // namespace

QStringList D2xxLibraryDriver::defaultLibraryNames()
{
#if defined(_WIN32)
    return {QStringLiteral("ftd2xx.dll")};
#else
    return {QStringLiteral("libftd2xx.so"), QStringLiteral("libftd2xx.so.1")};
#endif
}

// A library that loads but lacks a function is passed over like one that does not load, and the
// next name is tried. The reasons gathered reach `error` only when all names fail; on success it
// is left untouched.
std::unique_ptr<D2xxLibraryDriver> D2xxLibraryDriver::load(const QStringList& libraryNames, QString* error)
{
    QStringList reasons;
    for (const QString& name : libraryNames) {
        auto library = std::make_unique<QLibrary>(name);
        if (!library->load()) {
            reasons << library->errorString();
            continue;
        }
        QStringList missing;
        auto entry = resolveAll(*library, missing);
        if (!entry) {
            reasons << QStringLiteral("%1 lacks %2").arg(library->fileName(), missing.join(QStringLiteral(", ")));
            continue;
        }
        // The constructor is private, which std::make_unique cannot reach.
        return std::unique_ptr<D2xxLibraryDriver>(new D2xxLibraryDriver(std::move(library), std::move(entry)));
    }
    if (error) {
        *error = reasons.isEmpty() ? QStringLiteral("No D2XX library name to try")
                                   : QStringLiteral("D2XX library not available: ") + reasons.join(QStringLiteral("; "));
    }
    return nullptr;
}

// Does a full load and drops the driver at once, so a true answer means that every entry point was
// found, not that a device is attached.
bool D2xxLibraryDriver::isAvailable()
{
    return load() != nullptr;
}

D2xxLibraryDriver::D2xxLibraryDriver(std::unique_ptr<QLibrary> library, std::unique_ptr<EntryPoints> entryPoints)
    : m_library(std::move(library)), m_entry(std::move(entryPoints))
{
}

D2xxLibraryDriver::~D2xxLibraryDriver()
{
    // With nothing open this returns FtInvalidHandle, which is of no interest here.
    close();
    // The library stays loaded: QLibrary::unload would unload it under
    // another driver loaded from the same file.
}

QString D2xxLibraryDriver::libraryPath() const
{
    return m_library->fileName();
}

FtStatus D2xxLibraryDriver::deviceCount(quint32& count)
{
    FtDword number = 0;
    const FtStatus status = m_entry->listDevices(&number, nullptr, ListNumberOnly);
    // On failure the caller's count keeps its old value.
    if (status == FtOk)
        count = number;
    return status;
}

// Works without an open device. A serial number too long for the buffer is cut and the status is
// still FtOk: with a bufferSize of 8, at most 7 characters and the terminator are copied. On
// failure the buffer is not touched.
FtStatus D2xxLibraryDriver::serialNumberByIndex(quint32 index, char* buffer, quint32 bufferSize)
{
    if (!buffer || bufferSize == 0)
        return FtInvalidParameter;
    char scratch[SerialScratchSize] = {};
    // The library takes the index itself in place of the first pointer.
    void* indexArgument = reinterpret_cast<void*>(static_cast<std::uintptr_t>(index));
    const FtStatus status = m_entry->listDevices(indexArgument, scratch, ListByIndex | OpenBySerialNumber);
    // Makes sure strlen below stops inside the array even if the library filled it without a
    // terminator.
    scratch[SerialScratchSize - 1] = '\0';
    if (status == FtOk) {
        const size_t length = qMin<size_t>(std::strlen(scratch), bufferSize - 1);
        std::memcpy(buffer, scratch, length);
        buffer[length] = '\0';
    }
    return status;
}

FtStatus D2xxLibraryDriver::openBySerialNumber(const char* serial)
{
    if (!serial)
        return FtInvalidParameter;
    // One device at a time: a second open releases the first.
    close();
    FtHandle handle = nullptr;
    // The old device is already closed by now, so a failed open leaves none open. The cast is
    // needed because the library takes a non-const pointer for a text it reads.
    const FtStatus status = m_entry->openEx(const_cast<char*>(serial), OpenBySerialNumber, &handle);
    if (status == FtOk)
        m_handle = handle;
    return status;
}

FtStatus D2xxLibraryDriver::resetDevice()
{
    // The same guard opens each operation below that needs a device: before an open, or after a
    // close, the caller gets FtInvalidHandle.
    if (!m_handle)
        return FtInvalidHandle;
    return m_entry->resetDevice(m_handle);
}

FtStatus D2xxLibraryDriver::setBaudRate(quint32 baudRate)
{
    if (!m_handle)
        return FtInvalidHandle;
    return m_entry->setBaudRate(m_handle, baudRate);
}

FtStatus D2xxLibraryDriver::setDataCharacteristics(quint8 wordLength, quint8 stopBits, quint8 parity)
{
    if (!m_handle)
        return FtInvalidHandle;
    return m_entry->setDataCharacteristics(m_handle, wordLength, stopBits, parity);
}

FtStatus D2xxLibraryDriver::setTimeouts(quint32 readMs, quint32 writeMs)
{
    if (!m_handle)
        return FtInvalidHandle;
    return m_entry->setTimeouts(m_handle, readMs, writeMs);
}

FtStatus D2xxLibraryDriver::setRts()
{
    if (!m_handle)
        return FtInvalidHandle;
    return m_entry->setRts(m_handle);
}

FtStatus D2xxLibraryDriver::setDtr()
{
    if (!m_handle)
        return FtInvalidHandle;
    return m_entry->setDtr(m_handle);
}

FtStatus D2xxLibraryDriver::write(const char* data, quint32 count, quint32& written)
{
    // Set first, so the early returns also report that nothing was sent.
    written = 0;
    if (!m_handle)
        return FtInvalidHandle;
    if (!data && count > 0)
        return FtInvalidParameter;
    FtDword done = 0;
    const FtStatus status = m_entry->write(m_handle, const_cast<char*>(data), count, &done);
    // Held to the requested count, so a caller advancing by `written` cannot run past its data.
    written = qMin<quint32>(done, count);
    return status;
}

// A time-out can end the read early, so callers must go by `received` and not assume that `count`
// bytes arrived. The buffer gets no terminator.
FtStatus D2xxLibraryDriver::read(char* buffer, quint32 count, quint32& received)
{
    received = 0;
    if (!m_handle)
        return FtInvalidHandle;
    if (!buffer && count > 0)
        return FtInvalidParameter;
    FtDword done = 0;
    const FtStatus status = m_entry->read(m_handle, buffer, count, &done);
    received = qMin<quint32>(done, count);
    return status;
}

FtStatus D2xxLibraryDriver::close()
{
    if (!m_handle)
        return FtInvalidHandle;
    // The handle is cleared before the library is called, so even a failed close leaves this
    // object closed and the old handle cannot be used or closed again.
    FtHandle handle = std::exchange(m_handle, nullptr);
    return m_entry->close(handle);
}

} // namespace platform
