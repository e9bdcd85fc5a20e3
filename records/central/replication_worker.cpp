#include "replication_worker.h"

#include "archive_queue.h"
#include "central_messages.h"
#include "central_schema.h"
#include "record_rows.h"

#include "records/station_key.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <optional>

namespace records::central {

namespace {

// The server's check that a row continues its station's chain.
constexpr char kCheckViolation[] = "23514";

} // namespace

ReplicationWorker::ReplicationWorker(CentralSettings settings, QString password, QString databasePath,
                                     ReplicationTuning tuning, HandOver<ReplicationStatus>* statuses,
                                     CentralReplicator* receiver, HandOver<QString>* databasePaths)
    : m_settings(std::move(settings)),
      m_servers(centralServers(m_settings)),
      m_password(std::move(password)),
      m_tuning(tuning),
      m_statuses(statuses),
      m_receiver(receiver),
      m_databasePaths(databasePaths),
      m_connection(tuning.connectTimeoutSeconds),
      m_feed(std::move(databasePath))
{
    m_pauseMs = m_tuning.firstPauseMs;
    m_status.unconfirmed = m_servers.size() > 1;
}

ReplicationWorker::~ReplicationWorker() = default;

void ReplicationWorker::begin()
{
    if (!m_tuning.markPath.isEmpty()) {
        m_confirmed = loadReplicationMark(m_tuning.markPath);
        m_savedMark = m_confirmed;
    }
    m_retry = new QTimer(this);
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, &ReplicationWorker::pass);
    pass();
}

void ReplicationWorker::wake()
{
    // While a retry after a failure is pending the pause stands: a stored
    // record does not make an unreachable server come back sooner. The
    // count still grows.
    if (m_retry && m_retry->isActive() && !m_onlyHeld) {
        if (m_feed.refresh()) {
            countWaiting();
            publish();
        }
        return;
    }
    // Several records stored while a pass ran need one pass, not several.
    if (m_passQueued)
        return;
    m_passQueued = true;
    QMetaObject::invokeMethod(this, &ReplicationWorker::pass, Qt::QueuedConnection);
}

void ReplicationWorker::takeDatabasePaths()
{
    bool moved = false;
    for (const QString& path : m_databasePaths->takeAll()) {
        if (path == m_feed.path())
            continue;
        m_feed.setPath(path);
        moved = true;
    }
    if (moved)
        wake();
}

void ReplicationWorker::shutdown()
{
    if (m_retry)
        m_retry->stop();
    m_connection.close();
    saveMark();
    delete this;
}

void ReplicationWorker::pass()
{
    m_passQueued = false;
    m_onlyHeld = false;
    if (m_retry)
        m_retry->stop();
    switch (sendWaiting()) {
    case Outcome::Done:
        m_pauseMs = m_tuning.firstPauseMs;
        m_heldPauseMs = m_tuning.firstPauseMs;
        m_status.lastError.clear();
        m_status.blocked = false;
        publish();
        break;
    case Outcome::Held:
        // A record whose chain entry is not written yet: it is looked at
        // again shortly, or as soon as another record is stored.
        m_pauseMs = m_tuning.firstPauseMs;
        m_onlyHeld = true;
        publish();
        if (m_retry && !QThread::currentThread()->isInterruptionRequested()) {
            m_heldPauseMs = qBound(m_tuning.firstPauseMs, m_heldPauseMs, m_tuning.longestPauseMs);
            m_retry->start(m_heldPauseMs);
            m_heldPauseMs = qMin(m_heldPauseMs * 2, m_tuning.longestPauseMs);
        }
        break;
    case Outcome::Failed:
        m_heldPauseMs = m_tuning.firstPauseMs;
        break;
    }
    saveMark();
}

ReplicationWorker::Outcome ReplicationWorker::sendWaiting()
{
    if (!m_feed.refresh())
        return failed(messages::NoRecordFile().arg(m_feed.path()));
    const bool newConnection = !m_connection.isOpen();
    if (const QString why = m_connection.open(m_settings, m_password); !why.isEmpty())
        return failed(why);
    if (newConnection) {
        if (const QString why = prepareForBatches(m_connection); !why.isEmpty())
            return failed(plainError(why, m_settings, m_connection.server()));
        const bool elsewhere = m_servers.size() > 1 && m_connection.server() != m_servers.first();
        m_status.server = elsewhere ? serverText(m_connection.server()) : QString();
        // A server that took over may lack the key as it lacks records.
        m_keyOnServer.clear();
    }
    m_status.connected = true;
    if (!m_stationChecked) {
        if (const QString why = stationProblem(m_connection, m_settings); !why.isEmpty())
            return failed(why, true);
        m_stationChecked = true;
    }
    // The key is the certificates' business: a key that cannot be given
    // to the server holds no record back, and is named once they are sent.
    bool keyBlocked = false;
    const QString keyProblem = storeStationKey(keyBlocked);

    // The archives' records are older than the database's: they go first.
    QString archiveProblem;
    for (const QueuedArchive& archive : queuedArchives(m_tuning.archiveQueuePath)) {
        RecordFeed feed(archive.archivePath);
        if (!archiveState(archive.archivePath).readable || !feed.refresh()) {
            archiveProblem = messages::ArchiveUnreadable().arg(archive.archivePath);
            continue;
        }
        qint64 onServer = 0;
        const Outcome sent = sendFeed(feed, onServer);
        if (sent == Outcome::Failed)
            return sent;
        if (sent == Outcome::Done && onServer >= feed.recordCount()) {
            unqueueArchive(archive);
            m_archives.remove(archive.archivePath);
        }
    }

    qint64 onServer = 0;
    const Outcome sent = sendFeed(m_feed, onServer, true);
    if (sent == Outcome::Done && !archiveProblem.isEmpty())
        return failed(archiveProblem, true);
    if (sent == Outcome::Done && !keyProblem.isEmpty())
        return failed(keyProblem, keyBlocked);
    return sent;
}

QString ReplicationWorker::storeStationKey(bool& blocked)
{
    blocked = false;
    if (m_tuning.stationKeyPath.isEmpty())
        return QString();
    // The key file is read again only when it has changed since its key
    // reached the server.
    const QFileInfo file(m_tuning.stationKeyPath);
    if (!file.exists())
        return QString();
    const std::pair<QDateTime, qint64> version{file.lastModified(), file.size()};
    if (!m_keyOnServer.isEmpty() && version == m_keyFileOnServer)
        return QString();
    const StationKey::Result station = StationKey::load(m_tuning.stationKeyPath);
    if (station.key.isNull()) {
        blocked = true;
        return messages::StationKeyUnreadable().arg(station.problem);
    }
    const PublicKey key = station.key.publicKey();
    if (key.fingerprint() != m_keyOnServer) {
        const ServerAnswer stored = m_connection.exec(
            "INSERT INTO tolm_station_keys (station, fingerprint, public_key) VALUES ($1, $2, $3)"
            " ON CONFLICT DO NOTHING",
            {m_settings.stationName.trimmed().toUtf8(), key.fingerprint(), key.pem()});
        if (!stored.ok())
            return messages::StationKeyNotStored().arg(plainError(stored.error(), m_settings, m_connection.server()));
        m_keyOnServer = key.fingerprint();
    }
    m_keyFileOnServer = version;
    return QString();
}

ReplicationWorker::Outcome ReplicationWorker::sendFeed(RecordFeed& feed, qint64& onServer, bool inUse)
{
    const QString station = m_settings.stationName.trimmed();
    const auto progress = [&](qint64 confirmed) {
        onServer = confirmed;
        m_confirmedByGeneration.insert(feed.generation(), confirmed);
        if (inUse) {
            m_confirmed = {station, feed.generation(), confirmed};
            m_status.unconfirmed = false;
        }
        countWaiting();
        publish();
    };
    if (feed.recordCount() == 0) {
        progress(0);
        return Outcome::Done;
    }
    if (!feed.chained())
        return failed(messages::NoChain().arg(feed.path()), true);

    // The server's count is trusted only once its newest record of this
    // database is the station's own, line and chain value.
    ServerRecord last;
    QString error;
    if (!lastRecordOnServer(m_connection, station, feed.generation(), last, error))
        return failed(plainError(error, m_settings, m_connection.server()));
    if (last.number > feed.recordCount())
        return failed(messages::ServerAhead().arg(last.number).arg(feed.recordCount()), true);
    std::vector<FeedRecord> batch;
    if (last.number > 0) {
        if (!feed.readAfter(last.number - 1, 1, batch))
            return failed(messages::NoRecordFile().arg(feed.path()));
        if (batch.empty())
            return held(feed);
        if (batch.front().line != last.line || batch.front().chainValue != last.chainValue)
            return failed(messages::RecordDiffers().arg(last.number), true);
    }
    qint64 confirmed = last.number;
    progress(confirmed);
    // While the server stores one batch, the next is read and made ready.
    std::optional<PreparedBatch> sent;
    qint64 firstSent = 0;
    const auto finishSent = [&]() -> std::optional<Outcome> {
        const InsertOutcome inserted = finishInsert(m_connection, *sent);
        const qint64 lastSent = sent->lastNumber();
        sent.reset();
        if (inserted.differingRecord > 0)
            return failed(messages::RecordDiffers().arg(inserted.differingRecord), true);
        if (inserted.sqlState == kCheckViolation)
            return failed(messages::ChainRefused().arg(firstSent).arg(lastSent), true);
        if (!inserted.ok())
            return failed(plainError(inserted.error, m_settings, m_connection.server()));
        confirmed = lastSent;
        progress(confirmed);
        return std::nullopt;
    };
    for (bool lookedAgain = false;;) {
        // Closing: what the server did not confirm is sent again next time.
        if (QThread::currentThread()->isInterruptionRequested())
            return Outcome::Done;
        if (!feed.readAfter(sent ? sent->lastNumber() : confirmed, m_tuning.batchSize, batch))
            return failed(messages::NoRecordFile().arg(feed.path()));
        if (batch.empty()) {
            if (sent) {
                if (const std::optional<Outcome> stopped = finishSent())
                    return *stopped;
                continue;
            }
            if (!feed.refresh())
                return failed(messages::NoRecordFile().arg(feed.path()));
            if (feed.recordCount() <= confirmed)
                return Outcome::Done;
            // Records stored while this pass ran are read once more; one
            // that still does not come waits for its chain entry.
            if (lookedAgain)
                return held(feed);
            lookedAgain = true;
            continue;
        }
        lookedAgain = false;
        PreparedBatch next(station, feed.generation(), batch);
        if (sent) {
            if (const std::optional<Outcome> stopped = finishSent())
                return *stopped;
        }
        firstSent = batch.front().number;
        if (!startInsert(m_connection, next))
            return failed(plainError(m_connection.receive().error(), m_settings, m_connection.server()));
        sent.emplace(std::move(next));
    }
}

ReplicationWorker::Outcome ReplicationWorker::held(const RecordFeed& feed)
{
    if (feed.heldRecord() > 0 && feed.heldForMismatch())
        return failed(messages::ChainMismatch().arg(feed.heldRecord()), true);
    return Outcome::Held;
}

ReplicationWorker::Outcome ReplicationWorker::failed(const QString& why, bool blocked)
{
    // A problem the server or the files keep standing needs no new
    // connection; any other may have left the connection unusable.
    if (!blocked) {
        m_connection.close();
        m_status.connected = false;
        m_status.server.clear();
        m_status.unconfirmed = m_servers.size() > 1;
    }
    m_status.lastError = why;
    m_status.blocked = blocked;
    if (m_feed.refresh())
        countWaiting();
    publish();
    if (m_retry && !QThread::currentThread()->isInterruptionRequested()) {
        // Of several servers one may take over at any moment, and records
        // wait on the station until it is found: the pauses stay short.
        // A server that is down costs such a try little: a refused or timed
        // out connection.
        const int longest = m_servers.size() > 1
            ? qMin(m_tuning.longestPauseMs, m_tuning.longestPauseWithStandbysMs)
            : m_tuning.longestPauseMs;
        m_retry->start(qMin(m_pauseMs, longest));
        m_pauseMs = qMin(m_pauseMs * 2, longest);
    }
    return Outcome::Failed;
}

qint64 ReplicationWorker::knownOnServer(const QByteArray& generation) const
{
    if (generation.isEmpty())
        return 0;
    if (const auto known = m_confirmedByGeneration.constFind(generation); known != m_confirmedByGeneration.cend())
        return *known;
    const bool marked = m_confirmed.station == m_settings.stationName.trimmed() && m_confirmed.generation == generation;
    return marked ? m_confirmed.onServer : 0;
}

void ReplicationWorker::countWaiting()
{
    m_status.counted = m_feed.recordCount();
    m_status.onServer = qMin(knownOnServer(m_feed.generation()), m_feed.recordCount());
    m_status.waiting = archivesWaiting() + m_feed.recordCount() - m_status.onServer;
}

qint64 ReplicationWorker::archivesWaiting()
{
    qint64 waiting = 0;
    for (const QueuedArchive& archive : queuedArchives(m_tuning.archiveQueuePath)) {
        const ArchiveState& state = archiveState(archive.archivePath);
        if (state.readable)
            waiting += qMax<qint64>(0, state.count - knownOnServer(state.generation));
    }
    return waiting;
}

const ReplicationWorker::ArchiveState& ReplicationWorker::archiveState(const QString& path)
{
    ArchiveState& state = m_archives[path];
    const QFileInfo info(path);
    if (!info.exists()) {
        state = ArchiveState{};
        return state;
    }
    if (state.readable && state.size == info.size())
        return state;
    RecordFeed feed(path);
    state.size = info.size();
    state.readable = feed.refresh();
    state.generation = feed.generation();
    state.count = feed.recordCount();
    return state;
}

void ReplicationWorker::saveMark()
{
    // Only a hint for the count shown, so a mark that cannot be written
    // costs nothing but that.
    if (m_tuning.markPath.isEmpty() || m_confirmed == m_savedMark || m_confirmed.generation.isEmpty())
        return;
    if (saveReplicationMark(m_tuning.markPath, m_confirmed))
        m_savedMark = m_confirmed;
}

void ReplicationWorker::publish()
{
    if (m_everPublished && m_status == m_published)
        return;
    m_published = m_status;
    m_everPublished = true;
    m_statuses->put(m_status);
    QMetaObject::invokeMethod(m_receiver, &CentralReplicator::takeStatuses, Qt::QueuedConnection);
}

} // namespace records::central
