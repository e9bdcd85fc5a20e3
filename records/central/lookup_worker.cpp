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

void LookupWorker::askDestroyedBefore(const QString& mediaSerial)
{
    if (!openConnection().isEmpty())
        return;
    QSqlDatabase db = m_connection.database();
    QString error;
    const QList<CentralRecord> found = destroyedAnywhere(db, mediaSerial, error);
    if (!error.isEmpty()) {
        m_connection.close();
        return;
    }
    emit destroyedBeforeAnswered(mediaSerial, found);
}

void LookupWorker::search(const QString& text, int limit)
{
    if (const QString why = openConnection(); !why.isEmpty()) {
        emit searchAnswered(text, {}, why);
        return;
    }
    QSqlDatabase db = m_connection.database();
    QString error;
    const QList<CentralRecord> found = searchCentralRecords(db, text, limit, error);
    if (!error.isEmpty()) {
        m_connection.close();
        emit searchAnswered(text, {}, plainError(error, m_settings));
        return;
    }
    emit searchAnswered(text, found, QString());
}

void LookupWorker::shutdown()
{
    m_connection.close();
    delete this;
}

} // namespace records::central
