#include "native_connection.h"

#include <QSqlDriver>
#include <QVariant>

// As Qt's PostgreSQL driver declares it for its handle.
Q_DECLARE_OPAQUE_POINTER(PGconn*)

namespace records::central {

PGconn* nativeConnection(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The driver names the type by its struct, "pg_conn*", so compare the
    // types themselves rather than their names.
    if (!handle.isValid() || handle.metaType() != QMetaType::fromType<PGconn*>())
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

} // namespace records::central
