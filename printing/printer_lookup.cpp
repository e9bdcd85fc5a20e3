/*
 * Finds a printer's position by comparing the given text exactly with each installed printer's
 * name and, for some texts, its description.
 */
#include "printer_lookup.h"

namespace printing {

namespace {

bool noQueueNameCanHold(const QString& text)
{
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'/' || c == u'#')
            return true;
    }
    return false;
}

} // namespace

int GetPrinterIndex(const QList<platform::InstalledPrinter>& installed, const QString& szPrinterName)
{
    // "Laser" could be a queue name, so it is compared with names only; "My Laser" is compared
    // with descriptions too.
    const bool byDescription = noQueueNameCanHold(szPrinterName);
    int found = kPrinterNotInstalled;
    for (int i = 0; i < installed.size(); ++i) {
        const platform::InstalledPrinter& printer = installed.at(i);
        if (printer.name == szPrinterName || (byDescription && printer.description == szPrinterName))
            found = i;
    }
    return found;
}

} // namespace printing
