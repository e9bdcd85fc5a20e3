#pragma once

#include <QString>

namespace records {

// The box shown when a record cannot be appended to the database file.
QString csvWriteErrorText(const QString& databasePath);

// Added to the write error box: a record whose append failed is kept and
// written to the file ahead of the next record.
QString recordKeptText();

} // namespace records
