/*
 * Writes, lists and removes the queue's entry files. The entryFile that queuedArchives returns is
 * what unqueueArchive deletes, and writer and reader must agree on the suffix.
 */
#include "archive_queue.h"

#include "records/record_chain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace records::central {

namespace {
const QString kSuffix = QStringLiteral(".archive");
}

bool queueArchive(const QString& folder, const QString& archivePath)
{
    if (!QDir().mkpath(folder))
        return false;
    // Named by the time first, so the names sort oldest first.
    const QString name = QStringLiteral("%1-%2")
                             .arg(QDateTime::currentMSecsSinceEpoch(), 15, 10, QLatin1Char('0'))
                             .arg(QString::fromLatin1(chain::lineHash(archivePath.toUtf8()).left(16)));
    // The entry appears under its final name only at commit, so a reader never lists a
    // half-written one.
    QSaveFile file(QDir(folder).filePath(name + kSuffix));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(archivePath.toUtf8());
    return file.commit();
}

QList<QueuedArchive> queuedArchives(const QString& folder)
{
    QList<QueuedArchive> queued;
    if (folder.isEmpty())
        return queued;
    const QDir dir(folder);
    // Sorting by name is sorting by time because the milliseconds are padded to 15 digits:
    // 1700000000000 becomes 001700000000000. Unreadable or empty entries are passed over but stay
    // in the folder.
    for (const QString& name : dir.entryList({QLatin1Char('*') + kSuffix}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString path = QString::fromUtf8(file.read(64 * 1024));
        if (!path.isEmpty())
            queued.append({file.fileName(), path});
    }
    return queued;
}

void unqueueArchive(const QueuedArchive& archive)
{
    QFile::remove(archive.entryFile);
}

} // namespace records::central
