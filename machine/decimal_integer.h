#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace machine {

// A machine's number field: an optional sign and one or more digits 0-9 that
// fit in 32 bits. Anything else (blanks, hex, a decimal point, overflow) is
// not a number.
std::optional<qint32> parseDecimalInteger(QStringView text);

} // namespace machine
