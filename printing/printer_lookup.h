#pragma once

#include "platform/printer.h"

#include <QList>
#include <QString>

namespace printing {

// What a printer lookup gives for a printer that is not installed.
inline constexpr int kPrinterNotInstalled = 99999;

// The position (from 0) of the named printer among the installed ones, or
// kPrinterNotInstalled. A printer matches when its name is the text exactly,
// letter case included. A text that no CUPS queue name can hold (one with a
// blank, a tab, "/" or "#") also matches a printer whose description is that
// text exactly: the label printer's name "Brother QL-700" finds the queue
// "Brother_QL-700" described so. Of several matches the last counts.
int GetPrinterIndex(const QList<platform::InstalledPrinter>& installed, const QString& szPrinterName);

} // namespace printing
