#include "printing_messages.h"

#include "label_layout.h"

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

QString recordLabelJobTitle(const QString& recordNumber)
{
    return QStringLiteral("TOLM Logger label, record ") + recordNumber;
}

QString reportOnLabelPrinter(const QString& printerName)
{
    return QStringLiteral("The printer %1 is the label printer: the report would be printed on labels.\r\n\r\n"
                          "Print the report on it all the same?")
        .arg(printerName);
}

QString logoOffsetOffTheLabel(const QString& entered, const QString& kept)
{
    return QStringLiteral("The Logo Offset must be less than %1: at %2 the logo would lie off the label, and no "
                          "label would be printed.\r\n\r\nThe Logo Offset stays at %3.")
        .arg(kLabelPrintableWidth)
        .arg(entered, kept);
}

} // namespace printing::messages
