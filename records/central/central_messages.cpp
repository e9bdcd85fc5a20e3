#include "central_messages.h"

namespace records::central::messages {

const QString BadPort = QStringLiteral("The port must be a number from 1 to 65535.");
const QString NoDatabaseName = QStringLiteral("Enter the name of the central database.");
const QString NoUserName = QStringLiteral("Enter the user name for the central database.");
const QString NoStationName = QStringLiteral("Enter a name for this station.");
const QString NoCaFile = QStringLiteral("Choose the certificate authority file for verify-full.");
const QString BadCaFile = QStringLiteral("The certificate authority file's path may not hold a semicolon (;).");
const QString NoDriver =
    QStringLiteral("The PostgreSQL driver of Qt is not installed (Debian package libqt6sql6-psql).");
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

QString waitingText(qint64 waiting)
{
    if (waiting == 1)
        return QStringLiteral("Central database: 1 record waiting");
    return QStringLiteral("Central database: %1 records waiting").arg(waiting);
}

const QString UpToDate = QStringLiteral("Central database: up to date");
const QString LastErrorPrefix = QStringLiteral("Last error: ");

} // namespace records::central::messages
