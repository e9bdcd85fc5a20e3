/*
 * Owns the replication worker and its thread, and passes messages between them and the rest of the
 * program. Orders go to the worker as queued calls, with a new database path put in
 * m_databasePaths beforehand. Statuses come back through m_statuses, and takeStatuses() stores
 * each one before it signals it, so status() agrees with what a slot is told.
 */
#include "central_replicator.h"

#include "replication_worker.h"

#include <QThread>

namespace records::central {

CentralReplicator::CentralReplicator(const CentralSettings& settings, const QString& password,
                                     const QString& databasePath, ReplicationTuning tuning, QObject* parent)
    : QObject(parent)
{
    // Until the worker has asked, of several servers: see ReplicationStatus.
    m_status.unconfirmed = centralServers(settings).size() > 1;
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("central replication"));
    m_worker = new ReplicationWorker(settings, password, databasePath, tuning, &m_statuses, this, &m_databasePaths);
    m_worker->moveToThread(m_thread);
    m_thread->start(QThread::LowPriority);
    QMetaObject::invokeMethod(m_worker, &ReplicationWorker::begin, Qt::QueuedConnection);
}

CentralReplicator::~CentralReplicator()
{
    // Both requests are made directly so that work under way can break off; the blocking
    // shutdown() would otherwise wait behind it. quit() comes later because shutdown() needs the
    // thread's event loop.
    m_thread->requestInterruption();
    m_worker->interrupt();
    QMetaObject::invokeMethod(m_worker, &ReplicationWorker::shutdown, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

void CentralReplicator::recordStored()
{
    QMetaObject::invokeMethod(m_worker, &ReplicationWorker::wake, Qt::QueuedConnection);
}

void CentralReplicator::setDatabasePath(const QString& path)
{
    m_databasePaths.put(path);
    QMetaObject::invokeMethod(m_worker, &ReplicationWorker::takeDatabasePaths, Qt::QueuedConnection);
}

void CentralReplicator::takeStatuses()
{
    for (const ReplicationStatus& status : m_statuses.takeAll()) {
        m_status = status;
        emit statusChanged(m_status);
    }
}

} // namespace records::central
