#include "verify_command.h"

#include "database_location.h"

#include "records/central/central_comparison.h"
#include "records/record_verification.h"

#include <QFileInfo>
#include <QTextStream>

namespace app {

int runVerifyCommand(const QStringList& given, QTextStream& out)
{
    QStringList arguments = given;
    const bool central = arguments.removeAll(QStringLiteral("--central")) > 0;
    if (arguments.size() > 3) {
        out << "Usage: TOLM_Logger --verify [--central] [DATABASE]\n";
        return kVerifyCannotCheck;
    }
    const QString databasePath =
        arguments.size() == 3 ? QFileInfo(arguments.at(2)).absoluteFilePath() : ConfiguredDatabasePath();

    const records::chain::ChainMemory memory(ChainMemoryPath());
    const records::chain::VerifyReport report =
        records::chain::verifyDatabase(databasePath, memory.recall(databasePath));
    for (const QString& line : report.problemLines())
        out << line << '\n';
    out << report.summary() << '\n';
    out.flush();
    using Verdict = records::chain::VerifyReport::Verdict;
    int local = kVerifyCannotCheck;
    switch (report.verdict()) {
    case Verdict::Clean:
        local = kVerifyClean;
        break;
    case Verdict::Problems:
        local = kVerifyProblems;
        break;
    case Verdict::CannotCheck:
        local = kVerifyCannotCheck;
        break;
    case Verdict::ChainedLate:
        local = kVerifyChainedLate;
        break;
    case Verdict::ChainLost:
        local = kVerifyChainLost;
        break;
    }
    if (!central)
        return local;
    const int compared = records::central::printCentralComparison(
        SettingsFilePath(), databasePath, out);
    // A record that does not match says more than a check that could not
    // be made; a comparison that could not be made leaves the records
    // unconfirmed, which says more than that some were chained late; a lost
    // chain is a local finding of its own.
    if (local == kVerifyProblems || compared == 1)
        return kVerifyProblems;
    if (compared == 2 && (local == kVerifyClean || local == kVerifyChainedLate))
        return kVerifyCannotCheck;
    return local;
}

} // namespace app
