#pragma once

#include "central_connection.h"
#include "central_replicator.h"
#include "hand_over.h"
#include "record_feed.h"
#include "replication_mark.h"

#include <QDateTime>
#include <QHash>
#include <QObject>

#include <utility>

class QTimer;

namespace records::central {

// The replicator's side on its own thread; it alone touches the connection
// and the files.
class ReplicationWorker : public QObject {
    Q_OBJECT
public:
    // The worker puts each new status in `statuses` and has `receiver`'s
    // takeStatuses() called on its own thread; it takes the database's new
    // paths from `databasePaths`. All three outlive it.
    ReplicationWorker(CentralSettings settings, QString password, QString databasePath, ReplicationTuning tuning,
                      HandOver<ReplicationStatus>* statuses, CentralReplicator* receiver,
                      HandOver<QString>* databasePaths);
    ~ReplicationWorker() override;

    // From any thread: whatever the worker waits on at the server fails at
    // once; for a quick shutdown.
    void interrupt() { m_connection.interrupt(); }

public slots:
    void begin();
    void wake();
    // The database moved or was replaced: its paths wait in `databasePaths`.
    void takeDatabasePaths();
    void shutdown();

private:
    enum class Outcome {
        Done,   // the server holds every record
        Held,   // a record waits for its chain entry; looked at again soon
        Failed, // stopped on an error, tried again after a pause
    };
    // Sends everything the server lacks: the queued archives', then the
    // database's.
    Outcome sendWaiting();
    // Sends what the server lacks of one database; `onServer` is how many
    // of its records the server is known to hold. Only the database in use
    // moves the status and the mark.
    Outcome sendFeed(RecordFeed& feed, qint64& onServer, bool inUse = false);
    // The station's public key to the server, once the key file exists;
    // what stood in the way, if anything. `blocked` as for failed().
    QString storeStationKey(bool& blocked);
    Outcome held(const RecordFeed& feed);
    // `blocked`: retrying cannot help until someone looks into it (the
    // server's records differ, the tables are too old): the count is not
    // "up to date" while it stands.
    Outcome failed(const QString& why, bool blocked = false);
    void pass();
    void publish();
    // What the server holds of a database, as far as known: its last
    // answer, or the mark kept from an earlier start.
    qint64 knownOnServer(const QByteArray& generation) const;
    void countWaiting();
    // The queued archives' records the server is not known to hold.
    qint64 archivesWaiting();

    struct ArchiveState {
        qint64 size = -1; // of the file when it was counted
        bool readable = false;
        QByteArray generation;
        qint64 count = 0;
    };
    // A queued archive's generation and count; counted again only when the
    // file has changed.
    const ArchiveState& archiveState(const QString& path);
    void saveMark();

    CentralSettings m_settings;
    QList<CentralServer> m_servers;
    QString m_password;
    ReplicationTuning m_tuning;
    HandOver<ReplicationStatus>* m_statuses;
    CentralReplicator* m_receiver;
    HandOver<QString>* m_databasePaths;
    CentralConnection m_connection;
    RecordFeed m_feed;
    QTimer* m_retry = nullptr;
    int m_pauseMs = 0;
    bool m_onlyHeld = false; // the pending retry waits for a chain entry only
    // The pause before looking again for a chain entry that has not come:
    // it grows while the entry stays away, since a new record wakes the
    // worker anyway.
    int m_heldPauseMs = 0;
    bool m_stationChecked = false;
    // The fingerprint of the station key the server was last given, and
    // the time and size of the key file it came from.
    QByteArray m_keyOnServer;
    std::pair<QDateTime, qint64> m_keyFileOnServer;
    bool m_passQueued = false;
    QHash<QString, ArchiveState> m_archives;
    QHash<QByteArray, qint64> m_confirmedByGeneration;
    ReplicationStatus m_status;
    ReplicationStatus m_published;
    bool m_everPublished = false;
    ReplicationMark m_confirmed;
    ReplicationMark m_savedMark;
};

} // namespace records::central
