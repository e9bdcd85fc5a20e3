#include "central_lookup.h"

#include "lookup_worker.h"

#include <QThread>

namespace records::central {

CentralLookup::CentralLookup(const CentralSettings& settings, const QString& password, int timeoutSeconds,
                             QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<CentralRecord>();
    qRegisterMetaType<QList<CentralRecord>>();
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("central lookup"));
    m_worker = new LookupWorker(settings, password, timeoutSeconds);
    m_worker->moveToThread(m_thread);
    connect(m_worker, &LookupWorker::destroyedBeforeAnswered, this, &CentralLookup::destroyedBeforeAnswered);
    connect(m_worker, &LookupWorker::searchAnswered, this, &CentralLookup::searchAnswered);
    m_thread->start();
}

CentralLookup::~CentralLookup()
{
    m_worker->interrupt();
    QMetaObject::invokeMethod(m_worker, &LookupWorker::shutdown, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

void CentralLookup::askDestroyedBefore(const QString& mediaSerial)
{
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, mediaSerial] { worker->askDestroyedBefore(mediaSerial); },
        Qt::QueuedConnection);
}

void CentralLookup::search(const QString& text, int limit)
{
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, text, limit] { worker->search(text, limit); }, Qt::QueuedConnection);
}

} // namespace records::central
