#include "central_queries.h"

#include "central_connection.h"
#include "central_messages.h"
#include "central_schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace records::central {

namespace {

const QString kColumns = QStringLiteral(
    "SELECT station, generation, site, record_number, date_text, time_text, media_owner, media_sn, result FROM tolm_records ");
// Newest first: by the stored date and time where they could be read.
const QString kNewestFirst =
    QStringLiteral(" ORDER BY record_date DESC NULLS LAST, record_time DESC NULLS LAST, received_at DESC");

QList<CentralRecord> collect(QSqlQuery& query)
{
    QList<CentralRecord> found;
    while (query.next()) {
        found.append({query.value(0).toString(), query.value(1).toString().toLatin1(), query.value(2).toString(),
                      query.value(3).toLongLong(), query.value(4).toString(), query.value(5).toString(),
                      query.value(6).toString(), query.value(7).toString(), query.value(8).toString()});
    }
    return found;
}

// LIKE's own characters in the operator's text are meant literally.
QString likePattern(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped.toLower() + QLatin1Char('%');
}

} // namespace

ProbeResult probeCentralDatabase(const CentralSettings& settings, const QString& password, int timeoutSeconds)
{
    CentralConnection connection(
        QStringLiteral("tolm-central-probe-%1").arg(quintptr(QThread::currentThread()), 0, 16), timeoutSeconds);
    if (const QString why = connection.open(settings, password); !why.isEmpty())
        return {false, why};
    QSqlDatabase db = connection.database();
    if (const QString why = upgradeSchema(db); !why.isEmpty())
        return {false, plainError(why, settings)};
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT count(*) FROM tolm_records WHERE station = ?"));
    query.addBindValue(settings.stationName.trimmed());
    if (!query.exec() || !query.next())
        return {false, plainError(query.lastError().text(), settings)};
    const qint64 count = query.value(0).toLongLong();
    query.finish();
    return {true, messages::ConnectionWorked.arg(settings.host.trimmed(), settings.databaseName.trimmed())
                      .arg(count)};
}

QList<CentralRecord> destroyedAnywhere(QSqlDatabase& db, const QString& mediaSerial, QString& error)
{
    QSqlQuery query(db);
    query.prepare(kColumns
                  + QStringLiteral("WHERE media_sn = ? AND result IN ('Degaussed', 'Crushed', 'Degaussed and Crushed')")
                  + kNewestFirst + QStringLiteral(" LIMIT 20"));
    query.addBindValue(mediaSerial.trimmed());
    if (!query.exec()) {
        error = query.lastError().text();
        return {};
    }
    return collect(query);
}

QList<CentralRecord> searchCentralRecords(QSqlDatabase& db, const QString& text, int limit, QString& error)
{
    QSqlQuery query(db);
    query.prepare(kColumns
                  + QStringLiteral("WHERE lower(media_sn) LIKE ? ESCAPE '\\' OR lower(media_owner) LIKE ? ESCAPE '\\'")
                  + kNewestFirst + QStringLiteral(" LIMIT ?"));
    const QString pattern = likePattern(text.trimmed());
    query.addBindValue(pattern);
    query.addBindValue(pattern);
    query.addBindValue(limit);
    if (!query.exec()) {
        error = query.lastError().text();
        return {};
    }
    return collect(query);
}

} // namespace records::central
