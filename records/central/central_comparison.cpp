#include "central_comparison.h"

#include "central_connection.h"
#include "central_messages.h"
#include "record_feed.h"

#include "records/record_chain.h"

#include "cvlib/ini_profile.h"

#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace records::central {

namespace {

constexpr int kPage = 10000;

constexpr char kServerPage[] =
    "SELECT record_number, line, chain_value FROM tolm_records"
    " WHERE station = $1 AND generation = $2 AND record_number > $3 ORDER BY record_number LIMIT $4";

// Each generation of the station once, with the chain value of its last
// record on the server.
constexpr char kServerGenerations[] =
    "SELECT DISTINCT ON (generation) generation, chain_value FROM tolm_records"
    " WHERE station = $1 ORDER BY generation, record_number DESC";

// The generations joined to `generation` by chains that run on from one
// into the next: a database that follows an archive starts from the
// archive's last chain value.
QSet<QByteArray> linkedTo(const QByteArray& generation, const QList<std::pair<QByteArray, QByteArray>>& links)
{
    QSet<QByteArray> linked{generation};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [start, reached] : links) {
            if (linked.contains(start) != linked.contains(reached)) {
                linked.insert(start);
                linked.insert(reached);
                grew = true;
            }
        }
    }
    return linked;
}

// Compares the server's records of `generation` with this database's
// records of the same numbers, adding what differs to `result`: with their
// chain values for the database's own generation, by their lines alone for
// another one whose records the database holds under a chain made anew.
// The server's words when it could not be asked.
QString compareGeneration(CentralConnection& connection, RecordFeed& feed, const QByteArray& station,
                          const QByteArray& generation, bool own, CentralComparison& result)
{
    const auto problem = [&](qint64 number, const QString& text) {
        if (result.problems.isEmpty())
            result.firstProblem = number;
        result.problems.append(text);
    };
    const QString started = QString::fromLatin1(generation.left(16));
    std::vector<FeedRecord> mine;
    qint64 after = 0;
    for (;;) {
        const ServerAnswer page = connection.exec(
            kServerPage, {station, generation, QByteArray::number(after), QByteArray::number(kPage)});
        if (!page.ok())
            return page.error();
        if (page.rowCount() == 0)
            return QString();
        const qint64 first = page.number(0, 0);
        mine.clear();
        if (first <= result.local && !feed.readAfter(first - 1, page.rowCount(), mine))
            return messages::NoRecordFile().arg(feed.path());
        for (int row = 0; row < page.rowCount(); ++row) {
            const qint64 number = page.number(row, 0);
            if (own)
                ++result.onServer;
            const auto local = std::find_if(mine.cbegin(), mine.cend(),
                                            [&](const FeedRecord& record) { return record.number == number; });
            if (number > result.local)
                problem(number, own ? messages::CentralOnlyRecord().arg(number)
                                    : messages::CentralEarlierOnlyRecord().arg(number).arg(started));
            else if (local == mine.cend())
                problem(number, messages::CentralUnchained().arg(number));
            else if (local->line != page.bytes(row, 1))
                problem(number, own ? messages::CentralDifferentRecord().arg(number)
                                    : messages::CentralEarlierDifferentRecord().arg(number).arg(started));
            else if (own && local->chainValue != page.text(row, 2))
                problem(number, messages::CentralDifferentRecord().arg(number));
            after = number;
        }
    }
}

} // namespace

QString CentralComparison::summary() const
{
    if (!failure.isEmpty())
        return failure;
    if (problems.isEmpty())
        return messages::CentralMatches().arg(onServer).arg(qMax<qint64>(0, local - onServer));
    return messages::CentralDiffers().arg(problems.size()).arg(firstProblem);
}

CentralComparison compareWithCentral(CentralConnection& connection, const CentralSettings& settings,
                                     const QString& databasePath)
{
    const QByteArray station = settings.stationName.trimmed().toUtf8();
    CentralComparison result;
    RecordFeed feed(databasePath);
    if (!feed.refresh()) {
        result.failure = messages::NoRecordFile().arg(databasePath);
        return result;
    }
    if (!feed.chained()) {
        result.failure = messages::NoChain().arg(databasePath);
        return result;
    }
    result.local = feed.recordCount();

    // Every database of the station the server holds is either this one, one
    // this one's chain runs on from or into across archives, or one whose
    // records this database must hold itself under the same numbers: a
    // station cannot leave its history behind by starting a chain anew.
    const ServerAnswer generations = connection.exec(kServerGenerations, {station});
    if (!generations.ok()) {
        result.failure = plainError(generations.error(), settings, connection.server());
        return result;
    }
    chain::ChainState local;
    const QByteArray localLast =
        chain::readChainState(chain::chainPathFor(databasePath), local) == chain::ReadStatus::Ok ? local.last
                                                                                               : QByteArray();
    QList<std::pair<QByteArray, QByteArray>> links; // a generation and the value its chain reached
    for (int row = 0; row < generations.rowCount(); ++row)
        links.append({generations.text(row, 0), generations.text(row, 1)});
    if (!localLast.isEmpty())
        links.append({feed.generation(), localLast});
    const QSet<QByteArray> linked = linkedTo(feed.generation(), links);

    if (const QString failed = compareGeneration(connection, feed, station, feed.generation(), true, result);
        !failed.isEmpty()) {
        result.failure = plainError(failed, settings, connection.server());
        return result;
    }
    for (int row = 0; row < generations.rowCount(); ++row) {
        const QByteArray generation = generations.text(row, 0);
        if (linked.contains(generation))
            continue;
        if (const QString failed = compareGeneration(connection, feed, station, generation, false, result);
            !failed.isEmpty()) {
            result.failure = plainError(failed, settings, connection.server());
            return result;
        }
    }
    return result;
}

CentralComparison compareWithCentral(const CentralSettings& settings, const QString& password,
                                     const QString& databasePath)
{
    CentralConnection connection(5);
    if (const QString why = connection.open(settings, password); !why.isEmpty()) {
        CentralComparison result;
        result.failure = why;
        return result;
    }
    return compareWithCentral(connection, settings, databasePath);
}

int printCentralComparison(const QString& settingsPath, const QString& databasePath, QTextStream& out)
{
    const CentralSettings settings = loadCentralSettings(cvlib::IniProfile(settingsPath));
    CentralComparison result;
    if (!settings.enabled())
        result.failure = messages::NoCentralDatabase();
    else
        result = compareWithCentral(settings, storedCentralPassword(), databasePath);
    for (const QString& line : std::as_const(result.problems))
        out << line << '\n';
    out << result.summary() << '\n';
    out.flush();
    if (!result.failure.isEmpty())
        return 2;
    return result.ok() ? 0 : 1;
}

} // namespace records::central
