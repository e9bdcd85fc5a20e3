#pragma once

#include <QString>

namespace cvlib {
class IniProfile;
}

namespace records::central {

// How the connection to the central database is protected.
enum class TlsMode { Disable, Require, VerifyFull };

QString tlsModeName(TlsMode mode);            // "disable", "require", "verify-full"
TlsMode tlsModeFromName(const QString& name); // anything unknown is "verify-full"

// Where a station sends its records. The password is never part of it: it
// lives in the per-user password store.
struct CentralSettings {
    QString host; // empty: no central database, nothing is sent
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

// Why these settings cannot be used; empty when they can.
QString settingsProblem(const CentralSettings& settings);

// The password kept in the per-user central password store; empty when
// none is kept or it cannot be read.
QString storedCentralPassword();

} // namespace records::central
