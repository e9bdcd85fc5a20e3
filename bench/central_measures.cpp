/*
 * Condenses store times into a few figures and measures the server's processor time as the
 * difference between two snapshots, the first taken by the caller before the work.
 */
#include "central_measures.h"

#include "bench_measures.h"
#include "pg_test_server.h"

#include <algorithm>

namespace bench {

Latencies latenciesOf(std::vector<double> micro)
{
    if (micro.empty())
        return {};
    std::sort(micro.begin(), micro.end());
    // Positions in sorted order, without interpolation: of 200 times, the median is index 100, the
    // 99th percentile index 198 and the longest index 199. A single time serves as all three.
    return {micro[micro.size() / 2], micro[micro.size() * 99 / 100], micro.back(), micro.size()};
}

QString summary(const std::vector<double>& micro)
{
    if (micro.empty())
        return QStringLiteral("no stores");
    const Latencies of = latenciesOf(micro);
    return QStringLiteral("median %1 us, 99th %2 us, longest %3 us (%4 stores)")
        .arg(of.median, 0, 'f', 1)
        .arg(of.p99, 0, 'f', 1)
        .arg(of.longest, 0, 'f', 1)
        .arg(of.count);
}

QHash<long, double> serverCpuSeconds(const PgTestServer& server)
{
    QHash<long, double> seconds;
    const QList<long> processes = server.processes();
    for (qsizetype i = 0; i < processes.size(); ++i)
        seconds.insert(processes[i], processCpuSeconds(processes[i], i == 0));
    return seconds;
}

double serverCpuSince(const PgTestServer& server, const QHash<long, double>& before)
{
    double used = 0;
    // A process started since `before` has no entry there, so value() gives 0 and its whole time
    // counts.
    for (const auto& [process, seconds] : serverCpuSeconds(server).asKeyValueRange())
        used += seconds - before.value(process);
    return used;
}

} // namespace bench
