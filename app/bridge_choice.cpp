#include "bridge_choice.h"

#include "command_line.h"

#include "machine/emulator/emulated_bridge_driver.h"
#include "machine/emulator/machine_emulator.h"
#include "platform/d2xx_library_driver.h"
#include "platform/serial_port_driver.h"

namespace app {

namespace {

// A degausser that identifies itself like a real one and finishes a run
// quickly enough to try the whole workflow in a demonstration.
void addDemoMachine(machine::emulator::MachineEmulator& emulator)
{
    machine::emulator::EmulatedMachine& degausser = emulator.addMachine(DemoBridgeSerial);
    degausser.identity.type = "D";
    degausser.identity.model = "DG-2400";
    degausser.identity.serial = "210587";
    degausser.identity.firmware = "3.12";
    degausser.identity.destroyTimeS = 8;
    degausser.identity.cycles = 1574;
    degausser.result.code = "0";
    degausser.result.volts = "365";
    degausser.result.gauss = "9120";
}

} // namespace

BridgeChoice::BridgeChoice() = default;
BridgeChoice::BridgeChoice(BridgeChoice&&) noexcept = default;
BridgeChoice& BridgeChoice::operator=(BridgeChoice&&) noexcept = default;
BridgeChoice::~BridgeChoice() = default;

BridgeOptions ParseBridgeOptions(const QStringList& arguments)
{
    return ParseCommandLine(arguments).bridge;
}

BridgeChoice ChooseBridge(const BridgeOptions& options, platform::Clock& clock)
{
    BridgeChoice choice;
    if (options.demo) {
        choice.kind = BridgeChoice::Kind::Demo;
        choice.emulator = std::make_unique<machine::emulator::MachineEmulator>(clock);
        addDemoMachine(*choice.emulator);
        choice.driver = std::make_unique<machine::emulator::EmulatedBridgeDriver>(*choice.emulator);
        return choice;
    }

    // A device named on the command line is reachable only through the
    // serial ports, so it decides against the D2XX library.
    if (options.serialDevice.isEmpty()) {
        if (std::unique_ptr<platform::D2xxLibraryDriver> library = platform::D2xxLibraryDriver::load()) {
            choice.kind = BridgeChoice::Kind::D2xxLibrary;
            choice.driver = std::move(library);
            return choice;
        }
    }

    auto serialPorts = std::make_unique<platform::SerialPortDriver>();
    if (!options.serialDevice.isEmpty())
        serialPorts->addExtraDevice(options.serialDevice);
    choice.kind = BridgeChoice::Kind::SerialPorts;
    choice.driver = std::move(serialPorts);
    return choice;
}

} // namespace app
