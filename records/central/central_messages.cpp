#include "central_messages.h"

namespace records::central::messages {

const QString BadPort = QStringLiteral("The port must be a number from 1 to 65535.");
const QString NoDatabaseName = QStringLiteral("Enter the name of the central database.");
const QString NoUserName = QStringLiteral("Enter the user name for the central database.");
const QString NoStationName = QStringLiteral("Enter a name for this station.");
const QString NoCaFile = QStringLiteral("Choose the certificate authority file for verify-full.");
const QString PasswordRefused =
    QStringLiteral("The central database refused the user name or password.");
const QString Unreachable = QStringLiteral("The central database server %1 port %2 cannot be reached.");
const QString TlsFailed = QStringLiteral("The encrypted connection to the central database failed: %1");
const QString NoSuchDatabase = QStringLiteral("The server has no database named %1.");
const QString ServerReported = QStringLiteral("The central database reported: %1");
const QString NoRecordFile = QStringLiteral("The database file %1 cannot be read.");
const QString ConnectionWorked =
    QStringLiteral("Connected to %2 on %1. The central database holds %3 records of this station.");
const QString NoPassword = QStringLiteral("No password is stored for the central database.");
const QString BrokenOff = QStringLiteral("The connection to the central database was broken off.");
const QString NoAnswer = QStringLiteral("The central database gave no answer.");
const QString NotConnected = QStringLiteral("Not connected to the central database.");
const QString NoMemory = QStringLiteral("Out of memory while connecting to the central database.");
const QString OutOfTurn =
    QStringLiteral("The central database server answered out of turn; the connection to it was dropped.");
const QString RolledBack = QStringLiteral("The central database did not keep the records sent; they are sent again.");
const QString NoChannelBinding = QStringLiteral(
    "The central database server did not prove that it knows the password, so the password was not sent. "
    "(The server must accept scram-sha-256 logins over TLS.)");

const QString NoTables = QStringLiteral("The central database has no tables for TOLM Logger yet. The administrator "
                                        "makes them with: TOLM_Logger --central-setup");
const QString TablesTooOld =
    QStringLiteral("The central database's tables are at version %1; this program needs version %2. The "
                   "administrator brings them up to date with: TOLM_Logger --central-setup");
const QString StationNotAllowed =
    QStringLiteral("The login %1 may not store records for station %2. The administrator allows it with: "
                   "TOLM_Logger --central-setup --allow %1 \"%2\"");
const QString RecordDiffers = QStringLiteral(
    "The central database holds another record %1 for this database. Nothing more is sent until that is looked "
    "into (TOLM_Logger --verify --central).");
const QString ServerAhead = QStringLiteral(
    "The central database holds %1 records for this database, but this station has only %2. Nothing more is sent "
    "until that is looked into (TOLM_Logger --verify --central).");
const QString ChainRefused = QStringLiteral("The central database refused records %1 to %2: they do not continue "
                                            "this station's record chain there.");
const QString NoChain =
    QStringLiteral("The record chain beside %1 cannot be read, so its records are not sent. Check the database "
                   "with Verify Records.");
const QString ChainMismatch = QStringLiteral("Record %1 does not match its entry in the record chain, so it is not "
                                             "sent. Check the database with Verify Records.");
const QString StationKeyUnreadable =
    QStringLiteral("Central database: the station's public key was not given to the server. %1");
const QString StationKeyNotStored =
    QStringLiteral("Central database: the station's public key could not be stored: %1");
const QString ArchiveUnreadable = QStringLiteral(
    "The archive %1 cannot be read: those of its records that have not reached the central database wait for it.");

const QString CentralMatches = QStringLiteral(
    "All %1 records on the central database match this database; %2 have not reached it yet.");
const QString CentralDiffers =
    QStringLiteral("%1 records differ from their copies on the central database, the first is record %2.");
const QString CentralDifferentRecord =
    QStringLiteral("Record %1 is not the record the central database received under that number.");
const QString CentralOnlyRecord = QStringLiteral("Record %1 is on the central database but not in this database.");
const QString CentralUnchained =
    QStringLiteral("Record %1 is on the central database, but this database's record chain has no entry for it.");

const QString NoCentralDatabase = QStringLiteral("No central database is set for this station.");

const QString SetupNeedsHost = QStringLiteral(
    "No central database is set: set it in the supervisor's Central Database window, or give --host and "
    "--database.");
const QString AskAdministrator = QStringLiteral("The administrator's login for the central database: ");
const QString AskPassword = QStringLiteral("Password for %1: ");
const QString SetupFailed = QStringLiteral("The central database could not be set up: %1");
const QString SchemaReady = QStringLiteral("The tables of %1 on %2 are up to date (version %3).");
const QString LoginAllowed = QStringLiteral("The login %1 may store records for station %2.");
const QString NoSuchLogin = QStringLiteral(
    "The server has no login %1. Make it first, e.g. sudo -u postgres createuser --pwprompt %1");
const QString StationOwnsDatabase = QStringLiteral(
    "Warning: the database %1 belongs to %2, a station login, which could remove its tables. Give it to the "
    "administrator: ALTER DATABASE %1 OWNER TO %3;");

QString waitingText(qint64 waiting)
{
    if (waiting == 1)
        return QStringLiteral("Central database: 1 record waiting");
    return QStringLiteral("Central database: %1 records waiting").arg(waiting);
}

const QString UpToDate = QStringLiteral("Central database: up to date");
const QString NotUpToDate = QStringLiteral("Central database: not up to date");
const QString LastErrorPrefix = QStringLiteral("Last error: ");

} // namespace records::central::messages
