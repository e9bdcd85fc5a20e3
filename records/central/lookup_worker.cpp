#include "lookup_worker.h"

#include <QSqlQuery>

namespace records::central {

LookupWorker::LookupWorker(CentralSettings settings, QString password, int timeoutSeconds)
    : m_settings(std::move(settings)),
      m_password(std::move(password)),
      m_timeoutSeconds(timeoutSeconds),
      m_connection(QStringLiteral("tolm-central-lookup-%1").arg(quintptr(this), 0, 16), timeoutSeconds)
{
}

QString LookupWorker::openConnection()
{
    if (m_connection.isOpen())
        return QString();
    if (const QString why = m_connection.open(m_settings, m_password); !why.isEmpty())
        return why;
    // A slow server must not keep an answer so long that it no longer matters.
    QSqlQuery limit(m_connection.database());
    limit.exec(QStringLiteral("SET statement_timeout = %1").arg(m_timeoutSeconds * 1000));
    return QString();
}

template <typename Query>
QString LookupWorker::ask(Query query)
{
    // A connection left open since the last question may have died with a
    // server restart meanwhile: that failure earns one more try, afresh.
    for (int attempt = 0;; ++attempt) {
        const bool wasOpen = m_connection.isOpen();
        if (const QString why = openConnection(); !why.isEmpty())
            return why;
        QString error;
        QSqlDatabase db = m_connection.database();
        query(db, error);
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
        ask([&](QSqlDatabase& db, QString& error) { found = destroyedAnywhere(db, mediaSerial, error); });
    // No answer is as good as "not found": the run never waits for it.
    if (why.isEmpty())
        emit destroyedBeforeAnswered(mediaSerial, found);
}

void LookupWorker::search(const QString& text, int limit)
{
    QList<CentralRecord> found;
    const QString why =
        ask([&](QSqlDatabase& db, QString& error) { found = searchCentralRecords(db, text, limit, error); });
    emit searchAnswered(text, why.isEmpty() ? found : QList<CentralRecord>(), why);
}

void LookupWorker::shutdown()
{
    m_connection.close();
    delete this;
}

} // namespace records::central
