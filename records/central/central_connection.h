#pragma once

#include "central_settings.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <memory>

struct pg_conn;
struct pg_result;

namespace records::central {

// The server's answer to one statement: its rows as text, or why it failed.
class ServerAnswer {
public:
    ServerAnswer() = default;
    static ServerAnswer failure(QString error, QByteArray sqlState = QByteArray());

    bool ok() const { return m_error.isEmpty(); }
    // The server's words (or the connection's), without decoration.
    const QString& error() const { return m_error; }
    // The server's five-character code for the error; empty when none.
    const QByteArray& sqlState() const { return m_sqlState; }

    int rowCount() const;
    bool isNull(int row, int column) const;
    QByteArray text(int row, int column) const;
    QString string(int row, int column) const { return QString::fromUtf8(text(row, column)); }
    qint64 number(int row, int column) const { return text(row, column).toLongLong(); }
    // A bytea column, decoded.
    QByteArray bytes(int row, int column) const;
    // Rows inserted or changed by the statement.
    qint64 affected() const;
    // The command tag, such as "COMMIT" or "ROLLBACK".
    QByteArray command() const;

private:
    friend class CentralConnection;
    std::shared_ptr<pg_result> m_result;
    QString m_error;
    QByteArray m_sqlState;
};

// Which of several servers a connection goes to. The records go only to
// the one that takes writes, the primary; a question may as well be
// answered by a standby, which spares the primary.
enum class ServerChoice { Primary, PreferStandby };

// One connection to the central database through libpq, used by one thread
// at a time. Every answer is checked: one the protocol does not allow at
// that point (a server that starts a COPY nobody asked for, say) drops the
// connection at once, so a broken or hostile server can never keep the
// station waiting in a loop.
class CentralConnection {
public:
    CentralConnection(int connectTimeoutSeconds, int statementTimeoutMs = 60000,
                      ServerChoice choice = ServerChoice::Primary);
    ~CentralConnection();
    CentralConnection(const CentralConnection&) = delete;
    CentralConnection& operator=(const CentralConnection&) = delete;

    // Opens the connection unless it is open. Returns the plain reason when
    // it cannot; the password is never part of it.
    QString open(const CentralSettings& settings, const QString& password);
    void close();
    bool isOpen() const { return m_connection != nullptr; }
    // The server of the settings' list that the connection was last opened
    // to; kept when it closes, so that its failure can name it, and none
    // again while it is being opened anew.
    const CentralServer& server() const { return m_server; }

    // One statement with text parameters ($1, $2, ...); a null QByteArray
    // is SQL's NULL.
    ServerAnswer exec(const char* statement, const QList<QByteArray>& parameters = {});
    // The same with parameters in PostgreSQL's binary form, each with the
    // type it has ($n::type in the statement): no escaping on either side.
    struct BinaryParameter {
        unsigned int type; // the type's oid
        QByteArray value;  // a null QByteArray is SQL's NULL
    };
    ServerAnswer execBinary(const char* statement, const QList<BinaryParameter>& parameters);
    // The same in two halves, so that the station can go on with other work
    // while the server works: send, then wait for the answer. False when it
    // could not be sent (the reason comes with receive()).
    bool sendBinary(const char* statement, const QList<BinaryParameter>& parameters);
    ServerAnswer receive();
    // Several statements in one text, without parameters.
    ServerAnswer execScript(const QByteArray& statements);

    // A transaction: begin, then commit or roll back. commit() fails also
    // when the server rolled the transaction back instead.
    ServerAnswer begin() { return exec("BEGIN"); }
    ServerAnswer commit();
    void rollback();

    // May be called from any thread: breaks the connection off, so that a
    // statement its own thread is waiting on, however long, fails at once.
    // A connection being opened is bounded by the connect time-out, and
    // broken off as soon as it is open.
    void interrupt();

private:
    ServerAnswer answer(pg_result* result);

    int m_connectTimeout;
    int m_statementTimeout;
    ServerChoice m_choice;
    CentralServer m_server;
    pg_conn* m_connection = nullptr;
    QMutex m_socketLock;
    int m_socket = -1; // the open connection's socket, for interrupt()
    bool m_interrupted = false;
};

// Plain words for a failed connection or statement; `connected` is the
// server it failed on when it had been opened (CentralConnection::server()).
QString plainError(const QString& serverText, const CentralSettings& settings,
                   const CentralServer& connected = {});

// The connection's keywords and values for these settings, as libpq takes
// them; the password is not among them. Several servers are tried in the
// settings' order until one of the kind chosen answers.
QList<std::pair<QByteArray, QByteArray>> connectParameters(const CentralSettings& settings,
                                                           int connectTimeoutSeconds, int statementTimeoutMs,
                                                           ServerChoice choice = ServerChoice::Primary);

} // namespace records::central
