#pragma once

#include "record_feed.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace records::central {

// Writes records to tolm_records with COPY on the connection's own libpq
// handle; a record already there is left as it is. Returns the driver's words when it
// fails. The caller holds the transaction.
QString insertRecords(QSqlDatabase& db, const QString& station, const QByteArray& generation,
                      const std::vector<FeedRecord>& records);

// How many records of this station's database the server holds: the
// highest number, as records arrive in order. -1 and `error` on failure.
qint64 recordsOnServer(QSqlDatabase& db, const QString& station, const QByteArray& generation, QString& error);

} // namespace records::central
