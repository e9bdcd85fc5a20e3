#include "replication_mark.h"

#include <QFile>
#include <QSaveFile>

namespace records::central {

// Three lines: the generation, the count, and the station name last, as it
// is the only one that may hold any character but a line break.
ReplicationMark loadReplicationMark(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    if (lines.size() < 3)
        return {};
    bool ok = false;
    ReplicationMark mark;
    mark.generation = lines[0].trimmed();
    mark.onServer = lines[1].trimmed().toLongLong(&ok);
    mark.station = QString::fromUtf8(lines[2]);
    if (!ok || mark.onServer < 0 || mark.generation.isEmpty())
        return {};
    return mark;
}

bool saveReplicationMark(const QString& path, const ReplicationMark& mark)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                        | QFileDevice::WriteUser | QFileDevice::ReadGroup);
    QByteArray text = mark.generation + '\n' + QByteArray::number(mark.onServer) + '\n';
    QString station = mark.station;
    station.remove(QLatin1Char('\n'));
    text += station.toUtf8() + '\n';
    file.write(text);
    return file.commit();
}

} // namespace records::central
