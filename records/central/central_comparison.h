#pragma once

#include "central_settings.h"

#include <QString>
#include <QStringList>

class QTextStream;

namespace records::central {

class CentralConnection;

// A database's records side by side with the central database's copies of
// them: a record changed, removed or replaced on the station after it
// reached the server shows, whatever its local chain says.
struct CentralComparison {
    QString failure;     // the comparison could not be made, in plain words
    QStringList problems; // one line per record that does not match
    qint64 onServer = 0; // the server's records of this database
    qint64 local = 0;    // the station's records
    qint64 firstProblem = 0;

    bool ok() const { return failure.isEmpty() && problems.isEmpty(); }
    QString summary() const;
};

// Compares the database (or archive) at `databasePath` with the rows the
// server holds for the station of `settings` and the database's chain start
// value.
CentralComparison compareWithCentral(CentralConnection& connection, const CentralSettings& settings,
                                     const QString& databasePath);

// The same on a connection of its own.
CentralComparison compareWithCentral(const CentralSettings& settings, const QString& password,
                                     const QString& databasePath);

// "TOLM_Logger --verify --central": the comparison with the settings in
// `settingsPath` and the stored password, one line per record that does not
// match and a summary on `out`. Returns 0 when all match, 1 when a record
// does not, 2 when the comparison could not be made.
int printCentralComparison(const QString& settingsPath, const QString& databasePath, QTextStream& out);

} // namespace records::central
