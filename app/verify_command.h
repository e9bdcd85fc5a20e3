#pragma once

#include <QStringList>

class QTextStream;

namespace app {

// "TOLM_Logger --verify [--central] [DATABASE]": checks a database against
// its record chain without opening a window and changes no file. With no
// database named, the one the program uses is checked. With --central it
// is also compared with the central database's copies of its records.

// The exit codes of the check.
inline constexpr int kVerifyClean = 0;       // every record matches its chain
inline constexpr int kVerifyProblems = 1;    // records do not match
inline constexpr int kVerifyCannotCheck = 2; // files missing or unreadable; usage
inline constexpr int kVerifyChainedLate = 3; // all match; some were chained late
// The chain is gone, shorter or other than the one this station remembers
// writing for the database.
inline constexpr int kVerifyChainLost = 4;

// Prints one line per problem (and per run of records chained late) and a
// summary to `out`; returns one of the codes above.
int runVerifyCommand(const QStringList& arguments, QTextStream& out);

} // namespace app
