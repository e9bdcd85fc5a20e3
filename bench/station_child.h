#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace bench {

// One station of a site bench, run as a process of its own: it makes its
// database, says "ready", waits for a byte on its standard input, then sends
// its whole database to the central server with its own login while it
// stores a run every 20 ms, and reports on its standard output.
struct StationChildSetup {
    int port = 0;
    QString database; // on the server
    QString login;
    QString station;
    int records = 0;
    int batch = 0;
    QString file; // the station's database file, made afresh
    unsigned seed = 0;
};

constexpr char kStationChildOption[] = "--station-child";

QStringList stationChildArguments(const StationChildSetup& setup);
// The child's whole life; its exit status. `arguments` follow the option.
int runStationChild(const QStringList& arguments);

// What a station reported once the server held every record of it.
struct StationReport {
    qint64 records = 0;    // its database's at the end, runs included
    double sendingSeconds = 0;
    double cpuSeconds = 0; // the station process's own
    int errors = 0;        // statuses with an error while it sent
    std::vector<double> stores; // microseconds each
};

// The report's lines: "sent RECORDS SECONDS CPU ERRORS", then
// "stores US US ..."; false for a line that is neither or is malformed.
bool readStationReportLine(const QByteArray& line, StationReport& report);
// The line "sent ..." is the moment the server holds the station's records.
inline bool isSentLine(const QByteArray& line)
{
    return line.startsWith("sent ");
}

} // namespace bench
