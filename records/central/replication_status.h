#pragma once

#include <QMetaType>
#include <QString>

namespace records::central {

// How a station's replication stands, as the status bar shows it.
struct ReplicationStatus {
    bool connected = false;
    qint64 waiting = 0;   // records on file the server has not confirmed
    qint64 onServer = 0;  // records of this database the server holds
    qint64 counted = 0;   // records the replication has found in the file
    QString lastError;    // plain words; empty after a pass that worked
    // Something stands that retrying cannot mend (the server's records are
    // not the station's, the tables are too old): never "up to date".
    bool blocked = false;
    // Of several servers, the one connected to when it is not the first:
    // the station has gone over to a standby that took over ("host:port").
    QString server;
    // The count on the server comes from a connection since lost to one of
    // several servers: the one that takes over may lack the last records
    // until it has been asked. Never "up to date" while it stands.
    bool unconfirmed = false;

    bool operator==(const ReplicationStatus&) const = default;
};

// "Central database: 12 records waiting" ("up to date" only when nothing
// waits, nothing blocks and the server has confirmed it), naming the server
// when it is another than the first of several, and the last error when
// there is one.
QString statusBarText(const ReplicationStatus& status);

} // namespace records::central

Q_DECLARE_METATYPE(records::central::ReplicationStatus)
