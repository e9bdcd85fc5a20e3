#include "printing_messages.h"

namespace printing::messages {

QString printerNotLocated(const QString& printerName)
{
    return QStringLiteral("Printer Name: ") + printerName
        + QStringLiteral(" not located.\r\n\r\nPlease specify a printer that is installed on this machine.");
}

QString jobNotStarted(const QString& printerName)
{
    if (printerName.isEmpty())
        return QStringLiteral("No printer is installed on this machine.\r\n\r\nNothing was printed.");
    return QStringLiteral("The printer ") + printerName
        + QStringLiteral(" did not accept the print job.\r\n\r\nNothing was printed. Please check that the printer "
                         "is connected, switched on and ready.");
}

QString jobFailed(const QString& printerName)
{
    return QStringLiteral("Printing on ") + printerName
        + QStringLiteral(" failed and the print job was cancelled.\r\n\r\nPlease check the printer and print "
                         "again.");
}

} // namespace printing::messages
