#pragma once

#include <QHash>
#include <QString>

#include <vector>

class PgTestServer;

namespace bench {

// Store times of a station, in microseconds.
struct Latencies {
    double median = 0;
    double p99 = 0;
    double longest = 0;
    size_t count = 0;
};
Latencies latenciesOf(std::vector<double> micro);
// "median 12.0 us, 99th 40.1 us, longest 900.2 us (1500 stores)".
QString summary(const std::vector<double>& micro);

// What each of the server's processes has used of the processors so far;
// the main process with its ended children.
QHash<long, double> serverCpuSeconds(const PgTestServer& server);
// Processor seconds all the server's processes used since `before`.
double serverCpuSince(const PgTestServer& server, const QHash<long, double>& before);

} // namespace bench
