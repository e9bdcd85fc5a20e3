#pragma once

#include "central_connection.h"
#include "central_replicator.h"
#include "record_feed.h"
#include "replication_mark.h"

#include <QObject>

class QTimer;

namespace records::central {

// The replicator's side on its own thread; it alone touches the connection
// and the files.
class ReplicationWorker : public QObject {
    Q_OBJECT
public:
    ReplicationWorker(CentralSettings settings, QString password, QString databasePath, ReplicationTuning tuning);
    ~ReplicationWorker() override;

    // From any thread: whatever the worker waits on at the server fails at
    // once; for a quick shutdown.
    void interrupt() { m_connection.interrupt(); }

public slots:
    void begin();
    void wake();
    void setDatabasePath(const QString& path);
    void shutdown();

signals:
    void statusChanged(const records::central::ReplicationStatus& status);

private:
    // Sends everything the server lacks. False when it stopped on an error.
    bool sendWaiting();
    void pass();
    void failed(const QString& why);
    void publish();
    // What the server holds of the database being read, as far as known:
    // its last answer, or the mark kept from an earlier start.
    qint64 confirmedOnServer() const;
    void countWaiting();
    void saveMark();

    CentralSettings m_settings;
    QString m_password;
    ReplicationTuning m_tuning;
    CentralConnection m_connection;
    RecordFeed m_feed;
    QTimer* m_retry = nullptr;
    int m_pauseMs = 0;
    bool m_schemaChecked = false;
    bool m_passQueued = false;
    ReplicationStatus m_status;
    ReplicationStatus m_published;
    bool m_everPublished = false;
    ReplicationMark m_confirmed;
    ReplicationMark m_savedMark;
};

} // namespace records::central
