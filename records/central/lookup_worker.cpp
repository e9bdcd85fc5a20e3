#include "lookup_worker.h"

namespace records::central {

LookupWorker::LookupWorker(CentralSettings settings, QString password, int timeoutSeconds)
    : m_settings(std::move(settings)),
      m_password(std::move(password)),
      // A slow server must not keep an answer so long that it no longer
      // matters.
      m_connection(timeoutSeconds, timeoutSeconds * 1000)
{
}

template <typename Query>
QString LookupWorker::ask(Query query)
{
    // A connection left open since the last question may have died with a
    // server restart meanwhile: that failure earns one more try, afresh.
    for (int attempt = 0;; ++attempt) {
        const bool wasOpen = m_connection.isOpen();
        if (const QString why = m_connection.open(m_settings, m_password); !why.isEmpty())
            return why;
        QString error;
        query(m_connection, error);
        if (error.isEmpty())
            return QString();
        m_connection.close();
        if (!wasOpen || attempt > 0)
            return plainError(error, m_settings);
    }
}

void LookupWorker::askDestroyedBefore(const QString& mediaSerial)
{
    QList<CentralRecord> found;
    const QString why =
        ask([&](CentralConnection& connection, QString& error) {
            found = destroyedAnywhere(connection, mediaSerial, error);
        });
    // No answer is as good as "not found": the run never waits for it.
    if (why.isEmpty())
        emit destroyedBeforeAnswered(mediaSerial, found);
}

void LookupWorker::search(const QString& text, int limit)
{
    QList<CentralRecord> found;
    const QString why =
        ask([&](CentralConnection& connection, QString& error) {
            found = searchCentralRecords(connection, text, limit, error);
        });
    emit searchAnswered(text, why.isEmpty() ? found : QList<CentralRecord>(), why);
}

void LookupWorker::shutdown()
{
    m_connection.close();
    delete this;
}

} // namespace records::central
