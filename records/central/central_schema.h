#pragma once

#include <QString>
#include <QStringList>

namespace records::central {

class CentralConnection;
struct CentralSettings;

// The central database's tables come from numbered migrations kept with
// the program (migrations/NNN_*.sql). An administrator runs them
// (TOLM_Logger --central-setup); each runs once, in its own transaction,
// and is noted in tolm_schema_migrations. Stations only read the version.

// The migrations' resource names in the order they run.
QStringList migrationNames();
int latestSchemaVersion();

// Runs the migrations the database lacks. Returns the server's words when
// one fails; empty when the schema is up to date.
QString upgradeSchema(CentralConnection& connection);

// The version the database's tables are at: 0 when it has none, -1 with
// `error` when it cannot be asked.
int schemaVersion(CentralConnection& connection, QString& error);

// What keeps the station of `settings` from using the database, in plain
// words: tables missing or older than the program, or a login that may not
// store records for the station. Empty when nothing does. Changes nothing
// at the server.
QString stationProblem(CentralConnection& connection, const CentralSettings& settings);

} // namespace records::central
