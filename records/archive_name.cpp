/*
 * Builds the path as text; whether such a file already exists is not checked.
 */
#include "archive_name.h"

#include <QFileInfo>

namespace records {

QString suggestedArchivePath(const QString& databasePath, const QDateTime& now)
{
    const QFileInfo database(databasePath);
    // Drops just the last suffix: "a.b.csv" gives "a.b", while ".csv" leaves nothing and takes the
    // fallback.
    const QString base = database.completeBaseName().isEmpty() ? QStringLiteral("tolm_log") : database.completeBaseName();
    return database.absolutePath() + QLatin1Char('/') + base + QStringLiteral("-archive-")
        + now.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".csv");
}

} // namespace records
