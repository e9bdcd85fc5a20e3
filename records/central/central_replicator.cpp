#include "central_replicator.h"

#include "replication_worker.h"

#include <QThread>

namespace records::central {

CentralReplicator::CentralReplicator(const CentralSettings& settings, const QString& password,
                                     const QString& databasePath, ReplicationTuning tuning, QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<ReplicationStatus>();
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("central replication"));
    m_worker = new ReplicationWorker(settings, password, databasePath, tuning);
    m_worker->moveToThread(m_thread);
    connect(m_worker, &ReplicationWorker::statusChanged, this, &CentralReplicator::takeStatus);
    m_thread->start(QThread::LowPriority);
    QMetaObject::invokeMethod(m_worker, &ReplicationWorker::begin, Qt::QueuedConnection);
}

CentralReplicator::~CentralReplicator()
{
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
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, path] { worker->setDatabasePath(path); }, Qt::QueuedConnection);
}

void CentralReplicator::takeStatus(const ReplicationStatus& status)
{
    m_status = status;
    emit statusChanged(status);
}

} // namespace records::central
