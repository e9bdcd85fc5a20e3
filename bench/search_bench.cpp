// Measures the record search at a million records: building the search
// index, the memory it takes, and every keystroke of typing a media serial
// number, a media owner, a date and a record number into the search box,
// then clearing it. A keystroke is the filter and the list taking its
// result, as the window will do it.
//
//   search_bench [records]     (default 1,000,000)

#include "bench_measures.h"
#include "record_generator.h"

#include "records/record_database.h"
#include "records/record_list_model.h"
#include "records/record_search.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using records::RecordFilter;
using records::RecordSearchIndex;

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tolm-search-bench-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("tolm_log.csv"));
    if (!bench::generateRecordFile(path, count)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    records::RecordLines lines;
    if (!records::RecordDatabase(path).load(lines).ok) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(path));
        return 1;
    }
    records::RecordListModel model(lines);

    const long before = bench::ownStatusKiB("VmRSS:");
    RecordSearchIndex index;
    const double cpuBefore = bench::ownCpuSeconds();
    const double build = bench::secondsOf([&] { index.update(lines); });
    const double buildCpu = bench::ownCpuSeconds() - cpuBefore;
    const long after = bench::ownStatusKiB("VmRSS:");
    std::printf("%d records: index built in %.0f ms (%.0f ms of processor time), %.1f MB\n", count, build * 1000,
                buildCpu * 1000, (after - before) / 1024.0);
    RecordSearchIndex sliced;
    int slices = 0;
    double worstSlice = 0;
    for (bool done = false; !done; ++slices)
        worstSlice = std::max(worstSlice, bench::secondsOf([&] { done = sliced.update(lines, 20'000); }));
    std::printf("or in %d slices of 20,000 lines, the longest %.1f ms\n", slices, worstSlice * 1000);

    // What an operator types, each text one keystroke at a time, the box
    // emptied between them as the operator would.
    const QStringList typed{QStringLiteral("WD-WCC4N0012345"), QStringLiteral("County Council"),
                            QStringLiteral("05 Mar 2024"), QStringLiteral("765432"), QStringLiteral("zzz")};
    RecordFilter filter;
    double worst = 0;
    double worstCpu = 0;
    std::vector<double> all;
    for (const QString& text : typed) {
        std::printf("typing \"%s\":", qPrintable(text));
        for (qsizetype length = 1; length <= text.size() + 1; ++length) {
            // The last step clears the box: every record is listed again.
            const QString query = length <= text.size() ? text.left(length) : QString();
            size_t shown = 0;
            // Each keystroke timed alone, the filter as the keystroke before
            // it left it.
            filter.invalidate();
            filter.apply(index, text.left(length - 1));
            double best = 1e9;
            double bestCpu = 1e9;
            for (int round = 0; round < 3; ++round) {
                RecordFilter copy = filter;
                const double cpuStart = bench::ownCpuSeconds();
                best = std::min(best, bench::secondsOf([&] {
                    const std::vector<qsizetype>& rows = copy.apply(index, query);
                    if (copy.active())
                        model.showOnly(rows);
                    else
                        model.showAll();
                    shown = size_t(model.rowCount());
                }));
                bestCpu = std::min(bestCpu, bench::ownCpuSeconds() - cpuStart);
            }
            worst = std::max(worst, best);
            worstCpu = std::max(worstCpu, bestCpu);
            all.push_back(best);
            std::printf(" %.1f ms (%zu)", best * 1000, shown);
        }
        std::printf("\n");
        filter.invalidate();
    }
    std::sort(all.begin(), all.end());
    std::printf("keystrokes: median %.1f ms, worst %.1f ms (budget 50 ms); worst %.1f ms of processor time\n",
                all[all.size() / 2] * 1000, worst * 1000, worstCpu * 1000);
    return 0;
}
