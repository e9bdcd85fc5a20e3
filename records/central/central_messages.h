#pragma once

#include <QString>

// The central database's texts, as the station shows them.
namespace records::central::messages {

QString BadPort();
QString NoDatabaseName();
QString NoUserName();
QString NoStationName();
QString NoCaFile();
QString EmptyServerEntry(); // %1 the server list
QString BadServerEntry();   // %1 the entry
QString BadServerPort();    // %1 the entry
QString PasswordRefused();
QString Unreachable();     // %1 host, %2 port
QString NoneReachable();   // %1 the servers
QString NoneWritable();    // %1 the servers
QString TlsFailed();
QString NoSuchDatabase();  // %1 database name
QString ServerReported();  // %1 the server's words
QString NoRecordFile();    // %1 path
QString ConnectionWorked(); // %1 host, %2 database, %3 records of this station
QString NoPassword();
QString BrokenOff();
QString NoAnswer();
QString NotConnected();
QString NoMemory();
QString OutOfTurn();
QString RolledBack();
QString NoChannelBinding();

// What keeps the records from the server until someone looks into it.
QString NoTables();
QString TablesTooOld();      // %1 the tables' version, %2 the program's
QString StationNotAllowed(); // %1 login, %2 station
QString RecordDiffers();     // %1 record number
QString ServerAhead();       // %1 the server's count, %2 the station's
QString ChainRefused();      // %1 to %2 record numbers
QString NoChain();           // %1 database path
QString ChainMismatch();     // %1 record number
QString ArchiveUnreadable(); // %1 archive path
QString StationKeyUnreadable(); // %1 why, naming the key file
QString StationKeyNotStored();  // %1 the server's words

// Comparing a database with the server's copies.
QString CentralMatches();         // %1 records compared, %2 not yet sent
QString CentralDiffers();         // %1 problems, %2 the first record
QString CentralDifferentRecord(); // %1 record number
QString CentralOnlyRecord();      // %1 record number
QString CentralUnchained();       // %1 record number
// A record of a database of the same station that this one does not
// continue: %1 record number, %2 the start of that database's chain.
QString CentralEarlierDifferentRecord();
QString CentralEarlierOnlyRecord();
QString NoCentralDatabase();

// The administrator's set-up.
QString SetupNeedsHost();
QString AskAdministrator();
QString AskPassword();         // %1 login
QString SetupFailed();         // %1 why
QString SchemaReady();         // %1 database, %2 host, %3 version
QString LoginAllowed();        // %1 login, %2 station
QString NoSuchLogin();         // %1 login
QString StationOwnsDatabase(); // %1 database, %2 its owner, %3 the administrator

// Status bar.
QString waitingText(qint64 waiting); // "Central database: 12 records waiting"
QString UpToDate();        // all records sent
QString NotUpToDate();     // nothing waits, yet something is wrong
// The same while connected to another server than the first of several:
// %1 that server.
QString waitingElsewhereText(const QString& server, qint64 waiting);
QString UpToDateElsewhere();
QString NotUpToDateElsewhere();
QString LastErrorPrefix();

} // namespace records::central::messages
