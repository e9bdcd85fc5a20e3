#pragma once

#include <QList>
#include <QString>

namespace cvlib {
class IniProfile;
}

namespace records::central {

// How the connection to the central database is protected.
enum class TlsMode { Disable, Require, VerifyFull };

QString tlsModeName(TlsMode mode);            // "disable", "require", "verify-full"
TlsMode tlsModeFromName(const QString& name); // anything unknown is "verify-full"

// One server of the central database.
struct CentralServer {
    QString host; // an IPv6 address without its brackets; empty for none
    int port = 5432;

    bool operator==(const CentralServer&) const = default;
};

// Where a station sends its records. The password is never part of it: it
// lives in the per-user password store.
struct CentralSettings {
    // One server, or several separated by commas (centralServers()): the
    // primary and its standbys. Empty: no central database, nothing is
    // sent.
    QString host;
    int port = 5432;
    QString databaseName;
    QString userName;
    QString stationName;
    // New settings check the server's certificate: "require" encrypts
    // without knowing whom to.
    TlsMode tlsMode = TlsMode::VerifyFull;
    QString caFile; // for verify-full

    bool enabled() const { return !host.trimmed().isEmpty(); }
    bool operator==(const CentralSettings&) const = default;
};

// The computer's name, the station name when none is set.
QString defaultStationName();

// The settings in the section "CentralDatabase" of the program's settings
// file. Saving is false when the file could not be written.
CentralSettings loadCentralSettings(const cvlib::IniProfile& file);
bool saveCentralSettings(cvlib::IniProfile& file, const CentralSettings& settings);

// Whether the station has been given a name; until then it goes by the
// computer's.
bool stationNameChosen(const cvlib::IniProfile& file);
// Stores the station's name alone; false when the file could not be
// written.
bool saveStationName(cvlib::IniProfile& file, const QString& name);

// The servers of the host field, in its order: each "host", "host:port" or
// "[IPv6 address]:port"; one without a port has the Port setting. Empty,
// with the reason in `problem`, when the list cannot be read.
QList<CentralServer> centralServers(const CentralSettings& settings, QString* problem = nullptr);
// "host:port", an IPv6 address in brackets: as a person writes it.
QString serverText(const CentralServer& server);
// The servers for a message: "db1:5432, db2:5433".
QString serverListText(const QList<CentralServer>& servers);

// Why these settings cannot be used; empty when they can.
QString settingsProblem(const CentralSettings& settings);

// The password kept in the per-user central password store; empty when
// none is kept or it cannot be read.
QString storedCentralPassword();

} // namespace records::central
