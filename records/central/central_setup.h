#pragma once

#include "central_settings.h"

#include <QStringList>

#include <functional>

class QTextStream;

namespace records::central {

// Asks the person at the terminal; `secret` answers are not shown.
using AskFunction = std::function<QString(const QString& prompt, bool secret)>;

// "TOLM_Logger --central-setup [options]": an administrator makes or brings
// up to date the central database's tables and gives station logins their
// stations, without opening a window:
//
//   --user NAME              the administrator's login (else asked)
//   --allow LOGIN STATION    LOGIN may store records for STATION (repeatable)
//   --host, --port, --database, --tls MODE, --ca-file PATH
//                            the server, when not the one in the settings
//
// The password is always asked. Returns 0 when all was done, 2 otherwise.
int runCentralSetup(const QStringList& arguments, const CentralSettings& configured, const AskFunction& ask,
                    QTextStream& out);

} // namespace records::central
