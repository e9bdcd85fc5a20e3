#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace machine::emulator {
class MachineEmulator;
}
namespace platform {
class BridgeDriver;
class Clock;
} // namespace platform

namespace app {

// What the command line says about reaching the machine.
struct BridgeOptions {
    // "--demo": an emulated degausser in place of the real bridges.
    bool demo = false;
    // "--serial-device PATH" (or "--serial-device=PATH"): one more device for
    // the serial-port driver to list, such as the pseudo-terminal of
    // tolm-machine-emulator.
    QString serialDevice;
};

// `arguments` as QCoreApplication::arguments() gives them, program name
// first; a command line the program refuses gives no bridge options.
BridgeOptions ParseBridgeOptions(const QStringList& arguments);

// The bridge driver the program talks to the machine through, and what it
// runs on. The driver is declared last so it goes before the emulator it
// may point at.
struct BridgeChoice {
    enum class Kind { Demo, D2xxLibrary, SerialPorts };
    Kind kind = Kind::SerialPorts;
    std::unique_ptr<machine::emulator::MachineEmulator> emulator; // demo only
    std::unique_ptr<platform::BridgeDriver> driver;

    BridgeChoice();
    BridgeChoice(BridgeChoice&&) noexcept;
    BridgeChoice& operator=(BridgeChoice&&) noexcept;
    ~BridgeChoice();
};

// The USB serial number of the demo machine's bridge.
inline const QByteArray DemoBridgeSerial = QByteArrayLiteral("DEMO0001");

// With `demo`: one emulated degausser on its own bridge, living in `clock`'s
// time. Otherwise FTDI's D2XX library when it is installed and no serial
// device was named, else the system's serial ports (plus the named device).
BridgeChoice ChooseBridge(const BridgeOptions& options, platform::Clock& clock);

} // namespace app
