#pragma once

#include "records/record_list_model.h"

#include <QString>

#include <array>

namespace app {

// The widths the operator gave the record list's columns; 0 for a column
// that fits its contents.
using ListColumnWidths = std::array<int, records::kRecordListColumns.size()>;

// As the settings file keeps them: one number a column, separated by
// commas. A number that is missing, not a number or out of reason leaves its
// column fitting its contents: a damaged entry costs a width, nothing more.
ListColumnWidths parseListColumnWidths(const QString& text);
QString listColumnWidthsText(const ListColumnWidths& widths);

} // namespace app
