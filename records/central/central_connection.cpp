#include "central_connection.h"

#include "central_messages.h"
#include "native_connection.h"

#include <QSqlError>
#include <QStringList>

#include <sys/socket.h>

namespace records::central {

CentralConnection::CentralConnection(QString name, int connectTimeoutSeconds)
    : m_name(std::move(name)), m_connectTimeout(connectTimeoutSeconds)
{
}

CentralConnection::~CentralConnection()
{
    close();
}

QString connectOptions(const CentralSettings& settings, int connectTimeoutSeconds)
{
    // Keepalives notice a vanished server while a statement waits for it.
    QStringList options = {
        QStringLiteral("connect_timeout=%1").arg(qMax(2, connectTimeoutSeconds)),
        QStringLiteral("sslmode=%1").arg(tlsModeName(settings.tlsMode)),
        QStringLiteral("keepalives=1"),
        QStringLiteral("keepalives_idle=10"),
        QStringLiteral("keepalives_interval=5"),
        QStringLiteral("keepalives_count=3"),
        QStringLiteral("application_name=TOLM_Logger"),
        // A statement held up at the server (a lock taken by some other
        // work there) fails and is tried again, rather than hang unseen.
        QStringLiteral("options='-c statement_timeout=60000'"),
    };
    if (settings.tlsMode == TlsMode::VerifyFull) {
        // Quoted as the connection string wants it, so blanks, quotes and
        // backslashes in the path stay part of it.
        QString path = settings.caFile.trimmed();
        path.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
        options << QStringLiteral("sslrootcert='%1'").arg(path);
    }
    return options.join(QLatin1Char(';'));
}

QString CentralConnection::open(const CentralSettings& settings, const QString& password)
{
    if (isOpen())
        return QString();
    {
        // The owner is closing: nothing new is started at the server.
        QMutexLocker locker(&m_socketLock);
        if (m_interrupted)
            return messages::BrokenOff;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return messages::NoDriver;
    if (const QString problem = settingsProblem(settings); !problem.isEmpty())
        return problem;

    QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                     : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    db.setHostName(settings.host.trimmed());
    db.setPort(settings.port);
    db.setDatabaseName(settings.databaseName.trimmed());
    db.setUserName(settings.userName.trimmed());
    db.setPassword(password);
    db.setConnectOptions(connectOptions(settings, m_connectTimeout));
    const bool opened = db.open();
    // The password is not kept in the connection any longer than needed.
    db.setPassword(QString());
    if (!opened) {
        const QString reason = plainError(db.lastError().text(), settings);
        db.close();
        return reason;
    }
    if (PGconn* connection = nativeConnection(db)) {
        QMutexLocker locker(&m_socketLock);
        m_socket = PQsocket(connection);
        if (m_interrupted)
            ::shutdown(m_socket, SHUT_RDWR);
    }
    return QString();
}

void CentralConnection::interrupt()
{
    // Under the lock the socket cannot be closed, and its number handed to
    // another file, while it is shut down.
    QMutexLocker locker(&m_socketLock);
    m_interrupted = true;
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

void CentralConnection::close()
{
    {
        QMutexLocker locker(&m_socketLock);
        m_socket = -1;
    }
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool CentralConnection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase CentralConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

namespace {

// Qt puts its own words after the server's ("QPSQL: Unable to connect");
// they add nothing the server's do not say.
QString serverWords(const QString& driverText)
{
    const QString text = driverText.simplified();
    const qsizetype tag = text.lastIndexOf(QLatin1String("QPSQL: "));
    return tag > 0 ? text.first(tag).trimmed() : text;
}

} // namespace

QString plainError(const QString& driverText, const CentralSettings& settings)
{
    const QString text = serverWords(driverText);
    const auto has = [&](const char* words) { return text.contains(QLatin1String(words), Qt::CaseInsensitive); };
    if (has("password authentication failed") || has("no password supplied") || has("authentication failed"))
        return messages::PasswordRefused;
    if (has("does not exist") && has("database"))
        return messages::NoSuchDatabase.arg(settings.databaseName.trimmed());
    if (has("SSL") || has("certificate"))
        return messages::TlsFailed.arg(text);
    if (has("could not connect") || has("Connection refused") || has("timeout expired")
        || has("could not translate host name") || has("server closed the connection")
        || has("no connection to the server") || has("connection to server") || has("terminating connection")
        || has("Network is unreachable") || has("No route to host"))
        return messages::Unreachable.arg(settings.host.trimmed()).arg(settings.port);
    return messages::ServerReported.arg(text);
}

} // namespace records::central
