#pragma once

#include "station_child.h"

#include <QString>

#include <utility>
#include <vector>

class PgTestServer;

namespace bench {

// What the server's sessions were doing while the stations sent.
struct WaitSamples {
    int samples = 0;
    int samplesWithLockWaits = 0;
    int sessionsSeen = 0;
    std::vector<std::pair<QString, int>> seen; // most first
    std::vector<std::pair<QString, int>> lockWaits;
};

// One run of a site's stations sending at once.
struct FleetRun {
    int stations = 0;
    qint64 records = 0;     // of all stations, on the server at the end
    double seconds = 0;     // from the go until the server held them all
    double serverCpu = 0;   // processor seconds of all the server's processes
    double stationsCpu = 0; // of all station processes, while sending
    double machineBusy = 0; // share of all the machine's processor time
    double loadAtGo = 0;
    double loadAtEnd = 0;
    std::vector<std::pair<QString, StationReport>> reports; // by station
    WaitSamples waits;
};

// Starts `stations` station processes, each with `total / stations`
// records of its own in `folder` and its own login, sending to `database`
// (set up for them) once all are ready; fills `run`. False with `error` when
// a station failed or did not finish.
bool runFleet(PgTestServer& server, const QString& database, int stations, int total, int batch, const QString& folder,
              FleetRun& run, QString& error);

} // namespace bench
