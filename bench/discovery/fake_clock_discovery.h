#pragma once

// What discovery itself costs per device, with every wait in virtual time:
// the link, the discovery and the in-process emulator run exactly as
// "Find Machine" runs them, over silent devices, while a fake clock stands
// in for the 1000 ms wait and the 800 ms read time-out. The real time spent
// is then all the program's own.
struct FakeClockFigures {
    double realMsPerDevice = 0;    // median over the rounds
    double bestMsPerDevice = 0;
    double worstMsPerDevice = 0;
    double virtualMsPerDevice = 0; // the waits discovery was told to make
    // Of the real time, what the fake clock spends moving itself on as often
    // as discovery sleeps (its local date and time are recomputed each time):
    // a cost of the measurement, not of the program.
    double clockMsPerDevice = 0;
    bool allSilent = true;         // every round ended with no machine found
};

FakeClockFigures measureFakeClockDiscovery(int devices, int rounds);
