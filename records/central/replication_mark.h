#pragma once

#include <QByteArray>
#include <QString>

namespace records::central {

// How many records of one station's database the server last confirmed,
// kept between starts so that a station starting while the server is out
// of reach counts only what is really waiting. Only a hint for the count
// shown: the server's own answer always replaces it.
struct ReplicationMark {
    QString station;
    QByteArray generation;
    qint64 onServer = 0;

    bool operator==(const ReplicationMark&) const = default;
};

// The mark in `path`; an empty mark when the file is missing or unreadable.
ReplicationMark loadReplicationMark(const QString& path);
// Replaces the file whole; false when it cannot be written.
bool saveReplicationMark(const QString& path, const ReplicationMark& mark);

} // namespace records::central
