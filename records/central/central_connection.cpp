#include "central_connection.h"

#include "central_messages.h"

#include <QFile>

#include <libpq-fe.h>

#include <sys/socket.h>

#include <vector>

namespace records::central {

ServerAnswer ServerAnswer::failure(QString error, QByteArray sqlState)
{
    ServerAnswer answer;
    answer.m_error = error.isEmpty() ? messages::NoAnswer() : std::move(error);
    answer.m_sqlState = std::move(sqlState);
    return answer;
}

int ServerAnswer::rowCount() const
{
    return m_result ? PQntuples(m_result.get()) : 0;
}

bool ServerAnswer::isNull(int row, int column) const
{
    return !m_result || row >= rowCount() || column >= PQnfields(m_result.get())
        || PQgetisnull(m_result.get(), row, column);
}

QByteArray ServerAnswer::text(int row, int column) const
{
    if (isNull(row, column))
        return QByteArray();
    return QByteArray(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column));
}

QByteArray ServerAnswer::bytes(int row, int column) const
{
    if (isNull(row, column))
        return QByteArray();
    std::size_t length = 0;
    unsigned char* decoded =
        PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(m_result.get(), row, column)), &length);
    if (!decoded)
        return QByteArray();
    QByteArray value(reinterpret_cast<const char*>(decoded), qsizetype(length));
    PQfreemem(decoded);
    return value;
}

qint64 ServerAnswer::affected() const
{
    return m_result ? QByteArray(PQcmdTuples(m_result.get())).toLongLong() : 0;
}

QByteArray ServerAnswer::command() const
{
    return m_result ? QByteArray(PQcmdStatus(m_result.get())) : QByteArray();
}

QList<std::pair<QByteArray, QByteArray>> connectParameters(const CentralSettings& settings,
                                                           int connectTimeoutSeconds, int statementTimeoutMs,
                                                           ServerChoice choice)
{
    const QList<CentralServer> servers = centralServers(settings);
    QByteArrayList hosts;
    QByteArrayList ports;
    for (const CentralServer& server : servers) {
        hosts << server.host.toUtf8();
        ports << QByteArray::number(server.port);
    }
    if (servers.isEmpty()) {
        // Settings that cannot be used are refused before they get here.
        hosts << settings.host.trimmed().toUtf8();
        ports << QByteArray::number(settings.port);
    }
    QList<std::pair<QByteArray, QByteArray>> parameters = {
        {"host", hosts.join(',')},
        {"port", ports.join(',')},
        {"dbname", settings.databaseName.trimmed().toUtf8()},
        {"user", settings.userName.trimmed().toUtf8()},
        {"connect_timeout", QByteArray::number(qMax(2, connectTimeoutSeconds))},
        {"sslmode", tlsModeName(settings.tlsMode).toLatin1()},
        // Keepalives notice a vanished server while a statement waits for it.
        {"keepalives", "1"},
        {"keepalives_idle", "10"},
        {"keepalives_interval", "5"},
        {"keepalives_count", "3"},
        {"application_name", "TOLM_Logger"},
        {"client_encoding", "UTF8"},
        {"gssencmode", "disable"},
        // A statement held up at the server (a lock taken by some other
        // work there) fails and is tried again, rather than hang unseen.
        // The program's tables are looked up in their own schema; public
        // is where earlier versions made them.
        {"options", "-c statement_timeout=" + QByteArray::number(statementTimeoutMs) + " -c search_path=tolm,public"},
    };
    if (servers.size() > 1) {
        parameters.append(std::pair<QByteArray, QByteArray>(
            "target_session_attrs", choice == ServerChoice::Primary ? "read-write" : "prefer-standby"));
    }
    if (settings.tlsMode != TlsMode::Disable) {
        // The password never goes to a server that cannot prove, inside
        // the encrypted connection, that it knows it already.
        parameters.append(std::pair<QByteArray, QByteArray>("channel_binding", "require"));
    }
    if (settings.tlsMode == TlsMode::VerifyFull)
        parameters.append(std::pair<QByteArray, QByteArray>("sslrootcert", QFile::encodeName(settings.caFile.trimmed())));
    return parameters;
}

CentralConnection::CentralConnection(int connectTimeoutSeconds, int statementTimeoutMs, ServerChoice choice)
    : m_connectTimeout(connectTimeoutSeconds), m_statementTimeout(statementTimeoutMs), m_choice(choice)
{
}

CentralConnection::~CentralConnection()
{
    close();
}

QString CentralConnection::open(const CentralSettings& settings, const QString& password)
{
    if (isOpen())
        return QString();
    {
        // The owner is closing: nothing new is started at the server.
        QMutexLocker locker(&m_socketLock);
        if (m_interrupted)
            return messages::BrokenOff();
    }
    m_server = {};
    if (const QString problem = settingsProblem(settings); !problem.isEmpty())
        return problem;

    QList<std::pair<QByteArray, QByteArray>> parameters =
        connectParameters(settings, m_connectTimeout, m_statementTimeout, m_choice);
    parameters.append(std::pair<QByteArray, QByteArray>("password", password.toUtf8()));
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    for (const auto& [keyword, value] : parameters) {
        keywords.push_back(keyword.constData());
        values.push_back(value.constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* connection = PQconnectdbParams(keywords.data(), values.data(), 0);
    // The password is not kept any longer than needed.
    parameters.last().second.fill('\0');
    if (!connection)
        return messages::NoMemory();
    if (PQstatus(connection) != CONNECTION_OK) {
        const QString reason = plainError(QString::fromUtf8(PQerrorMessage(connection)), settings);
        PQfinish(connection);
        return reason;
    }
    // The server's notices ("already exists, skipping") are not for the
    // station's output.
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
    m_server = CentralServer{QString::fromUtf8(PQhost(connection)), QByteArray(PQport(connection)).toInt()};
    QMutexLocker locker(&m_socketLock);
    m_connection = connection;
    m_socket = PQsocket(connection);
    if (m_interrupted)
        ::shutdown(m_socket, SHUT_RDWR);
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
    QMutexLocker locker(&m_socketLock);
    m_socket = -1;
    if (m_connection)
        PQfinish(m_connection);
    m_connection = nullptr;
}

ServerAnswer CentralConnection::answer(PGresult* result)
{
    ServerAnswer answer;
    answer.m_result = std::shared_ptr<pg_result>(result, &PQclear);
    switch (PQresultStatus(result)) {
    case PGRES_TUPLES_OK:
    case PGRES_COMMAND_OK:
        return answer;
    case PGRES_FATAL_ERROR:
    case PGRES_NONFATAL_ERROR: {
        QString words = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)).trimmed();
        if (words.isEmpty())
            words = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(m_connection)).trimmed();
        if (words.isEmpty())
            words = QString::fromUtf8(PQerrorMessage(m_connection)).trimmed();
        const QByteArray state(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        // A connection that is gone is not used again.
        if (PQstatus(m_connection) != CONNECTION_OK)
            close();
        return ServerAnswer::failure(words, state);
    }
    default:
        // Anything else (a COPY that was not asked for, a reply the
        // protocol has no place for) leaves the connection in a state no
        // statement should be sent in: it is dropped.
        close();
        return ServerAnswer::failure(messages::OutOfTurn());
    }
}

ServerAnswer CentralConnection::exec(const char* statement, const QList<QByteArray>& parameters)
{
    if (!m_connection)
        return ServerAnswer::failure(messages::NotConnected());
    std::vector<const char*> values;
    std::vector<int> lengths;
    values.reserve(std::size_t(parameters.size()));
    lengths.reserve(std::size_t(parameters.size()));
    for (const QByteArray& parameter : parameters) {
        values.push_back(parameter.isNull() ? nullptr : parameter.constData());
        lengths.push_back(int(parameter.size()));
    }
    return answer(PQexecParams(m_connection, statement, int(parameters.size()), nullptr, values.data(),
                               lengths.data(), nullptr, 0));
}

ServerAnswer CentralConnection::execBinary(const char* statement, const QList<BinaryParameter>& parameters)
{
    sendBinary(statement, parameters);
    return receive();
}

bool CentralConnection::sendBinary(const char* statement, const QList<BinaryParameter>& parameters)
{
    if (!m_connection)
        return false;
    const std::size_t count = std::size_t(parameters.size());
    std::vector<Oid> types(count);
    std::vector<const char*> values(count);
    std::vector<int> lengths(count);
    std::vector<int> formats(count, 1);
    for (std::size_t i = 0; i < count; ++i) {
        const BinaryParameter& parameter = parameters[qsizetype(i)];
        types[i] = parameter.type;
        values[i] = parameter.value.isNull() ? nullptr : parameter.value.constData();
        lengths[i] = int(parameter.value.size());
    }
    return PQsendQueryParams(m_connection, statement, int(count), types.data(), values.data(), lengths.data(),
                             formats.data(), 0)
        == 1;
}

ServerAnswer CentralConnection::receive()
{
    if (!m_connection)
        return ServerAnswer::failure(messages::NotConnected());
    // The statement's result, then the end of its results. A COPY result is
    // returned again and again without the server saying anything: it ends
    // the wait at once.
    PGresult* first = nullptr;
    while (PGresult* result = PQgetResult(m_connection)) {
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH) {
            PQclear(first);
            return answer(result);
        }
        if (!first || (PQresultStatus(first) != PGRES_FATAL_ERROR && status == PGRES_FATAL_ERROR)) {
            PQclear(first);
            first = result;
        } else {
            PQclear(result);
        }
    }
    return answer(first);
}

ServerAnswer CentralConnection::execScript(const QByteArray& statements)
{
    if (!m_connection)
        return ServerAnswer::failure(messages::NotConnected());
    return answer(PQexec(m_connection, statements.constData()));
}

ServerAnswer CentralConnection::commit()
{
    ServerAnswer answer = exec("COMMIT");
    if (answer.ok() && answer.command() != "COMMIT")
        return ServerAnswer::failure(messages::RolledBack());
    return answer;
}

void CentralConnection::rollback()
{
    if (m_connection)
        exec("ROLLBACK");
}

namespace {

// Older drivers put their own words after the server's ("QPSQL: Unable to
// connect"); they add nothing the server's do not say.
QString serverWords(const QString& driverText)
{
    const QString text = driverText.simplified();
    const qsizetype tag = text.lastIndexOf(QLatin1String("QPSQL: "));
    return tag > 0 ? text.first(tag).trimmed() : text;
}

} // namespace

QString plainError(const QString& serverText, const CentralSettings& settings, const CentralServer& connected)
{
    // The connection's own findings are plain words already.
    for (const QString& own : {messages::OutOfTurn(), messages::NoAnswer(), messages::NotConnected(),
                               messages::RolledBack(), messages::BrokenOff()}) {
        if (serverText == own)
            return serverText;
    }
    const QString text = serverWords(serverText);
    const auto has = [&](const char* words) { return text.contains(QLatin1String(words), Qt::CaseInsensitive); };
    if (has("password authentication failed") || has("no password supplied") || has("authentication failed"))
        return messages::PasswordRefused();
    if (has("channel binding"))
        return messages::NoChannelBinding();
    if (has("does not exist") && has("database"))
        return messages::NoSuchDatabase().arg(settings.databaseName.trimmed());
    if (has("SSL") || has("certificate"))
        return messages::TlsFailed().arg(text);
    const QList<CentralServer> servers = centralServers(settings);
    // libpq's words for a server of the wrong kind: when every server is
    // down or a standby, its text holds one such reason for each.
    if (connected.host.isEmpty() && servers.size() > 1 && (has("session is read-only") || has("hot standby mode")))
        return messages::NoneWritable().arg(serverListText(servers));
    if (has("could not connect") || has("Connection refused") || has("timeout expired")
        || has("could not translate host name") || has("server closed the connection")
        || has("no connection to the server") || has("connection to server was lost") || has("terminating connection")
        || has("Network is unreachable") || has("No route to host")) {
        if (!connected.host.isEmpty())
            return messages::Unreachable().arg(connected.host).arg(connected.port);
        if (servers.size() > 1)
            return messages::NoneReachable().arg(serverListText(servers));
        if (servers.size() == 1)
            return messages::Unreachable().arg(servers.first().host).arg(servers.first().port);
        return messages::Unreachable().arg(settings.host.trimmed()).arg(settings.port);
    }
    return messages::ServerReported().arg(text);
}

} // namespace records::central
