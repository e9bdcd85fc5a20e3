// Measures the record database at a million records: loading against
// `wc -l` on the same file, the memory a load takes, and the cost of one
// append at 1,000 and at 1,000,000 records.
//
//   records_bench [folder]      folder for the generated files (default: a
//                               new folder under the system temp folder,
//                               removed afterwards)

#include "bench_measures.h"
#include "record_generator.h"

#include "records/record_database.h"
#include "records/record_list_model.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using bench::generateRecordFile;
using bench::realisticRecord;
using records::RecordDatabase;
using records::RecordField;
using records::RecordFields;
using records::RecordLines;

namespace {

using bench::bestOf;
using bench::childPeakBytes;
using bench::secondsOf;

// The file names in main spell out both counts, so they have to change together with these.
constexpr int kLargeCount = 1'000'000;
constexpr int kSmallCount = 1'000;
constexpr int kAppends = 200;


struct AppendCost {
    double perAppend = 0;       // seconds
    double perSyncedAppend = 0; // seconds, with the disk sync the program does
    double refill = 0;          // seconds for the list refill and a screenful of rows
};

// Measures on a copy, so that the generated file keeps its record count. The list grows as it is
// measured: 10 appends to warm up, 3 rounds of 200 and 20 synced ones make 630, so the small case
// ends near 1,630 records.
AppendCost appendCost(const QString& source, const QString& work)
{
    // QFile::copy refuses to overwrite, so a copy left by an interrupted run has to go first.
    QFile::remove(work);
    QFile::copy(source, work);
    RecordDatabase database(work);
    // Without the sync the appends show the program's own work, which is what the ratio between
    // the two sizes is about; the disk's part is measured separately below.
    database.setSyncEnabled(false);
    RecordLines lines;
    database.load(lines);
    records::RecordListModel model(lines);
    std::mt19937 random(99);
    // Untimed, to keep what the first appends may cost extra out of the rounds.
    for (int i = 0; i < 10; ++i)
        database.storeRecord(lines, realisticRecord(random, i));

    AppendCost cost;
    double best = 1e30;
    for (int round = 0; round < 3; ++round) {
        // Making the random record is inside the timed part, so perAppend includes it at both
        // sizes.
        const double total = secondsOf([&] {
            for (int i = 0; i < kAppends; ++i) {
                if (!database.storeRecord(lines, realisticRecord(random, i)).ok)
                    std::fprintf(stderr, "append failed\n");
            }
        });
        best = std::min(best, total / kAppends);
    }
    cost.perAppend = best;
    database.setSyncEnabled(true);
    // A single pass of 20, averaged, where the other two figures are the best of three.
    cost.perSyncedAppend = secondsOf([&] {
                               for (int i = 0; i < 20; ++i)
                                   database.storeRecord(lines, realisticRecord(random, i));
                           })
        / 20;
    // Reads every column of the first 40 rows after the refresh, so the cost of fetching cells is
    // included.
    cost.refill = bestOf(3, [&] {
        model.refresh();
        for (int row = 0; row < 40; ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                model.data(model.index(row, column));
    });
    QFile::remove(work);
    return cost;
}

} // namespace

int main(int argc, char** argv)
{
    // This mode and --idle take the arguments that main passes to childPeakBytes further down.
    // They must be handled first, or the option would be taken for the folder name.
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0) {
        RecordLines lines;
        // A load that succeeds but finds no lines also counts as failed.
        return RecordDatabase(QFile::decodeName(argv[2])).load(lines).ok && lines.count() > 0 ? 0 : 1;
    }
    if (argc == 2 && std::strcmp(argv[1], "--idle") == 0)
        return 0;

    // Made even when a folder is given, but then left empty; the two generated files stay in the
    // given folder.
    QTemporaryDir temporary(QDir::tempPath() + QStringLiteral("/tolm-records-bench-XXXXXX"));
    const QString folder = argc > 1 ? QFile::decodeName(argv[1]) : temporary.path();
    QDir().mkpath(folder);
    const QString large = folder + QStringLiteral("/records_1000000.csv");
    const QString small = folder + QStringLiteral("/records_1000.csv");

    std::printf("generating %d records ...\n", kLargeCount);
    const double generating = secondsOf([&] { generateRecordFile(large, kLargeCount); });
    generateRecordFile(small, kSmallCount);
    const qint64 fileSize = QFileInfo(large).size();
    std::printf("  %s: %.1f MB in %.1f s\n", qPrintable(large), fileSize / 1e6, generating);

    // Load against wc -l, the page cache warm for both.
    const auto run = [](const QString& program, const QStringList& args) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, args);
        // -1 waits without limit; the default would give up after 30 seconds.
        process.waitForFinished(-1);
    };
    const auto wc = [&] { run(QStringLiteral("wc"), {QStringLiteral("-l"), large}); };
    qsizetype loadedLines = 0;
    // The list is local, so freeing it belongs to the timed load as well. Only the line count is
    // carried out, for the report.
    const auto load = [&] {
        RecordLines lines;
        RecordDatabase(large).load(lines);
        loadedLines = lines.count();
    };
    // This untimed run brings the file into the page cache.
    wc();
    // Taken in turns, so that other work on the machine weighs on both alike.
    double wcSeconds = 1e30;
    double loadSeconds = 1e30;
    for (int i = 0; i < 3; ++i) {
        wcSeconds = std::min(wcSeconds, secondsOf(wc));
        loadSeconds = std::min(loadSeconds, secondsOf(load));
    }
    // What starting any program costs, to see how much of wc's time it is.
    const double startSeconds = bestOf(3, [&] { run(QStringLiteral("true"), {}); });
    const double loadRatio = loadSeconds / wcSeconds;

    // Printed for comparison only; it is not subtracted from the load's peak before the budget is
    // checked.
    const long idlePeak = childPeakBytes({QStringLiteral("--idle")});
    const long loadPeak = childPeakBytes({QStringLiteral("--load"), large});
    // A file of 200 MB may take 260 + 80 = 340 MB.
    const double budget = 1.3 * fileSize + 80e6;

    const AppendCost atSmall = appendCost(small, folder + QStringLiteral("/work_small.csv"));
    const AppendCost atLarge = appendCost(large, folder + QStringLiteral("/work_large.csv"));
    // Uses the appends without sync; the synced times are printed without a limit.
    const double appendRatio = atLarge.perAppend / atSmall.perAppend;

    // Going over a limit changes the printed word only, not the exit status.
    const auto verdict = [](bool ok) { return ok ? "ok" : "OVER"; };
    std::printf("load, best of 3:      %.3f s for %lld lines; wc -l %.3f s; ratio %.2f (limit 3) %s\n", loadSeconds,
                static_cast<long long>(loadedLines), wcSeconds, loadRatio, verdict(loadRatio <= 3));
    // With a load of 0.30 s, wc at 0.11 s and a start of 0.01 s, the ratio goes from 2.73 to 3.00.
    std::printf("                      (starting a program takes %.3f s; without it the ratio is %.2f)\n",
                startSeconds, loadSeconds / (wcSeconds - startSeconds));
    // The verdict also asks for a peak above zero, so that a missing measurement does not pass as
    // within budget.
    std::printf("peak memory of load:  %.1f MB (program alone %.1f MB); budget 1.3 x %.1f MB + 80 MB = %.1f MB; "
                "%.2f x file size %s\n",
                loadPeak / 1e6, idlePeak / 1e6, fileSize / 1e6, budget / 1e6,
                static_cast<double>(loadPeak) / fileSize, verdict(loadPeak > 0 && loadPeak <= budget));
    std::printf("append without sync:  %.1f us at %d records, %.1f us at %d records; ratio %.2f (limit 2) %s\n",
                atSmall.perAppend * 1e6, kSmallCount, atLarge.perAppend * 1e6, kLargeCount, appendRatio,
                verdict(appendRatio <= 2));
    std::printf("append with disk sync: %.2f ms at %d records, %.2f ms at %d records (20 appends)\n",
                atSmall.perSyncedAppend * 1e3, kSmallCount, atLarge.perSyncedAppend * 1e3, kLargeCount);
    std::printf("list refill + 40 rows: %.1f us at %d records, %.1f us at %d records\n", atSmall.refill * 1e6,
                kSmallCount, atLarge.refill * 1e6, kLargeCount);
    return 0;
}
