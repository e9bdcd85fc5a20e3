#pragma once

#include "central_settings.h"

#include <QMutex>
#include <QSqlDatabase>
#include <QString>

namespace records::central {

// One connection to the central database, owned by the thread that opened
// it: Qt's SQL connections may only be used on their own thread.
class CentralConnection {
public:
    // `name` must be unique in the process, e.g. the owner's address.
    CentralConnection(QString name, int connectTimeoutSeconds);
    ~CentralConnection();
    CentralConnection(const CentralConnection&) = delete;
    CentralConnection& operator=(const CentralConnection&) = delete;

    // Opens the connection unless it is open. Returns the plain reason when
    // it cannot; the password is never part of it.
    QString open(const CentralSettings& settings, const QString& password);
    void close();
    bool isOpen() const;
    QSqlDatabase database() const;

    // May be called from any thread: breaks the connection off, so that a
    // statement its own thread is waiting on, however long, fails at once.
    // A connection being opened is bounded by the connect time-out, and
    // broken off as soon as it is open.
    void interrupt();

private:
    QString m_name;
    int m_connectTimeout;
    QMutex m_socketLock;
    int m_socket = -1; // the open connection's socket, for interrupt()
    bool m_interrupted = false;
};

// Plain words for a failed connection or statement.
QString plainError(const QString& driverText, const CentralSettings& settings);

// The driver's options line for these settings.
QString connectOptions(const CentralSettings& settings, int connectTimeoutSeconds);

} // namespace records::central
