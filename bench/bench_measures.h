#pragma once

#include <QStringList>

#include <functional>

namespace bench {

// Wall-clock seconds `work` takes once, and the best of `runs` runs.
double secondsOf(const std::function<void()>& work);
double bestOf(int runs, const std::function<void()>& work);

// Peak resident memory, in bytes, of this program run afresh with `args`;
// -1 when it cannot be run or fails.
long childPeakBytes(const QStringList& args);

// A figure of this process from /proc/self/status, in KiB, such as
// "VmRSS:" (resident now) or "VmHWM:" (resident at most); -1 when unknown.
long ownStatusKiB(const char* key);

// Processor seconds (user and system) this process has used so far.
double ownCpuSeconds();
// Processor seconds (user and system) the process `pid` has used so far,
// with those of its children that have ended when `withEndedChildren`; 0
// when it is not running.
double processCpuSeconds(long pid, bool withEndedChildren);
// The system's one-minute load average, from /proc/loadavg; -1 when unknown.
double loadAverage();
// The processor ticks of the whole machine so far, all processors together,
// from /proc/stat: those spent busy and all of them; false when unknown.
bool machineCpuTicks(qint64& busy, qint64& total);
// The processors this machine has online.
int processorCount();

} // namespace bench
