#pragma once

#include <QDateTime>
#include <QString>

namespace printing {

// The moment of printing as a report header or a test label shows it: the
// system's short date format and its long time format (without a time zone,
// which a label has no room for).
QString printedDate(const QDate& date);
QString printedTime(const QTime& time);

} // namespace printing
