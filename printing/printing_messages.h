#pragma once

#include <QCoreApplication>
#include <QString>

// Every text the report and label printing show.
namespace printing::messages {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(PrintingMessages)
};

inline QString NoRecordsSelected()
{
    return Text::tr("No records were selected for printing.\r\n\r\nPlease highlight records that are to be printed.");
}
inline QString LogoFileNotFound()
{
    return Text::tr("Label Printer Logo File not found.");
}
inline QString LogoBitmapLoadError()
{
    return Text::tr("Label Printer Logo Bitmap Load error");
}
inline QString NoDestructionData()
{
    return Text::tr("No Destruction Data to print");
}
inline QString PrinterListError()
{
    return Text::tr("There was an error getting the list of installed printers.");
}

// The label printer named in the setup window is not installed.
QString printerNotLocated(const QString& printerName);

// The system would not start the job: nothing was printed. No name: there
// is no printer at all.
QString jobNotStarted(const QString& printerName);
// The system failed the job once it was under way; it was thrown away.
QString jobFailed(const QString& printerName);
// The titles of the print jobs, which the print queue shows and a PDF
// printer names its files by.
inline QString ReportJobTitle()
{
    return Text::tr("TOLM Logger report");
}
inline QString TestLabelJobTitle()
{
    return Text::tr("TOLM Logger test label");
}
QString recordLabelJobTitle(const QString& recordNumber);

// The printer chosen for a report is the label printer: a report page would
// come out on labels.
QString reportOnLabelPrinter(const QString& printerName);

// A logo offset entered that puts the logo off the label; `kept` is the one
// that stays.
QString logoOffsetOffTheLabel(const QString& entered, const QString& kept);

// What a failed record label adds: the record itself is safe.
inline QString RecordKeptReprint()
{
    return Text::tr("\r\n\r\nThe record is stored. Click \"Reprint\" to print its label when the printer is ready.");
}

} // namespace printing::messages
