#pragma once

#include <QString>

// The central database's texts, as the station shows them.
namespace records::central::messages {

extern const QString BadPort;
extern const QString NoDatabaseName;
extern const QString NoUserName;
extern const QString NoStationName;
extern const QString NoCaFile;
extern const QString PasswordRefused;
extern const QString Unreachable;     // %1 host, %2 port
extern const QString TlsFailed;
extern const QString NoSuchDatabase;  // %1 database name
extern const QString ServerReported;  // %1 the server's words
extern const QString NoRecordFile;    // %1 path
extern const QString ConnectionWorked; // %1 host, %2 database, %3 records of this station
extern const QString NoPassword;
extern const QString BrokenOff;
extern const QString NoAnswer;
extern const QString NotConnected;
extern const QString NoMemory;
extern const QString OutOfTurn;
extern const QString RolledBack;
extern const QString NoChannelBinding;

// What keeps the records from the server until someone looks into it.
extern const QString NoTables;
extern const QString TablesTooOld;      // %1 the tables' version, %2 the program's
extern const QString StationNotAllowed; // %1 login, %2 station
extern const QString RecordDiffers;     // %1 record number
extern const QString ServerAhead;       // %1 the server's count, %2 the station's
extern const QString ChainRefused;      // %1 to %2 record numbers
extern const QString NoChain;           // %1 database path
extern const QString ChainMismatch;     // %1 record number
extern const QString ArchiveUnreadable; // %1 archive path
extern const QString StationKeyUnreadable; // %1 why, naming the key file
extern const QString StationKeyNotStored;  // %1 the server's words

// Comparing a database with the server's copies.
extern const QString CentralMatches;         // %1 records compared, %2 not yet sent
extern const QString CentralDiffers;         // %1 problems, %2 the first record
extern const QString CentralDifferentRecord; // %1 record number
extern const QString CentralOnlyRecord;      // %1 record number
extern const QString CentralUnchained;       // %1 record number
extern const QString NoCentralDatabase;

// The administrator's set-up.
extern const QString SetupNeedsHost;
extern const QString AskAdministrator;
extern const QString AskPassword;         // %1 login
extern const QString SetupFailed;         // %1 why
extern const QString SchemaReady;         // %1 database, %2 host, %3 version
extern const QString LoginAllowed;        // %1 login, %2 station
extern const QString NoSuchLogin;         // %1 login
extern const QString StationOwnsDatabase; // %1 database, %2 its owner, %3 the administrator

// Status bar.
QString waitingText(qint64 waiting);  // "Central database: 12 records waiting"
extern const QString UpToDate;        // all records sent
extern const QString NotUpToDate;     // nothing waits, yet something is wrong
extern const QString LastErrorPrefix;

} // namespace records::central::messages
