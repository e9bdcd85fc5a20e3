#pragma once

#include "central_connection.h"
#include "central_queries.h"

#include <QObject>

namespace records::central {

// The lookup's side on its own thread.
class LookupWorker : public QObject {
    Q_OBJECT
public:
    LookupWorker(CentralSettings settings, QString password, int timeoutSeconds);

    // From any thread: whatever the worker waits on at the server fails at
    // once; for a quick shutdown.
    void interrupt() { m_connection.interrupt(); }

public slots:
    void askDestroyedBefore(const QString& mediaSerial);
    void search(const QString& text, int limit);
    void shutdown();

signals:
    void destroyedBeforeAnswered(const QString& mediaSerial, const QList<records::central::CentralRecord>& found);
    void searchAnswered(const QString& text, const QList<records::central::CentralRecord>& found,
                        const QString& error);

private:
    // Runs `query(connection, error)` on the connection, opened when
    // needed; the plain reason when it cannot be answered.
    template <typename Query>
    QString ask(Query query);

    CentralSettings m_settings;
    QString m_password;
    CentralConnection m_connection;
};

} // namespace records::central
