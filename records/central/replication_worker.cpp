#include "replication_worker.h"

#include "central_messages.h"
#include "central_schema.h"
#include "record_rows.h"

#include <QSqlError>
#include <QThread>
#include <QTimer>

namespace records::central {

ReplicationWorker::ReplicationWorker(CentralSettings settings, QString password, QString databasePath,
                                     ReplicationTuning tuning)
    : m_settings(std::move(settings)),
      m_password(std::move(password)),
      m_tuning(tuning),
      m_connection(QStringLiteral("tolm-central-replication-%1").arg(quintptr(this), 0, 16),
                   tuning.connectTimeoutSeconds),
      m_feed(std::move(databasePath))
{
    m_pauseMs = m_tuning.firstPauseMs;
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
    // While a retry is pending the pause stands: a stored record does not
    // make an unreachable server come back sooner. The count still grows.
    if (m_retry && m_retry->isActive()) {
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

void ReplicationWorker::setDatabasePath(const QString& path)
{
    if (path == m_feed.path())
        return;
    m_feed.setPath(path);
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
    if (m_retry)
        m_retry->stop();
    if (sendWaiting()) {
        m_pauseMs = m_tuning.firstPauseMs;
        m_status.lastError.clear();
        publish();
    }
    saveMark();
}

bool ReplicationWorker::sendWaiting()
{
    if (!m_feed.refresh()) {
        failed(messages::NoRecordFile.arg(m_feed.path()));
        return false;
    }
    if (const QString why = m_connection.open(m_settings, m_password); !why.isEmpty()) {
        failed(why);
        return false;
    }
    m_status.connected = true;
    QSqlDatabase db = m_connection.database();
    if (!m_schemaChecked) {
        if (const QString why = upgradeSchema(db); !why.isEmpty()) {
            failed(plainError(why, m_settings));
            return false;
        }
        m_schemaChecked = true;
    }

    const QString station = m_settings.stationName.trimmed();
    QString error;
    qint64 onServer = recordsOnServer(db, station, m_feed.generation(), error);
    if (onServer < 0) {
        failed(plainError(error, m_settings));
        return false;
    }
    m_confirmed = {station, m_feed.generation(), onServer};
    std::vector<FeedRecord> batch;
    for (;;) {
        m_confirmed.onServer = onServer;
        m_status.onServer = onServer;
        m_status.waiting = qMax<qint64>(0, m_feed.recordCount() - onServer);
        publish();
        if (QThread::currentThread()->isInterruptionRequested())
            return true;
        if (!m_feed.readAfter(onServer, m_tuning.batchSize, batch)) {
            failed(messages::NoRecordFile.arg(m_feed.path()));
            return false;
        }
        if (batch.empty()) {
            // Records stored while this pass ran are counted on the next.
            if (!m_feed.refresh() || m_feed.recordCount() <= onServer)
                return true;
            continue;
        }
        if (!db.transaction()) {
            failed(plainError(db.lastError().text(), m_settings));
            return false;
        }
        if (const QString why = insertRecords(db, station, m_feed.generation(), batch); !why.isEmpty()) {
            db.rollback();
            failed(plainError(why, m_settings));
            return false;
        }
        if (!db.commit()) {
            const QString why = db.lastError().text();
            db.rollback();
            failed(plainError(why, m_settings));
            return false;
        }
        onServer = batch.back().number;
    }
}

void ReplicationWorker::failed(const QString& why)
{
    m_connection.close();
    m_status.connected = false;
    m_status.lastError = why;
    if (m_feed.refresh())
        countWaiting();
    publish();
    if (m_retry && !QThread::currentThread()->isInterruptionRequested()) {
        m_retry->start(m_pauseMs);
        m_pauseMs = qMin(m_pauseMs * 2, m_tuning.longestPauseMs);
    }
}

qint64 ReplicationWorker::confirmedOnServer() const
{
    const bool same = m_confirmed.station == m_settings.stationName.trimmed()
        && m_confirmed.generation == m_feed.generation() && !m_feed.generation().isEmpty();
    return same ? m_confirmed.onServer : 0;
}

void ReplicationWorker::countWaiting()
{
    m_status.onServer = confirmedOnServer();
    m_status.waiting = qMax<qint64>(0, m_feed.recordCount() - m_status.onServer);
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
    emit statusChanged(m_status);
}

} // namespace records::central
