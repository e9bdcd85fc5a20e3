/*
 * Reads from the central database: a trial connection that ends in a message, and two lookups that
 * return records. The lookups share one column list and one sort order, and collect() turns their
 * rows into records by position. What the operator enters goes in as a parameter and not as SQL
 * text, while the catalogue's result words are quoted into the statement. A failed lookup returns
 * an empty list and sets `error`, which tells it from a lookup that found nothing.
 */
#include "central_queries.h"

#include "central_connection.h"
#include "central_messages.h"
#include "central_schema.h"

#include "outcomes/outcome_catalogue.h"

#include <QByteArrayList>

namespace records::central {

namespace {

// The order is a contract with collect(), which reads column 0 as the station and so on up to
// column 8 as the result. A column put in between would shift the fields after it.
#define TOLM_RECORD_COLUMNS \
    "SELECT station, generation, site, record_number, date_text, time_text, media_owner, media_sn, result" \
    " FROM tolm_records "
// Newest first: by the stored date and time where they could be read.
#define TOLM_NEWEST_FIRST " ORDER BY record_date DESC NULLS LAST, record_time DESC NULLS LAST, received_at DESC"

QList<CentralRecord> collect(const ServerAnswer& answer)
{
    QList<CentralRecord> found;
    for (int row = 0; row < answer.rowCount(); ++row) {
        found.append({answer.string(row, 0), answer.text(row, 1), answer.string(row, 2), answer.number(row, 3),
                      answer.string(row, 4), answer.string(row, 5), answer.string(row, 6), answer.string(row, 7),
                      answer.string(row, 8)});
    }
    return found;
}

// LIKE's own characters in the operator's text are meant literally.
QString likePattern(const QString& text)
{
    // The backslash is doubled first; done last, it would also double those just put before % and
    // _. The text "50%_A" becomes "%50\%\_a%", in lower case to match lower() in the query.
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped.toLower() + QLatin1Char('%');
}

// The records of a serial whose result says the medium was destroyed.
const QByteArray& destroyedAnywhereStatement()
{
    // Built once, at the first call. A quote inside a result is doubled to stay within its SQL
    // literal: O'K is written as 'O''K'.
    static const QByteArray statement = []() -> QByteArray {
        QByteArrayList successes;
        for (const QString& text : outcomes::sanitizingResults())
            successes.append('\'' + text.toUtf8().replace('\'', "''") + '\'');
        return TOLM_RECORD_COLUMNS "WHERE media_sn = $1 AND result IN (" + successes.join(", ")
            + ")" TOLM_NEWEST_FIRST " LIMIT 20";
    }();
    return statement;
}

} // namespace

ProbeResult probeCentralDatabase(const CentralSettings& settings, const QString& password, int timeoutSeconds)
{
    CentralConnection connection(timeoutSeconds, timeoutSeconds * 1000);
    if (const QString why = connection.open(settings, password); !why.isEmpty())
        return {false, why};
    if (const QString why = stationProblem(connection, settings); !why.isEmpty())
        return {false, why};
    const ServerAnswer counted = connection.exec("SELECT count(*) FROM tolm_records WHERE station = $1",
                                                 {settings.stationName.trimmed().toUtf8()});
    // count(*) gives one row even when no record matches, so another number of rows is treated as
    // no answer.
    if (!counted.ok() || counted.rowCount() != 1)
        return {false,
                plainError(counted.ok() ? messages::NoAnswer() : counted.error(), settings, connection.server())};
    // Of several servers, the one that answered.
    const QString server =
        centralServers(settings).size() > 1 ? serverText(connection.server()) : settings.host.trimmed();
    return {true, messages::ConnectionWorked().arg(server, settings.databaseName.trimmed())
                      .arg(counted.number(0, 0))};
}

QList<CentralRecord> destroyedAnywhere(CentralConnection& connection, const QString& mediaSerial, QString& error)
{
    const ServerAnswer answer = connection.exec(destroyedAnywhereStatement().constData(), {mediaSerial.trimmed().toUtf8()});
    // `error` is set on failure and left alone on success, so the caller has to pass it in empty.
    if (!answer.ok()) {
        error = answer.error();
        return {};
    }
    return collect(answer);
}

QList<CentralRecord> searchCentralRecords(CentralConnection& connection, const QString& text, int limit,
                                         QString& error)
{
    const QByteArray pattern = likePattern(text.trimmed()).toUtf8();
    // Both conditions use $1, so one pattern serves the serial number and the owner.
    const ServerAnswer answer = connection.exec(
        TOLM_RECORD_COLUMNS "WHERE lower(media_sn) LIKE $1 ESCAPE '\\' OR lower(media_owner) LIKE $1 ESCAPE '\\'"
        TOLM_NEWEST_FIRST " LIMIT $2",
        {pattern, QByteArray::number(limit)});
    if (!answer.ok()) {
        error = answer.error();
        return {};
    }
    return collect(answer);
}

} // namespace records::central
