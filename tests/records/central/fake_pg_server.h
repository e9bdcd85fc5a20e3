#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

// A small server that speaks just enough of PostgreSQL's protocol to stand
// in for a hostile or broken one: it answers every statement as the test
// says, asks for the password in clear text if told to, and offers TLS
// with any certificate. Listens on 127.0.0.1 at a free port; each client on
// a thread of its own.
class FakePgServer {
public:
    struct Answer {
        enum class Kind { Command, Rows, Error, CopyInForever };
        Kind kind = Kind::Command;
        QByteArray tag = "SET";       // Command: the command tag
        QList<QByteArray> columns;    // Rows: column names, all text
        QList<QList<QByteArray>> rows; // Rows: values; a null QByteArray is NULL
        QByteArray sqlState = "XX000"; // Error
        QByteArray message;           // Error: the server's words
    };
    using Responder = std::function<Answer(const QByteArray& statement)>;

    enum class Auth { Trust, CleartextPassword };

    FakePgServer();
    ~FakePgServer();
    FakePgServer(const FakePgServer&) = delete;
    FakePgServer& operator=(const FakePgServer&) = delete;

    // Offers TLS with this certificate and key; without, TLS is refused.
    void setTls(const QString& certificateFile, const QString& keyFile);
    void setAuth(Auth auth) { m_auth = auth; }
    // Refuses every login with this error message after the password.
    void setLoginError(const QByteArray& message) { m_loginError = message; }
    // How statements are answered; unset, every statement is a command.
    void setResponder(Responder responder);

    bool start();
    void stop();
    int port() const { return m_port; }

    // What clients sent: passwords in clear, statements as written.
    QStringList passwordsReceived() const;
    QList<QByteArray> statementsReceived() const;
    int connectionsAccepted() const { return m_accepted; }

    // An answer of one text row per value list.
    static Answer rows(const QList<QByteArray>& columns, const QList<QList<QByteArray>>& rows);
    static Answer error(const QByteArray& sqlState, const QByteArray& message);
    static Answer copyInForever();

private:
    class Client;
    void acceptLoop();
    void serve(int fd);
    Answer answerFor(const QByteArray& statement);

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_accepted{0};
    std::thread m_acceptor;
    QString m_certificate;
    QString m_key;
    Auth m_auth = Auth::Trust;
    QByteArray m_loginError;

    mutable QMutex m_lock;
    Responder m_responder;
    std::vector<std::thread> m_clients;
    std::vector<int> m_clientSockets;
    QStringList m_passwords;
    QList<QByteArray> m_statements;
};
