#pragma once

#include <QList>
#include <QString>

namespace records::central {

// Archives whose records may not all have reached the central database yet.
// The queue is a folder with one small file per archive, naming its path:
// the station adds one when it archives, the replication removes it once
// the server holds every record of the archive. Files, so that a restart
// in between loses nothing; one per archive, so that adding and removing
// never write the same file.
struct QueuedArchive {
    QString entryFile;
    QString archivePath;
};

// False when the entry cannot be written.
bool queueArchive(const QString& folder, const QString& archivePath);
// Oldest first.
QList<QueuedArchive> queuedArchives(const QString& folder);
void unqueueArchive(const QueuedArchive& archive);

} // namespace records::central
