// Sending to a central PostgreSQL server the benchmark starts itself, set
// up as an administrator sets up a site. Run by hand:
//
//   central_bench [records] [batch size]
//       one station's backfill, with the server's chain check and without;
//   central_bench --stations [COUNT...] [--records TOTAL] [--batch SIZE]
//       COUNT station processes at once (1, 8 and 32 by default), each with
//       its own login and TOTAL / COUNT records (1,000,000 in all by
//       default), a fresh database for each count.

#include "central_single_station.h"
#include "site_bench.h"
#include "station_child.h"

#include "records/central/central_replicator.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kDefaultRecords = 1000000;

struct SiteOptions {
    QList<int> stations;
    int records = kDefaultRecords;
    int batch = records::central::ReplicationTuning().batchSize;
};

// "--stations 1 8 32" or "--stations 1,8,32"; false for anything else.
bool parseSiteOptions(const QStringList& arguments, SiteOptions& options)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        bool ok = true;
        if (option == QLatin1String("--stations")) {
            while (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1String("--"))) {
                for (const QString& count : arguments[++i].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    const int stations = count.toInt(&ok);
                    if (!ok || stations < 1)
                        return false;
                    options.stations << stations;
                }
            }
        } else if (option == QLatin1String("--records") && i + 1 < arguments.size()) {
            options.records = arguments[++i].toInt(&ok);
        } else if (option == QLatin1String("--batch") && i + 1 < arguments.size()) {
            options.batch = arguments[++i].toInt(&ok);
        } else {
            return false;
        }
        if (!ok || options.records < 1 || options.batch < 1)
            return false;
    }
    if (options.stations.isEmpty())
        options.stations = {1, 8, 32};
    for (const int stations : std::as_const(options.stations)) {
        if (options.records < stations)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.value(0) == QLatin1String(bench::kStationChildOption))
        return bench::runStationChild(arguments.mid(1));
    if (arguments.contains(QLatin1String("--stations"))) {
        SiteOptions options;
        if (!parseSiteOptions(arguments, options)) {
            std::fprintf(stderr, "usage: central_bench --stations [COUNT...] [--records TOTAL] [--batch SIZE]\n");
            return 2;
        }
        return bench::runSiteBench(options.stations, options.records, options.batch);
    }
    const int count = argc > 1 ? std::atoi(argv[1]) : kDefaultRecords;
    const int batch = argc > 2 ? std::atoi(argv[2]) : records::central::ReplicationTuning().batchSize;
    return bench::runSingleStation(count, batch);
}
