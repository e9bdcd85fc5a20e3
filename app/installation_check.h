#pragma once

#include <QString>

class QTextStream;

namespace platform {
class Folders;
}

namespace app {

// "TOLM_Logger --check-installation": the start-up steps that need the
// program's installed files, without a window. Reads the installation
// settings, looks up the help guide and the label logo the way the program
// does, and settles the default database (creating it, as a first start
// would). Prints one line per item and returns 0 only when all were found.
int runInstallationCheck(const platform::Folders& folders, QTextStream& out);

} // namespace app
