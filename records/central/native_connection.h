#pragma once

#include <QSqlDatabase>

#include <libpq-fe.h>

namespace records::central {

// libpq's own connection under a Qt PostgreSQL connection; null when the
// connection is not open or comes from another driver.
PGconn* nativeConnection(const QSqlDatabase& db);

} // namespace records::central
