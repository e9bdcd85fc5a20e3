#pragma once

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QTimer>

#include <utility>
#include <vector>

namespace bench {

// Looks at what the server's sessions in one database are doing, every
// 100 ms while it runs: a session waiting for another (a lock, a buffer, the
// log) shows it here, as does one running or waiting for a processor
// ("on a processor or in its queue") and one waiting for its station
// ("idle, ClientRead").
class ServerWaits : public QObject {
public:
    // `connection` is an open administrator's connection to the database.
    explicit ServerWaits(QSqlDatabase connection);

    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }

    int samples() const { return m_samples; }
    // Samples in which some session waited for a lock it had not got.
    int samplesWithLockWaits() const { return m_samplesWithLockWaits; }
    // Sessions seen in each state and wait, most first.
    std::vector<std::pair<QString, int>> seen() const;
    int sessionsSeen() const { return m_sessionsSeen; }
    // The locks sessions waited for, by kind and table, in session looks,
    // most first.
    std::vector<std::pair<QString, int>> lockWaits() const;
    // The first failed look, if any.
    const QString& error() const { return m_error; }

private:
    void sample();

    QSqlDatabase m_connection;
    QTimer m_timer;
    QHash<QString, int> m_seen;
    QHash<QString, int> m_lockWaits;
    int m_samples = 0;
    int m_sessionsSeen = 0;
    int m_samplesWithLockWaits = 0;
    QString m_error;
};

} // namespace bench
