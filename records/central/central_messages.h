#pragma once

#include <QString>

// The central database's texts, as the station shows them.
namespace records::central::messages {

extern const QString BadPort;
extern const QString NoDatabaseName;
extern const QString NoUserName;
extern const QString NoStationName;
extern const QString NoCaFile;
extern const QString BadCaFile;
extern const QString NoDriver;
extern const QString PasswordRefused;
extern const QString Unreachable;     // %1 host, %2 port
extern const QString TlsFailed;
extern const QString NoSuchDatabase;  // %1 database name
extern const QString ServerReported;  // %1 the server's words
extern const QString NoRecordFile;    // %1 path
extern const QString ConnectionWorked; // %1 host, %2 database, %3 records of this station
extern const QString NoPassword;
extern const QString BrokenOff;

// Status bar.
QString waitingText(qint64 waiting);  // "Central database: 12 records waiting"
extern const QString UpToDate;        // all records sent
extern const QString LastErrorPrefix;

} // namespace records::central::messages
