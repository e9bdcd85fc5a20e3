/*
 * Plays the server side of the PostgreSQL version 3 protocol on a loopback port, so that a client
 * can be run against scripted rows, errors or a COPY that does not end. The acceptor thread gives
 * each connection a thread in serve(), which settles encryption and login and then answers message
 * by message, with Client cutting the byte stream into packets. Statements pass through
 * answerFor(), which records them and asks the responder. m_lock guards the responder, the records
 * and the lists of sockets and threads. The TLS and login settings are read without it, so they
 * must be in place before start().
 */
#include "fake_pg_server.h"

#include <QFile>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <memory>

namespace {

// The first number of a startup packet is a version or a request code. This one is 3 << 16, major
// version 3 and minor 0.
constexpr qint32 kProtocol3 = 196608;
constexpr qint32 kSslRequest = 80877103;
constexpr qint32 kGssRequest = 80877104;

// The protocol sends its integers in network byte order, whatever the host uses.
QByteArray int32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray int16(qint16 value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// The length counts its own four bytes but not the type byte: message('Z', "I") is Z, the number 5
// and I, six bytes in all.
QByteArray message(char type, const QByteArray& payload)
{
    return type + int32(qint32(payload.size() + 4)) + payload;
}

// An ErrorResponse's fields: severity, code, message, each ended by NUL.
QByteArray errorFields(const QByteArray& severity, const QByteArray& code, const QByteArray& words)
{
    // A char and not a string literal, as appending "\0" would add nothing. S and V both carry the
    // severity, and the last NUL ends the list of fields.
    const char nul = '\0';
    return 'S' + severity + nul + 'V' + severity + nul + 'C' + code + nul + 'M' + words + nul + nul;
}

} // namespace

// One client's byte stream, in clear or through TLS once it is on.
class FakePgServer::Client {
public:
    // The descriptor is borrowed: stop() closes it, and SSL_set_fd() leaves it open when the SSL
    // object is freed.
    explicit Client(int fd) : m_fd(fd) {}
    ~Client()
    {
        if (m_ssl)
            SSL_free(m_ssl);
        if (m_context)
            SSL_CTX_free(m_context);
    }

    // Call it only after the "S" has gone out in clear, because read() and write() switch to TLS
    // as soon as m_ssl is set. After a failure the connection is of no more use, and the
    // destructor frees what was created.
    bool startTls(const QString& certificate, const QString& key)
    {
        m_context = SSL_CTX_new(TLS_server_method());
        if (!m_context
            || SSL_CTX_use_certificate_chain_file(m_context, QFile::encodeName(certificate).constData()) != 1
            || SSL_CTX_use_PrivateKey_file(m_context, QFile::encodeName(key).constData(), SSL_FILETYPE_PEM) != 1)
            return false;
        m_ssl = SSL_new(m_context);
        SSL_set_fd(m_ssl, m_fd);
        return SSL_accept(m_ssl) == 1;
    }

    // Fills the target completely or fails, since one recv() may bring only part of a packet. A
    // size of 0 succeeds without touching the socket, which a message without payload relies on. A
    // closed or shut socket gives false.
    bool read(char* target, qsizetype size)
    {
        qsizetype got = 0;
        while (got < size) {
            const int n = m_ssl ? SSL_read(m_ssl, target + got, int(size - got))
                                : int(::recv(m_fd, target + got, size_t(size - got), 0));
            if (n <= 0)
                return false;
            got += n;
        }
        return true;
    }

    bool write(const QByteArray& bytes)
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            // MSG_NOSIGNAL turns a write to a client that has gone into an error return; without
            // it SIGPIPE could end the test process.
            const int n = m_ssl ? SSL_write(m_ssl, bytes.constData() + sent, int(bytes.size() - sent))
                                : int(::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent),
                                             MSG_NOSIGNAL));
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    // A startup-phase packet: length, then the rest.
    bool readStartup(QByteArray& packet)
    {
        char length[4];
        if (!read(length, 4))
            return false;
        const qint32 size = qFromBigEndian<qint32>(length);
        // The length includes itself, so 8 is the least that still holds a code of four bytes. The
        // upper bound keeps a garbled length from sizing the buffer.
        if (size < 8 || size > 10000)
            return false;
        packet.resize(size - 4);
        return read(packet.data(), packet.size());
    }

    // A regular message: its type and payload.
    bool readMessage(char& type, QByteArray& payload)
    {
        char head[5];
        if (!read(head, 5))
            return false;
        type = head[0];
        // The length starts after the type byte and counts itself, so 4 means an empty payload.
        // The limit is 64 MiB.
        const qint32 size = qFromBigEndian<qint32>(head + 1);
        if (size < 4 || size > (64 << 20))
            return false;
        payload.resize(size - 4);
        return read(payload.data(), payload.size());
    }

private:
    int m_fd;
    SSL_CTX* m_context = nullptr;
    // Null while the stream is in clear; read() and write() choose their path by it.
    SSL* m_ssl = nullptr;
};

FakePgServer::FakePgServer() = default;

// A std::thread destroyed while joinable ends the program, so the threads are joined here if
// stop() was not called before.
FakePgServer::~FakePgServer()
{
    stop();
}

void FakePgServer::setTls(const QString& certificateFile, const QString& keyFile)
{
    m_certificate = certificateFile;
    m_key = keyFile;
}

// May be called while clients are connected: a statement already being answered keeps the
// responder it copied.
void FakePgServer::setResponder(Responder responder)
{
    QMutexLocker locker(&m_lock);
    m_responder = std::move(responder);
}

// The tag carries the row count as PostgreSQL's does, "SELECT 2" for two rows. A null QByteArray
// in a row is sent as SQL NULL, an empty one as an empty string.
FakePgServer::Answer FakePgServer::rows(const QList<QByteArray>& columns, const QList<QList<QByteArray>>& rows)
{
    Answer answer;
    answer.kind = Answer::Kind::Rows;
    answer.columns = columns;
    answer.rows = rows;
    answer.tag = "SELECT " + QByteArray::number(rows.size());
    return answer;
}

FakePgServer::Answer FakePgServer::error(const QByteArray& sqlState, const QByteArray& message)
{
    Answer answer;
    answer.kind = Answer::Kind::Error;
    answer.sqlState = sqlState;
    answer.message = message;
    return answer;
}

FakePgServer::Answer FakePgServer::copyInForever()
{
    Answer answer;
    answer.kind = Answer::Kind::CopyInForever;
    return answer;
}

bool FakePgServer::start()
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listen < 0)
        return false;
    // Zeroed, so the port is 0 and the system picks a free one; getsockname() then reads back
    // which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listen, 16) != 0
        || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    m_port = ntohs(address.sin_port);
    // Started last, so the thread finds the listening socket and the port already set.
    m_acceptor = std::thread([this] { acceptLoop(); });
    return true;
}

void FakePgServer::stop()
{
    // Only the first call does the work, so the destructor may follow an explicit stop().
    if (m_stopping.exchange(true))
        return;
    if (m_listen >= 0)
        ::shutdown(m_listen, SHUT_RDWR);
    // Joined before the socket is closed, so the loop never polls a number that has been given to
    // another file. After this no client is added either.
    if (m_acceptor.joinable())
        m_acceptor.join();
    if (m_listen >= 0)
        ::close(m_listen);
    std::vector<std::thread> clients;
    {
        QMutexLocker locker(&m_lock);
        // Wakes the threads blocked in a read, which then fails and ends serve().
        for (const int fd : m_clientSockets)
            ::shutdown(fd, SHUT_RDWR);
        // Taken out so that the joins run without the lock; answerFor() needs it, and a thread
        // waiting there could otherwise never finish.
        clients.swap(m_clients);
    }
    for (std::thread& client : clients)
        client.join();
    // The descriptors are closed only now that no thread uses them.
    QMutexLocker locker(&m_lock);
    for (const int fd : m_clientSockets)
        ::close(fd);
    m_clientSockets.clear();
}

QStringList FakePgServer::passwordsReceived() const
{
    QMutexLocker locker(&m_lock);
    return m_passwords;
}

QList<QByteArray> FakePgServer::statementsReceived() const
{
    QMutexLocker locker(&m_lock);
    return m_statements;
}

void FakePgServer::acceptLoop()
{
    while (!m_stopping) {
        // The timeout of 100 ms lets the loop look at m_stopping even when nobody connects.
        pollfd waiting{m_listen, POLLIN, 0};
        if (::poll(&waiting, 1, 100) <= 0)
            continue;
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            continue;
        ++m_accepted;
        // Held over both additions, so stop() finds the socket and its thread together.
        QMutexLocker locker(&m_lock);
        m_clientSockets.push_back(fd);
        m_clients.emplace_back([this, fd] { serve(fd); });
    }
}

FakePgServer::Answer FakePgServer::answerFor(const QByteArray& statement)
{
    // Copied under the lock and called outside it, so a responder may be slow or call
    // statementsReceived() without a deadlock. It can run on several connection threads at once.
    Responder responder;
    {
        QMutexLocker locker(&m_lock);
        m_statements.append(statement);
        responder = m_responder;
    }
    if (responder)
        return responder(statement);
    return Answer{};
}

void FakePgServer::serve(int fd)
{
    // Shut, not closed, so that stop() never reaches another file that has
    // taken the number meanwhile.
    const std::unique_ptr<void, std::function<void(void*)>> hangUp(this, [fd](void*) { ::shutdown(fd, SHUT_RDWR); });
    // Declared after hangUp and so destroyed before it: the TLS objects go first, then the socket
    // is shut.
    Client client(fd);
    QByteArray packet;
    // TLS and GSS requests come before the startup packet.
    for (;;) {
        if (!client.readStartup(packet) || packet.size() < 4)
            return;
        const qint32 code = qFromBigEndian<qint32>(packet.constData());
        if (code == kSslRequest) {
            // After "N" the client may go on in clear, and its startup packet is read by the next
            // round. After "S" and the handshake the same loop reads it through TLS.
            if (m_certificate.isEmpty()) {
                client.write("N");
                continue;
            }
            if (!client.write("S") || !client.startTls(m_certificate, m_key))
                return;
            continue;
        }
        if (code == kGssRequest) {
            client.write("N");
            continue;
        }
        // Other codes, a cancel request among them, end the connection without an answer.
        if (code != kProtocol3)
            return;
        break;
    }

    char type = 0;
    QByteArray payload;
    if (m_auth == Auth::CleartextPassword) {
        if (!client.write(message('R', int32(3))) || !client.readMessage(type, payload) || type != 'p')
            return;
        // Recorded but not compared, so any password is accepted. The lock ends with this block,
        // before the next write.
        QMutexLocker locker(&m_lock);
        m_passwords.append(QString::fromUtf8(payload.left(payload.indexOf('\0'))));
    }
    // Comes after the password exchange, so a refused login still leaves its password on record.
    if (!m_loginError.isEmpty()) {
        client.write(message('E', errorFields("FATAL", "28000", m_loginError)));
        return;
    }
    // Login accepted, settings, cancel key and ready, in that order; the client may send
    // statements only after the final Z.
    QByteArray hello = message('R', int32(0));
    for (const auto& [name, value] : {std::pair{"server_version", "15.0"}, {"client_encoding", "UTF8"},
                                      {"server_encoding", "UTF8"}, {"standard_conforming_strings", "on"},
                                      {"integer_datetimes", "on"}, {"DateStyle", "ISO, MDY"}})
        hello += message('S', QByteArray(name) + '\0' + value + '\0');
    hello += message('K', int32(4242) + int32(1));
    hello += message('Z', "I");
    if (!client.write(hello))
        return;

    const auto rowDescription = [](const Answer& answer) {
        QByteArray fields = int16(qint16(answer.columns.size()));
        // Each column is described as type 25, text, of variable length, in text format and from
        // no table, so the client gets strings whatever the statement asked for.
        for (const QByteArray& column : answer.columns)
            fields += column + '\0' + int32(0) + int16(0) + int32(25) + int16(-1) + int32(-1) + int16(0);
        return message('T', fields);
    };
    const auto dataRows = [](const Answer& answer) {
        QByteArray out;
        for (const QList<QByteArray>& row : answer.rows) {
            QByteArray values = int16(qint16(row.size()));
            // NULL is the length -1 with no bytes after it; an empty string is the length 0.
            for (const QByteArray& value : row)
                values += value.isNull() ? int32(-1) : int32(qint32(value.size())) + value;
            out += message('D', values);
        }
        return out;
    };
    const auto errorResponse = [](const Answer& answer) {
        return message('E', errorFields("ERROR", answer.sqlState, answer.message));
    };
    const QByteArray copyIn = message('G', QByteArray(1, '\0') + int16(1) + int16(0));

    QByteArray parsed; // the statement of the extended protocol's Parse
    // Fetched at Parse and used by the Describe and Execute that follow. Statement names are
    // ignored, so the latest Parse counts.
    Answer pending;
    // Stays set once a COPY has begun, so a later Sync gets no ready message.
    bool copying = false;
    while (!m_stopping && client.readMessage(type, payload)) {
        QByteArray reply;
        switch (type) {
        case 'Q': {
            const Answer answer = answerFor(payload.left(payload.indexOf('\0')));
            if (answer.kind == Answer::Kind::CopyInForever) {
                copying = true;
                reply = copyIn;
                break;
            }
            if (answer.kind == Answer::Kind::Rows)
                reply = rowDescription(answer) + dataRows(answer);
            // A simple query gets its whole answer at once: for two rows T, D, D, C, Z, and for an
            // error E, Z.
            reply += answer.kind == Answer::Kind::Error ? errorResponse(answer) : message('C', answer.tag + '\0');
            reply += message('Z', "I");
            break;
        }
        case 'P': {
            const qsizetype nameEnd = payload.indexOf('\0');
            // The payload is name, NUL, statement, NUL. With an empty name and SELECT 1 the NULs
            // are at 0 and 9, so 8 characters are taken from 1.
            parsed = payload.mid(nameEnd + 1, payload.indexOf('\0', nameEnd + 1) - nameEnd - 1);
            pending = answerFor(parsed);
            // Sent even when the answer is an error, which the client meets only at Execute.
            reply = message('1', {});
            break;
        }
        // The bound values are not looked at; the answer depends on the statement text alone.
        case 'B':
            reply = message('2', {});
            break;
        case 'D':
            reply = pending.kind == Answer::Kind::Rows ? rowDescription(pending) : message('n', {});
            break;
        case 'E':
            if (pending.kind == Answer::Kind::CopyInForever) {
                copying = true;
                reply = copyIn;
            } else if (pending.kind == Answer::Kind::Error) {
                reply = errorResponse(pending);
            } else {
                // Without column descriptions, which Describe gives, and without Z, which waits
                // for Sync.
                reply = dataRows(pending) + message('C', pending.tag + '\0');
            }
            break;
        case 'S':
            if (!copying)
                reply = message('Z', "I");
            break;
        case 'c':
        case 'f':
            // The end of the COPY is answered with another COPY.
            reply = copyIn;
            break;
        case 'X':
            return;
        // Messages without a case, COPY data among them, are read and dropped.
        default:
            break;
        }
        if (!reply.isEmpty() && !client.write(reply))
            return;
    }
}
