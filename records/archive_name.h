#pragma once

#include <QDateTime>
#include <QString>

namespace records {

// The name the archive's save dialog offers: beside the database, named after
// it and the day, such as "tolm_log-archive-2026-12-15.csv" for
// ".../tolm_log.csv".
QString suggestedArchivePath(const QString& databasePath, const QDateTime& now);

} // namespace records
