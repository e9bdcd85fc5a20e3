#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace records::central {

// The central database's tables, made and brought up to date by the program
// itself from the numbered migrations kept with it (migrations/NNN_*.sql).
// Each migration runs once, in its own transaction, and is noted in
// tolm_schema_migrations; stations that start together wait for each other.

// The migrations' resource names in the order they run.
QStringList migrationNames();
int latestSchemaVersion();

// Runs the migrations the database lacks. Returns the driver's words when
// one fails; empty when the schema is up to date.
QString upgradeSchema(QSqlDatabase& db);

} // namespace records::central
