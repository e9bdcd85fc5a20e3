/*
 * Adds up, look by look, what PostgreSQL's pg_stat_activity and pg_locks show. The timer drives
 * sample, which needs a running Qt event loop, and each look adds to the same two hashes. The
 * getters sort those hashes into lists only when asked.
 */
#include "server_waits.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace bench {

ServerWaits::ServerWaits(QSqlDatabase connection)
    : m_connection(std::move(connection))
{
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &ServerWaits::sample);
}

void ServerWaits::sample()
{
    QSqlQuery query(m_connection);
    if (!query.exec(QStringLiteral(
            "SELECT state || ', ' || coalesce(wait_event_type || ':' || wait_event, 'on a processor or in its queue'),"
            " count(*) FROM pg_stat_activity"
            " WHERE datname = current_database() AND backend_type = 'client backend' AND usename <> current_user"
            " GROUP BY 1"))) {
        // The first error text stays; later failures do not replace it, and the timer runs on.
        if (m_error.isEmpty())
            m_error = query.lastError().text();
        return;
    }
    while (query.next()) {
        // A missing key starts at 0, so 3 sessions in one look and 2 in the next make 5.
        m_seen[query.value(0).toString()] += query.value(1).toInt();
        m_sessionsSeen += query.value(1).toInt();
    }
    if (!query.exec(QStringLiteral("SELECT locktype || coalesce(' of ' || relation::regclass::text, ''), count(*)"
                                   " FROM pg_locks WHERE NOT granted GROUP BY 1"))) {
        if (m_error.isEmpty())
            m_error = query.lastError().text();
        return;
    }
    bool waited = false;
    while (query.next()) {
        m_lockWaits[query.value(0).toString()] += query.value(1).toInt();
        waited = true;
    }
    // Counts the look once, however many kinds of lock were waited for.
    if (waited)
        ++m_samplesWithLockWaits;
    ++m_samples;
}

namespace {

std::vector<std::pair<QString, int>> mostFirst(const QHash<QString, int>& counts)
{
    // QHash keeps no order, so the pairs are copied out to be sorted. Equal counts come in no
    // fixed order.
    std::vector<std::pair<QString, int>> sorted(counts.constKeyValueBegin(), counts.constKeyValueEnd());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return sorted;
}

} // namespace

std::vector<std::pair<QString, int>> ServerWaits::seen() const
{
    return mostFirst(m_seen);
}

std::vector<std::pair<QString, int>> ServerWaits::lockWaits() const
{
    return mostFirst(m_lockWaits);
}

} // namespace bench
