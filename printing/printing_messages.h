#pragma once

#include <QString>

// Every text the report and label printing show.
namespace printing::messages {

inline const QString NoRecordsSelected =
    QStringLiteral("No records were selected for printing.\r\n\r\nPlease highlight records that are to be printed.");
inline const QString LogoFileNotFound = QStringLiteral("Label Printer Logo File not found.");
inline const QString LogoBitmapLoadError = QStringLiteral("Label Printer Logo Bitmap Load error");
inline const QString NoDestructionData = QStringLiteral("No Destruction Data to print");
inline const QString PrinterListError =
    QStringLiteral("There was an error getting the list of installed printers.");

// The label printer named in the setup window is not installed.
QString printerNotLocated(const QString& printerName);

// The system would not start the job: nothing was printed. No name: there
// is no printer at all.
QString jobNotStarted(const QString& printerName);
// The system failed the job once it was under way; it was thrown away.
QString jobFailed(const QString& printerName);
// The titles of the print jobs, which the print queue shows and a PDF
// printer names its files by.
inline const QString ReportJobTitle = QStringLiteral("TOLM Logger report");
inline const QString TestLabelJobTitle = QStringLiteral("TOLM Logger test label");
QString recordLabelJobTitle(const QString& recordNumber);

// The printer chosen for a report is the label printer: a report page would
// come out on labels.
QString reportOnLabelPrinter(const QString& printerName);

// A logo offset entered that puts the logo off the label; `kept` is the one
// that stays.
QString logoOffsetOffTheLabel(const QString& entered, const QString& kept);

// What a failed record label adds: the record itself is safe.
inline const QString RecordKeptReprint =
    QStringLiteral("\r\n\r\nThe record is stored. Click \"Reprint\" to print its label when the printer is ready.");

} // namespace printing::messages
