#pragma once

#include <QString>

namespace platform {

// Asks on the terminal the program was started from and returns the line
// typed, without its line break. A secret answer is not shown while it is
// typed (when the input is a terminal).
QString askOnTerminal(const QString& prompt, bool secret);

} // namespace platform
