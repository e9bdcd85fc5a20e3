#include "verify_command.h"

#include "database_location.h"

#include "cvlib/ini_profile.h"
#include "records/record_verification.h"

#include <QFileInfo>
#include <QTextStream>

namespace app {

namespace {

// The database the program itself would open: the path in its settings
// file, else the default one. Nothing is created on the way.
QString configuredDatabasePath()
{
    const QString settingsPath = GetLogFilePath() + QStringLiteral("TOLM_Logger.ini");
    const QString string1 = cvlib::IniProfile(settingsPath)
                                .readString(QStringLiteral("Window_MainForm_CvIniFile_Strings"),
                                            QStringLiteral("String1"), QString());
    return isDatabasePathConfigured(string1) ? string1 : DefaultDatabasePath();
}

} // namespace

int runVerifyCommand(const QStringList& arguments, QTextStream& out)
{
    if (arguments.size() > 3) {
        out << "Usage: TOLM_Logger --verify [DATABASE]\n";
        return kVerifyCannotCheck;
    }
    const QString databasePath =
        arguments.size() == 3 ? QFileInfo(arguments.at(2)).absoluteFilePath() : configuredDatabasePath();

    const records::chain::ChainMemory memory(ChainMemoryPath());
    const records::chain::VerifyReport report =
        records::chain::verifyDatabase(databasePath, memory.recall(databasePath));
    for (const QString& line : report.problemLines())
        out << line << '\n';
    out << report.summary() << '\n';
    out.flush();
    using Verdict = records::chain::VerifyReport::Verdict;
    switch (report.verdict()) {
    case Verdict::Clean:
        return kVerifyClean;
    case Verdict::Problems:
        return kVerifyProblems;
    case Verdict::CannotCheck:
        return kVerifyCannotCheck;
    case Verdict::ChainedLate:
        return kVerifyChainedLate;
    case Verdict::ChainLost:
        return kVerifyChainLost;
    }
    return kVerifyCannotCheck;
}

} // namespace app
