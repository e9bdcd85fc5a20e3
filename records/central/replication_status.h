#pragma once

#include <QMetaType>
#include <QString>

namespace records::central {

// How a station's replication stands, as the status bar shows it.
struct ReplicationStatus {
    bool connected = false;
    qint64 waiting = 0;   // records on file the server has not confirmed
    qint64 onServer = 0;  // records of this database the server holds
    QString lastError;    // plain words; empty after a pass that worked

    bool operator==(const ReplicationStatus&) const = default;
};

// "Central database: 12 records waiting", and the last error when there is one.
QString statusBarText(const ReplicationStatus& status);

} // namespace records::central

Q_DECLARE_METATYPE(records::central::ReplicationStatus)
