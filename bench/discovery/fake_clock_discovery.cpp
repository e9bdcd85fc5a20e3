/*
 * Runs discovery over silent emulated machines round after round and turns the timings into
 * figures per device. The emulator and the link share one fake clock, so a wait shows in its tick
 * count while the real timer sees only computing. After the rounds that clock is advanced on its
 * own, to price the sleeps counted during them. Both arguments must be at least 1, because they
 * are used as divisors.
 */
#include "fake_clock_discovery.h"

#include "fakes/fake_clock.h"
#include "machine/d2xx_ansi_unit.h"
#include "machine/emulator/emulated_bridge_driver.h"
#include "machine/emulator/machine_emulator.h"
#include "machine/machine_discovery.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

FakeClockFigures measureFakeClockDiscovery(int devices, int rounds)
{
    FakeClock clock;
    machine::emulator::MachineEmulator emulator(clock);
    for (int i = 0; i < devices; ++i)
        emulator.addMachine("SILENT" + QByteArray::number(i)).faults.silent = true;
    machine::emulator::EmulatedBridgeDriver bridge(emulator);
    machine::D2XXAnsiUnit link(bridge, clock);

    FakeClockFigures figures;
    std::vector<double> perDevice;
    const int sleepsBefore = clock.sleeps();
    for (int round = 0; round < rounds; ++round) {
        const quint32 tickBefore = clock.tickCount();
        QElapsedTimer timer;
        timer.start();
        const machine::DiscoveryResult result = machine::MachineDiscovery(link).FindFTDI();
        perDevice.push_back(double(timer.nsecsElapsed()) / 1e6 / devices);
        // Overwritten each time, so the last round's figure stays.
        figures.virtualMsPerDevice = double(clock.tickCount() - tickBefore) / devices;
        figures.allSilent = figures.allSilent && result.outcome == machine::DiscoveryResult::Outcome::NoMachine;
    }

    // Integer division drops the remainder: 65 sleeps over 10 devices and 3 rounds count as 2.
    const int sleepsPerDevice = (clock.sleeps() - sleepsBefore) / (devices * rounds);
    QElapsedTimer timer;
    timer.start();
    // One device's share of sleeps for each round, hence the division by rounds alone.
    for (int i = 0; i < sleepsPerDevice * rounds; ++i)
        clock.advance(1);
    figures.clockMsPerDevice = double(timer.nsecsElapsed()) / 1e6 / rounds;

    std::sort(perDevice.begin(), perDevice.end());
    const size_t middle = perDevice.size() / 2;
    // With 4 rounds this is the mean of elements 1 and 2, with 5 it is element 2.
    figures.realMsPerDevice =
        perDevice.size() % 2 ? perDevice[middle] : (perDevice[middle - 1] + perDevice[middle]) / 2;
    figures.bestMsPerDevice = perDevice.front();
    figures.worstMsPerDevice = perDevice.back();
    return figures;
}
