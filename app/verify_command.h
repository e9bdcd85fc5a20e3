#pragma once

#include <QStringList>

class QTextStream;

namespace app {

// "TOLM_Logger --verify [--central] [DATABASE]": checks a database against
// its record chain without opening a window and changes no file. With no
// database named, the one the program uses is checked. With --central it
// is also compared with the central database's copies of its records.

// Prints one line per problem and a summary to `out`; returns 0 only when
// every record matches its chain, 1 when something does not match, and 2
// when the check could not be made.
int runVerifyCommand(const QStringList& arguments, QTextStream& out);

} // namespace app
