#pragma once

#include "central_settings.h"
#include "hand_over.h"
#include "replication_status.h"

#include <QObject>
#include <QString>

class QThread;

namespace records::central {

class ReplicationWorker;

struct ReplicationTuning {
    int batchSize = 5000;        // records per INSERT, a transaction each
    int firstPauseMs = 1000;     // before the first retry
    int longestPauseMs = 60000;  // the pauses grow up to this
    int connectTimeoutSeconds = 5;
    // Where the count the server last confirmed is kept between starts;
    // empty keeps none.
    QString markPath;
    // The folder of archives still to be sent (archive_queue.h); empty
    // when there is none.
    QString archiveQueuePath;
    // The station's key file (station_key.h): its public key is stored on
    // the server once it exists; empty for none.
    QString stationKeyPath;
    // The longest pause while several servers are set: a standby may take
    // over at any moment, and is looked for soon.
    int longestPauseWithStandbysMs = 5000;
};

// Sends a station's records to the central database on a thread of its own.
// The station never waits for it: the database file stays the station's
// record, and this only copies what has reached that file.
//
// At start, after each stored record and after every reconnection it asks
// the server how far this station's database has arrived, checks that the
// server's newest record of it is the station's own, and sends the rest, in
// order, one transaction per batch: first what queued archives still lack,
// then the database's. When the server cannot be reached it tries again
// after growing pauses. Of several servers it sends to the one that takes
// writes: when the primary goes and a standby takes over, the station goes
// over to it and sends again what it lacks.
class CentralReplicator : public QObject {
    Q_OBJECT
public:
    CentralReplicator(const CentralSettings& settings, const QString& password, const QString& databasePath,
                      ReplicationTuning tuning = {}, QObject* parent = nullptr);
    // Breaks off a batch under way; the server keeps nothing of it.
    ~CentralReplicator() override;

    // A record has been stored: send it (and anything else waiting).
    void recordStored();
    // The database moved or was replaced by a new one.
    void setDatabasePath(const QString& path);

    const ReplicationStatus& status() const { return m_status; }

signals:
    void statusChanged(const records::central::ReplicationStatus& status);

private:
    friend class ReplicationWorker;
    // On this object's thread: the statuses the worker has put.
    void takeStatuses();

    HandOver<ReplicationStatus> m_statuses;
    HandOver<QString> m_databasePaths;
    QThread* m_thread = nullptr;
    ReplicationWorker* m_worker = nullptr;
    ReplicationStatus m_status;
};

} // namespace records::central
