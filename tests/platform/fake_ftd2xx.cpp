// A stand-in for FTDI's D2XX library with the documented entry points, for
// checking that the loader passes every argument as the library expects.
// Two devices, serial numbers "FT0001" and "FT0002"; every call is logged.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#if defined(_WIN32)
#define FAKE_EXPORT extern "C" __declspec(dllexport)
#define FAKE_CALL __stdcall
using Dword = unsigned long;
#else
// C linkage keeps the names unmangled, so the loader can find them by name, and default visibility
// exports them even where symbols are hidden. Dword is a fixed 32-bit type here because unsigned
// long has 64 bits on many systems other than Windows.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))
#define FAKE_CALL
using Dword = std::uint32_t;
#endif
using Status = Dword;
using Handle = void*;

namespace {

const char* const serials[] = {"FT0001", "FT0002"};
// Only the addresses serve, as handles; the values are never read. Each index matches the serial
// number at the same index above.
int devices[2];
// The log, the reply and the failures are shared by all entry points and last until
// fake_ftd2xx_reset, so a test must reset them before it starts.
std::string callLog;
std::string pendingReply;
std::map<std::string, Status> failures;

// Logs the call before looking for a failure, so failing calls appear in the log too. A failure is
// not used up: it is returned on each call of that function until the next reset. Status 0 means
// success.
Status logged(const std::string& name, const std::string& line)
{
    callLog += line + "\n";
    const auto failure = failures.find(name);
    return failure == failures.end() ? 0 : failure->second;
}

// Compares addresses without following the pointer, so a null or foreign handle is logged as
// "bad-handle" and does not crash.
std::string handleName(Handle handle)
{
    for (int i = 0; i < 2; ++i) {
        if (handle == &devices[i])
            return serials[i];
    }
    return "bad-handle";
}

} // namespace

// The pointer leads into the log itself and may dangle after the next logged call or reset, so the
// caller must copy the text at once.
FAKE_EXPORT const char* fake_ftd2xx_log()
{
    return callLog.c_str();
}

// The reply must not be null, as it is assigned to a std::string. An empty one makes reads return
// no bytes.
FAKE_EXPORT void fake_ftd2xx_reset(const char* reply)
{
    callLog.clear();
    failures.clear();
    pendingReply = reply;
}

// The name must be spelled as the entry point is, since it is looked up by exact match; any other
// name has no effect.
FAKE_EXPORT void fake_ftd2xx_fail(const char* function, unsigned status)
{
    failures[function] = status;
}

// The flags decide what arg1 is: a pointer that receives the count, or the device index itself
// passed in place of a pointer.
FAKE_EXPORT Status FAKE_CALL FT_ListDevices(void* arg1, void* arg2, Dword flags)
{
    char line[128];
    if (flags == 0x80000000u) {
        std::snprintf(line, sizeof line, "FT_ListDevices count flags=%08lx arg2=%s", static_cast<unsigned long>(flags),
                      arg2 ? "set" : "null");
        const Status status = logged("FT_ListDevices", line);
        // The count is written only on success, so the caller's variable keeps its value when a
        // failure is set.
        if (status == 0)
            *static_cast<Dword*>(arg1) = 2;
        return status;
    }
    const auto index = reinterpret_cast<std::uintptr_t>(arg1);
    std::snprintf(line, sizeof line, "FT_ListDevices index=%lu flags=%08lx", static_cast<unsigned long>(index),
                  static_cast<unsigned long>(flags));
    const Status status = logged("FT_ListDevices", line);
    if (status != 0)
        return status;
    // The call is already logged here, so a wrong flag or index can be seen in the log even though
    // nothing is written to arg2.
    if (flags != 0x40000001u || index >= 2)
        return 2;
    // No length is passed, so arg2 must have room for seven bytes: six characters and the
    // terminating NUL.
    std::strcpy(static_cast<char*>(arg2), serials[index]);
    return 0;
}

FAKE_EXPORT Status FAKE_CALL FT_OpenEx(void* arg1, Dword flags, Handle* handle)
{
    const std::string serial = static_cast<const char*>(arg1);
    const Status status = logged("FT_OpenEx", "FT_OpenEx " + serial + " flags=" + std::to_string(flags));
    if (status != 0)
        return status;
    for (int i = 0; i < 2; ++i) {
        // Nothing records that a device is open; opening one again gives the same handle. The
        // handle is left untouched when no serial number matches.
        if (flags == 1 && serial == serials[i]) {
            *handle = &devices[i];
            return 0;
        }
    }
    return 2;
}

FAKE_EXPORT Status FAKE_CALL FT_ResetDevice(Handle handle)
{
    return logged("FT_ResetDevice", "FT_ResetDevice " + handleName(handle));
}

FAKE_EXPORT Status FAKE_CALL FT_SetBaudRate(Handle handle, Dword baud)
{
    return logged("FT_SetBaudRate", "FT_SetBaudRate " + handleName(handle) + " " + std::to_string(baud));
}

FAKE_EXPORT Status FAKE_CALL FT_SetDataCharacteristics(Handle handle, unsigned char word, unsigned char stop,
                                                       unsigned char parity)
{
    return logged("FT_SetDataCharacteristics", "FT_SetDataCharacteristics " + handleName(handle) + " "
                      + std::to_string(word) + " " + std::to_string(stop) + " " + std::to_string(parity));
}

FAKE_EXPORT Status FAKE_CALL FT_SetTimeouts(Handle handle, Dword readMs, Dword writeMs)
{
    return logged("FT_SetTimeouts",
                  "FT_SetTimeouts " + handleName(handle) + " " + std::to_string(readMs) + " " + std::to_string(writeMs));
}

FAKE_EXPORT Status FAKE_CALL FT_SetRts(Handle handle)
{
    return logged("FT_SetRts", "FT_SetRts " + handleName(handle));
}

FAKE_EXPORT Status FAKE_CALL FT_SetDtr(Handle handle)
{
    return logged("FT_SetDtr", "FT_SetDtr " + handleName(handle));
}

FAKE_EXPORT Status FAKE_CALL FT_Write(Handle handle, void* data, Dword count, Dword* written)
{
    // The data goes into the log as raw bytes of the given count, so "~\r" shows as those two
    // characters before the line end.
    const Status status = logged("FT_Write", "FT_Write " + handleName(handle) + " "
                                     + std::string(static_cast<const char*>(data), count));
    *written = status == 0 ? count : 0;
    return status;
}

FAKE_EXPORT Status FAKE_CALL FT_Read(Handle handle, void* buffer, Dword count, Dword* received)
{
    const Status status = logged("FT_Read", "FT_Read " + handleName(handle) + " " + std::to_string(count));
    // Gives at most what is left of the reply: with 32 bytes pending and 1000 asked for, n is 32.
    // A failing read gives 0.
    const size_t n = status == 0 ? std::min<size_t>(count, pendingReply.size()) : 0;
    std::memcpy(buffer, pendingReply.data(), n);
    // What was read is removed, so the next read continues from there; a failed read removes
    // nothing and the reply stays pending.
    pendingReply.erase(0, n);
    *received = static_cast<Dword>(n);
    return status;
}

#ifndef FAKE_FTD2XX_WITHOUT_CLOSE
// Left out when the macro is defined, which gives a library that lacks one entry point.
FAKE_EXPORT Status FAKE_CALL FT_Close(Handle handle)
{
    return logged("FT_Close", "FT_Close " + handleName(handle));
}
#endif
