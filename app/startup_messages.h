#pragma once

#include <QString>

namespace app {

// The boxes of program start and of the main window's activation, exactly as
// the operator sees them; each takes the path it names.
namespace startup_messages {

QString databaseInUse(const QString& databasePath);
QString databaseMissing(const QString& configuredPath);
QString databaseCannotBeCreated(const QString& databasePath);
QString closingMissingDatabase(const QString& configuredPath);

} // namespace startup_messages

} // namespace app
