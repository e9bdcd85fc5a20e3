#include "central_comparison.h"

#include "central_connection.h"
#include "central_messages.h"
#include "record_feed.h"

#include "cvlib/ini_profile.h"

#include <QTextStream>

#include <algorithm>
#include <vector>

namespace records::central {

namespace {

constexpr int kPage = 10000;

constexpr char kServerPage[] =
    "SELECT record_number, line, chain_value FROM tolm_records"
    " WHERE station = $1 AND generation = $2 AND record_number > $3 ORDER BY record_number LIMIT $4";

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
    const auto problem = [&](qint64 number, const QString& text) {
        if (result.problems.isEmpty())
            result.firstProblem = number;
        result.problems.append(text);
    };

    std::vector<FeedRecord> mine;
    qint64 after = 0;
    for (;;) {
        const ServerAnswer page = connection.exec(
            kServerPage, {station, feed.generation(), QByteArray::number(after), QByteArray::number(kPage)});
        if (!page.ok()) {
            result.failure = plainError(page.error(), settings);
            return result;
        }
        if (page.rowCount() == 0)
            break;
        const qint64 first = page.number(0, 0);
        if (!feed.readAfter(first - 1, page.rowCount(), mine)) {
            result.failure = messages::NoRecordFile().arg(databasePath);
            return result;
        }
        for (int row = 0; row < page.rowCount(); ++row) {
            const qint64 number = page.number(row, 0);
            ++result.onServer;
            const auto local = std::find_if(mine.cbegin(), mine.cend(),
                                            [&](const FeedRecord& record) { return record.number == number; });
            if (number > result.local)
                problem(number, messages::CentralOnlyRecord().arg(number));
            else if (local == mine.cend())
                problem(number, messages::CentralUnchained().arg(number));
            else if (local->line != page.bytes(row, 1) || local->chainValue != page.text(row, 2))
                problem(number, messages::CentralDifferentRecord().arg(number));
            after = number;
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
