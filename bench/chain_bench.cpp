// The record chain on a database of a million records: starting the chain
// for an old database, checking the database against it (next to sha256sum
// of the same file), finding a medium destroyed before, and the cost the
// chain adds to an append.
//
//   chain_bench [RECORDS] [FOLDER]     FOLDER keeps the database and its chain
//                                      for a closer look (chain_bench --peak FILE
//                                      checks FILE alone)

#include "bench_measures.h"
#include "record_generator.h"

#include "records/destroyed_media_index.h"
#include "records/record_chain.h"
#include "records/record_database.h"
#include "records/record_verification.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>

namespace {

// Mean time of one append, with the file's own sync off to see the
// program's cost.
double appendMicroseconds(records::RecordDatabase& database, records::RecordLines& lines, int count)
{
    std::mt19937 random(7);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        database.storeRecord(lines, bench::realisticRecord(random, int(lines.count()) + 1));
    return timer.nsecsElapsed() / 1e3 / count;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // The check alone, run afresh to measure the most memory it holds; with
    // no database named, what the program holds without checking anything.
    if (argc >= 2 && std::strcmp(argv[1], "--peak") == 0)
        return argc == 3 && !records::chain::verifyDatabase(QFile::decodeName(argv[2])).ok() ? 1 : 0;
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir dir;
    const QString folder = argc > 2 ? QFile::decodeName(argv[2]) : dir.path();
    const QString path = folder + QStringLiteral("/tolm_log.csv");
    if (!bench::generateRecordFile(path, count)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%d records, %.1f MB\n", count, QFile(path).size() / 1e6);

    records::RecordDatabase database(path);
    records::RecordLines lines;
    database.load(lines);
    const double startChain = bench::secondsOf([&] {
        QFile::remove(records::chain::chainPathFor(path));
        database.attachChain(lines);
    });
    std::printf("chain started for the existing records: %.3f s\n", startChain);

    double sha256sum = 0;
    double verify = 0;
    for (int round = 0; round < 3; ++round) {
        const double tool = bench::secondsOf([&] {
            QProcess process;
            process.start(QStringLiteral("sha256sum"), {path});
            process.waitForFinished(-1);
        });
        const double ours = bench::secondsOf([&] {
            if (!records::chain::verifyDatabase(path).ok())
                std::fprintf(stderr, "verification failed\n");
        });
        sha256sum = round == 0 ? tool : std::min(sha256sum, tool);
        verify = round == 0 ? ours : std::min(verify, ours);
    }
    std::printf("verify: %.3f s, sha256sum: %.3f s, ratio %.2f (limit 1.2)\n", verify, sha256sum, verify / sha256sum);

    records::DestroyedMediaIndex index;
    QElapsedTimer first;
    first.start();
    index.find(lines, QStringLiteral("no such serial"));
    std::printf("first destroyed-before lookup (builds the index): %.3f s\n", first.nsecsElapsed() / 1e9);
    QElapsedTimer next;
    next.start();
    index.find(lines, QStringLiteral("no such serial"));
    std::printf("next lookup: %.1f us\n", next.nsecsElapsed() / 1e3);

    database.setSyncEnabled(false);
    const double withChain = appendMicroseconds(database, lines, 1000);
    std::printf("append with its chain entry, no sync: %.1f us\n", withChain);

    const long idlePeak = bench::childPeakBytes({QStringLiteral("--peak")});
    const long verifyPeak = bench::childPeakBytes({QStringLiteral("--peak"), path});
    std::printf("verify peak memory: %.1f MB (program alone %.1f MB), growth %.1f MB for a %.1f MB database and a "
                "%.1f MB chain\n",
                verifyPeak / 1e6, idlePeak / 1e6, (verifyPeak - idlePeak) / 1e6, QFile(path).size() / 1e6,
                QFile(records::chain::chainPathFor(path)).size() / 1e6);
    return 0;
}
