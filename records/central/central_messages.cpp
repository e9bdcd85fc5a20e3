/*
 * Holds the wording of what the central database code tells the operator and the administrator. A
 * text is looked up when its function is called, so it follows the translator installed at that
 * moment. Texts with %1, %2 markers are returned with these still open for the caller to fill with
 * arg(); the two waiting texts take their values as parameters and come back complete. A
 * translation may move the markers about but has to keep their numbers, since arg() fills the
 * lowest number left first.
 */
#include "central_messages.h"

#include <QCoreApplication>

namespace records::central::messages {

namespace {
// Lends the free functions below a tr() without a QObject class. The macro fixes the translation
// context as "CentralMessages"; under another name the lookup would miss existing translations and
// show the English text.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(CentralMessages)
};
} // namespace

QString BadPort()
{
    return Text::tr("The port must be a number from 1 to 65535.");
}
QString NoDatabaseName()
{
    return Text::tr("Enter the name of the central database.");
}
QString NoUserName()
{
    return Text::tr("Enter the user name for the central database.");
}
QString NoStationName()
{
    return Text::tr("Enter a name for this station.");
}
QString NoCaFile()
{
    return Text::tr("Choose the certificate authority file for verify-full.");
}
QString EmptyServerEntry()
{
    // An empty entry has nothing of its own to show, so %1 is the complete list, such as
    // "db1,,db2".
    return Text::tr("The server list %1 has an empty entry: separate the servers by single commas.");
}
QString BadServerEntry()
{
    return Text::tr("%1 in the server list is not a server. Write a name or address, name:port, or "
                    "[IPv6 address]:port.");
}
QString BadServerPort()
{
    // Names the entry that carries its own port, such as "db1:70000"; settingsProblem() uses
    // BadPort() for the separate Port setting.
    return Text::tr("The port in %1 must be a number from 1 to 65535.");
}
QString PasswordRefused()
{
    return Text::tr("The central database refused the user name or password.");
}
QString Unreachable()
{
    return Text::tr("The central database server %1 port %2 cannot be reached.");
}
QString NoneReachable()
{
    return Text::tr("None of the central database servers %1 can be reached.");
}
QString NoneWritable()
{
    return Text::tr("None of the central database servers %1 accepts records at the moment: those that answer are "
                    "standby servers.");
}
QString TlsFailed()
{
    return Text::tr("The encrypted connection to the central database failed: %1");
}
QString NoSuchDatabase()
{
    return Text::tr("The server has no database named %1.");
}
QString ServerReported()
{
    return Text::tr("The central database reported: %1");
}
QString NoRecordFile()
{
    return Text::tr("The database file %1 cannot be read.");
}
QString ConnectionWorked()
{
    // The database, %2, stands before the host, %1. probeCentralDatabase() fills these two in one
    // arg() call and the count in a second: "db1", "records" and 12 give "Connected to records on
    // db1. The central database holds 12 records of this station."
    return Text::tr("Connected to %2 on %1. The central database holds %3 records of this station.");
}
QString NoPassword()
{
    return Text::tr("No password is stored for the central database.");
}
QString BrokenOff()
{
    return Text::tr("The connection to the central database was broken off.");
}
QString NoAnswer()
{
    return Text::tr("The central database gave no answer.");
}
QString NotConnected()
{
    return Text::tr("Not connected to the central database.");
}
QString NoMemory()
{
    return Text::tr("Out of memory while connecting to the central database.");
}
QString OutOfTurn()
{
    return Text::tr("The central database server answered out of turn; the connection to it was dropped.");
}
QString RolledBack()
{
    return Text::tr("The central database did not keep the records sent; they are sent again.");
}
QString NoChannelBinding()
{
    return Text::tr(
        "The central database server did not prove that it knows the password, so the password was not sent. "
        "(The server must accept scram-sha-256 logins over TLS.)");
}

QString NoTables()
{
    return Text::tr("The central database has no tables for TOLM Logger yet. The administrator "
                    "makes them with: TOLM_Logger --central-setup");
}
QString TablesTooOld()
{
    // stationProblem() fills in the tables' version first and the program's second; swapped, the
    // text would ask for an upgrade to the older number.
    return Text::tr("The central database's tables are at version %1; this program needs version %2. The "
                    "administrator brings them up to date with: TOLM_Logger --central-setup");
}
QString StationNotAllowed()
{
    // %1 occurs twice and one arg() fills both, so the login in the sentence and in the suggested
    // command agree. The quotes round %2 keep a station name with spaces a single argument on the
    // command line.
    return Text::tr("The login %1 may not store records for station %2. The administrator allows it with: "
                    "TOLM_Logger --central-setup --allow %1 \"%2\"");
}
QString RecordDiffers()
{
    return Text::tr(
        "The central database holds another record %1 for this database. Nothing more is sent until that is looked "
        "into (TOLM_Logger --verify --central).");
}
QString ServerAhead()
{
    return Text::tr(
        "The central database holds %1 records for this database, but this station has only %2. Nothing more is sent "
        "until that is looked into (TOLM_Logger --verify --central).");
}
QString ChainRefused()
{
    return Text::tr("The central database refused records %1 to %2: they do not continue "
                    "this station's record chain there.");
}
QString NoChain()
{
    return Text::tr("The record chain beside %1 cannot be read, so its records are not sent. Check the database "
                    "with Verify Records.");
}
QString ChainMismatch()
{
    return Text::tr("Record %1 does not match its entry in the record chain, so it is not "
                    "sent. Check the database with Verify Records.");
}
QString StationKeyUnreadable()
{
    return Text::tr("Central database: the station's public key was not given to the server. %1");
}
QString StationKeyNotStored()
{
    return Text::tr("Central database: the station's public key could not be stored: %1");
}
QString ArchiveUnreadable()
{
    return Text::tr(
        "The archive %1 cannot be read: those of its records that have not reached the central database wait for it.");
}

QString CentralMatches()
{
    return Text::tr(
        "All %1 records on the central database match this database; %2 have not reached it yet.");
}
QString CentralDiffers()
{
    return Text::tr("%1 records differ from their copies on the central database, the first is record %2.");
}
QString CentralDifferentRecord()
{
    return Text::tr("Record %1 is not the record the central database received under that number.");
}
QString CentralOnlyRecord()
{
    return Text::tr("Record %1 is on the central database but not in this database.");
}
QString CentralEarlierDifferentRecord()
{
    // The chain's start in %2 tells which of the station's databases is meant, because the record
    // number alone can exist in more than one of them.
    return Text::tr("Record %1 is not the record the central database received under that number for this station's"
                    " database whose chain started at %2.");
}
QString CentralEarlierOnlyRecord()
{
    return Text::tr("Record %1 of this station's database whose chain started at %2 is on the central database but"
                    " not in this database.");
}
QString CentralUnchained()
{
    return Text::tr("Record %1 is on the central database, but this database's record chain has no entry for it.");
}

QString NoCentralDatabase()
{
    return Text::tr("No central database is set for this station.");
}

QString SetupNeedsHost()
{
    return Text::tr(
        "No central database is set: set it in the supervisor's Central Database window, or give --host and "
        "--database.");
}
QString AskAdministrator()
{
    // The closing space separates the prompt from what is typed after it, so a translation has to
    // keep it.
    return Text::tr("The administrator's login for the central database: ");
}
QString AskPassword()
{
    return Text::tr("Password for %1: ");
}
QString SetupFailed()
{
    return Text::tr("The central database could not be set up: %1");
}
QString SchemaReady()
{
    return Text::tr("The tables of %1 on %2 are up to date (version %3).");
}
QString LoginAllowed()
{
    return Text::tr("The login %1 may store records for station %2.");
}
QString NoSuchLogin()
{
    return Text::tr(
        "The server has no login %1. Make it first, e.g. sudo -u postgres createuser --pwprompt %1");
}
QString StationOwnsDatabase()
{
    return Text::tr(
        "Warning: the database %1 belongs to %2, a station login, which could remove its tables. Give it to the "
        "administrator: ALTER DATABASE %1 OWNER TO %3;");
}

QString waitingText(qint64 waiting)
{
    // One record has a sentence of its own because arg() puts in the number without changing the
    // noun. Other counts take the plural, 0 included: that gives "Central database: 0 records
    // waiting", so UpToDate() is the better text when all is sent.
    if (waiting == 1)
        return Text::tr("Central database: 1 record waiting");
    return Text::tr("Central database: %1 records waiting").arg(waiting);
}

QString UpToDate()
{
    return Text::tr("Central database: up to date");
}
QString NotUpToDate()
{
    return Text::tr("Central database: not up to date");
}
QString waitingElsewhereText(const QString& server, qint64 waiting)
{
    if (waiting == 1)
        return Text::tr("Central database: now connected to %1, 1 record waiting").arg(server);
    // The server is filled in first, then the count: "db2:5432" and 12 give "Central database: now
    // connected to db2:5432, 12 records waiting".
    return Text::tr("Central database: now connected to %1, %2 records waiting").arg(server).arg(waiting);
}
QString UpToDateElsewhere()
{
    // Unlike waitingElsewhereText(), this leaves %1 open for the caller to fill with the server.
    return Text::tr("Central database: now connected to %1, up to date");
}
QString NotUpToDateElsewhere()
{
    return Text::tr("Central database: now connected to %1, not up to date");
}
QString LastErrorPrefix()
{
    return Text::tr("Last error: ");
}

} // namespace records::central::messages
