#pragma once

#include <QString>

namespace platform {
class MessageBoxes;
}
namespace records {
class RecordLines;
}

namespace app {

// The decision, at program start, of which CSV database file is used.
struct DatabaseStartup {
    QString databasePath;      // the file in use (or that could not be used)
    QString string1;           // the database path setting afterwards
    bool unavailable = false;  // the program must close at activation
    bool listDue = false;      // lines were read from a file: refill the list
};

// Takes the configured path from `string1` ("Path" or empty: none), falls
// back to `defaultPath`, asks through `boxes` when the configured file is
// missing, creates the default file and its folder when needed (never
// emptying a file that is already there), and loads the file into `lines`.
// Every failure has been shown through `boxes` when this returns.
DatabaseStartup settleStartupDatabase(const QString& string1, const QString& defaultPath,
                                      records::RecordLines& lines, platform::MessageBoxes& boxes);

} // namespace app
