/*
 * Builds the messages and job titles that carry a printer name, a record number or a logo offset.
 */
#include "printing_messages.h"

#include "label_layout.h"

namespace printing::messages {

QString printerNotLocated(const QString& printerName)
{
    return Text::tr("Printer Name: %1 not located.\r\n\r\nPlease specify a printer that is installed on this machine.")
        .arg(printerName);
}

QString jobNotStarted(const QString& printerName)
{
    // An empty name means there is no printer to name, so the sentence with the placeholder is not
    // used.
    if (printerName.isEmpty())
        return Text::tr("No printer is installed on this machine.\r\n\r\nNothing was printed.");
    return Text::tr("The printer %1 did not accept the print job.\r\n\r\nNothing was printed. Please check that "
                    "the printer is connected, switched on and ready.")
        .arg(printerName);
}

QString jobFailed(const QString& printerName)
{
    return Text::tr("Printing on %1 failed and the print job was cancelled.\r\n\r\nPlease check the printer and "
                    "print again.")
        .arg(printerName);
}

QString recordLabelJobTitle(const QString& recordNumber)
{
    return Text::tr("TOLM Logger label, record %1").arg(recordNumber);
}

QString reportOnLabelPrinter(const QString& printerName)
{
    return Text::tr("The printer %1 is the label printer: the report would be printed on labels.\r\n\r\n"
                    "Print the report on it all the same?")
        .arg(printerName);
}

QString logoOffsetOffTheLabel(const QString& entered, const QString& kept)
{
    // arg() fills the lowest-numbered marker first, so the limit takes %1 and the next call fills
    // %2 and %3. That call takes both texts at once, so a marker typed into the entered offset is
    // not replaced by the kept one.
    return Text::tr("The Logo Offset must be less than %1: at %2 the logo would lie off the label, and no "
                    "label would be printed.\r\n\r\nThe Logo Offset stays at %3.")
        .arg(kLabelPrintableWidth)
        .arg(entered, kept);
}

} // namespace printing::messages
