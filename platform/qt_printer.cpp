/*
 * Draws each job into a PDF file and, unless the file itself is wanted, gives that file to CUPS
 * when the job ends. m_settings lives as long as the object and holds what the dialogs and setters
 * choose, while m_job is a second QPrinter made for one job from those settings. outputFile()
 * decides between the two routes, and from beginDoc() on a non-null m_spool marks a job bound for
 * a printer. beginDoc() has to succeed before drawing, and endDoc() or abortDoc() closes the job.
 * Positions are pixels at m_resolution, counted from the printable area.
 */
#include "qt_printer.h"

#include "painter_drawing.h"

#include "dialog_windows.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPageSetupDialog>
#include <QPainter>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <cups/cups.h>

namespace platform {

namespace {

// A queue CUPS no longer knows, or one set to refuse jobs, would swallow a
// job without printing it.
bool printerAcceptsJobs(const QString& name, QString& error)
{
    // Asks the CUPS server itself, with no instance name; a null answer means the queue was not
    // found or the server could not be asked.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toLocal8Bit().constData(), nullptr);
    if (!dest) {
        error = QString::fromUtf8(cupsLastErrorString());
        return false;
    }
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // A queue that does not report the option counts as accepting. The result is worked out before
    // cupsFreeDests(), because the option's text belongs to the destination being freed.
    const bool accepts = !accepting || qstrcmp(accepting, "true") == 0 || qstrcmp(accepting, "1") == 0;
    cupsFreeDests(1, dest);
    if (!accepts)
        error = QCoreApplication::translate("QtPrinter", "The printer is not accepting jobs.");
    return accepts;
}

// The paper as CUPS names it: the standard name of a standard size, or the
// size itself in millimetres.
QByteArray cupsMedia(const QPageLayout& layout)
{
    const QPageSize size = layout.pageSize();
    // A4 gives "A4". A custom label of 100 by 150.5 mm gives "Custom.100x150.5mm": six significant
    // digits without trailing zeros, and a decimal point whatever the locale.
    if (size.id() != QPageSize::Custom && !size.key().isEmpty())
        return size.key().toUtf8();
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return "Custom." + QByteArray::number(mm.width(), 'g', 6) + 'x' + QByteArray::number(mm.height(), 'g', 6) + "mm";
}

} // namespace

// Without a printer name from Qt, takes the system's default printer, then the first one
// available. With no printers the name stays empty and hasDeviceSettings() is false. The margins
// come last because they depend on the printer chosen.
QtPrinter::QtPrinter() : m_settings(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    if (m_settings->printerName().isEmpty()) {
        QString name = QPrinterInfo::defaultPrinterName();
        if (name.isEmpty() && !QPrinterInfo::availablePrinterNames().isEmpty())
            name = QPrinterInfo::availablePrinterNames().constFirst();
        if (!name.isEmpty())
            m_settings->setPrinterName(name);
    }
    useMinimumMargins();
}

// Throws away an open job, so what it had drawn is not submitted.
QtPrinter::~QtPrinter()
{
    abortDoc();
    closePrintingWindow();
}

void QtPrinter::printToPdfFile(const QString& path)
{
    m_pdfFile = path;
}

// An empty result means the job goes to a printer. The path from printToPdfFile() wins over the
// one chosen in the dialog.
QString QtPrinter::outputFile() const
{
    if (!m_pdfFile.isEmpty())
        return m_pdfFile;
    // "Print to file" in the print dialog.
    if (m_settings->outputFormat() == QPrinter::PdfFormat)
        return m_settings->outputFileName();
    return QString();
}

std::optional<QList<InstalledPrinter>> QtPrinter::installedPrinters()
{
    QList<InstalledPrinter> installed;
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    installed.reserve(printers.size());
    for (const QPrinterInfo& printer : printers)
        installed.append({printer.printerName(), printer.description()});
    return installed;
}

// While jobs go to a file, that file's path stands in for the printer's name.
QString QtPrinter::currentPrinter() const
{
    const QString file = outputFile();
    return file.isEmpty() ? m_settings->printerName() : file;
}

// Refuses an empty or unknown name without touching the settings. For a known one it first leaves
// "print to file", so that outputFile() no longer returns the dialog's path; a path from
// printToPdfFile() is kept and still wins.
bool QtPrinter::setCurrentPrinter(const QString& name)
{
    if (name.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(name))
        return false;
    m_settings->setOutputFileName(QString());
    m_settings->setOutputFormat(QPrinter::NativeFormat);
    m_settings->setPrinterName(name);
    // Copies chosen for one printer are not meant for another.
    m_settings->setCopyCount(1);
    useMinimumMargins();
    // Reads the name back, so a printer Qt did not take on is reported as a failure.
    return m_settings->printerName() == name;
}

bool QtPrinter::hasDeviceSettings() const
{
    return !currentPrinter().isEmpty();
}

// Widens the printable area to what the printer allows. It has to run again after a change of
// printer or paper, since both can change the minimum.
void QtPrinter::useMinimumMargins()
{
    const QPageLayout layout = m_settings->pageLayout();
    m_settings->setPageMargins(layout.minimumMargins(), layout.units());
}

void QtPrinter::setUserPaperSize(int widthTenthsMm, int lengthTenthsMm)
{
    // ExactMatch keeps a label that is merely close to a standard size at its own size, so
    // cupsMedia() then names it by its millimetres.
    m_settings->setPageSize(QPageSize(QSizeF(widthTenthsMm / 10.0, lengthTenthsMm / 10.0), QPageSize::Millimeter,
                                      QStringLiteral("Label"), QPageSize::ExactMatch));
    useMinimumMargins();
}

void QtPrinter::setPortrait()
{
    m_settings->setPageOrientation(QPageLayout::Portrait);
}

// Counts for printableSize() at once and for jobs begun later; an open job keeps the resolution it
// started with.
void QtPrinter::setResolution(int dotsPerInch)
{
    m_resolution = dotsPerInch;
}

QSize QtPrinter::printableSize() const
{
    return m_settings->pageLayout().paintRectPixels(m_resolution).size();
}

// Opens a job on the file from outputFile() or, when that is empty, on a temporary spool file. A
// printer that is missing or refuses jobs is found here, before anything is drawn. Returns false
// without side effects when a job is already open.
bool QtPrinter::beginDoc(const QString& title)
{
    if (m_job)
        return false;
    m_lastSystemError.clear();
    QString file = outputFile();
    if (file.isEmpty()) {
        // The printer is remembered by name, so a choice made during the job does not redirect it.
        m_jobPrinter = m_settings->printerName();
        if (m_jobPrinter.isEmpty() || !printerAcceptsJobs(m_jobPrinter, m_lastSystemError))
            return false;
        m_spool = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("tolm-print-XXXXXX.pdf")));
        if (!m_spool->open()) {
            m_spool.reset();
            return false;
        }
        // Opening the temporary file creates it and settles its name; it is then closed because
        // the PDF engine opens the file by name. The file is deleted along with m_spool.
        m_spool->close();
        file = m_spool->fileName();
    }

    m_job = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_job->setOutputFormat(QPrinter::PdfFormat);
    m_job->setOutputFileName(file);
    // The job draws at m_resolution, the same value printableSize() uses, so positions computed
    // from that size fit the page.
    m_job->setResolution(m_resolution);
    m_job->setPageLayout(m_settings->pageLayout());
    m_job->setDocName(title);
    m_job->setCreator(QStringLiteral("TOLM Logger"));
    m_jobTitle = title;
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_job.get())) {
        // The painter goes first, because discardJob() destroys the printer it refers to.
        m_painter.reset();
        discardJob();
        return false;
    }
    return true;
}

// m_painter exists only while m_job does, so testing it covers both.
bool QtPrinter::newPage()
{
    return m_painter && m_job->newPage();
}

// Needs an open painter; the callers check. Ending it completes the PDF file, which has to happen
// before the file is submitted or removed.
bool QtPrinter::finishDrawing()
{
    const bool drawn = m_painter->end();
    m_painter.reset();
    return drawn;
}

// Sends the finished spool file under the job's title. Paper and printer are those fixed in
// beginDoc(), whereas copies and collation are read from m_settings now.
bool QtPrinter::submitToPrinter()
{
    cups_option_t* options = nullptr;
    // cupsAddOption() returns the new number of options and may move the array, so both count and
    // options are carried from call to call.
    int count = cupsAddOption("media", cupsMedia(m_job->pageLayout()).constData(), 0, &options);
    if (m_settings->copyCount() > 1) {
        count = cupsAddOption("copies", QByteArray::number(m_settings->copyCount()).constData(), count, &options);
        count = cupsAddOption("collate", m_settings->collateCopies() ? "true" : "false", count, &options);
    }
    // Returns the job's number, or 0 when CUPS refused it. The file has been passed to the server
    // by then, so endDoc() can delete the spool.
    const int job = cupsPrintFile(m_jobPrinter.toLocal8Bit().constData(),
                                  QFile::encodeName(m_spool->fileName()).constData(),
                                  m_jobTitle.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (job == 0)
        m_lastSystemError = QString::fromUtf8(cupsLastErrorString());
    return job != 0;
}

// True means the PDF was completed and, for a printer, that CUPS took the job; it does not mean
// that paper has come out.
bool QtPrinter::endDoc()
{
    if (!m_painter)
        return false;
    bool printed = finishDrawing();
    if (printed && m_spool)
        printed = submitToPrinter();
    // A PDF file that was written stays; a spool file goes with the job.
    m_job.reset();
    m_spool.reset();
    return printed;
}

// Without a spool file the job was writing straight to the user's PDF, and the unfinished file is
// removed. After endDoc() m_job is null, so a later abortDoc() leaves a finished file alone.
void QtPrinter::discardJob()
{
    if (m_job && !m_spool)
        QFile::remove(m_job->outputFileName());
    m_job.reset();
    m_spool.reset();
}

void QtPrinter::abortDoc()
{
    if (m_painter)
        finishDrawing();
    discardJob();
}

void QtPrinter::setFont(const PrinterFont& font)
{
    if (m_painter)
        painter_drawing::setFont(*m_painter, font, true);
}

void QtPrinter::textOut(int x, int y, const QString& text)
{
    if (m_painter)
        painter_drawing::textOut(*m_painter, x, y, text);
}

void QtPrinter::fillRects(const QList<QRect>& rects)
{
    if (m_painter)
        painter_drawing::fillRects(*m_painter, rects);
}

void QtPrinter::drawMonochrome(const MonochromeImage& image, const QRect& target)
{
    if (m_painter)
        painter_drawing::drawMonochrome(*m_painter, image, target);
}

std::optional<QSize> QtPrinter::loadBitmap(const QString& path)
{
    // Only a Windows bitmap will do, whatever else the file might be.
    std::optional<QImage> image = painter_drawing::readWindowsBitmap(path);
    if (!image)
        return std::nullopt;
    m_bitmapPath = path;
    m_bitmap = std::move(*image);
    return m_bitmap.size();
}

// Returns 1 when drawn, 0 when the target lies wholly off the page and -1 without a job or a
// readable bitmap. The last bitmap is reused as long as the path stays the same.
int QtPrinter::drawBitmap(const QString& path, const QRect& target)
{
    if (!m_painter)
        return -1;
    if (path != m_bitmapPath && !loadBitmap(path))
        return -1;
    const QRect printable(QPoint(0, 0), QSize(m_job->width(), m_job->height()));
    // On a page 1000 pixels wide the columns are 0 to 999, so a target starting at 1000 gives 0,
    // while one starting at 999 is drawn with its first column.
    if (!printable.intersects(target))
        return 0;
    // Saving and restoring confines the clip to this image; otherwise it would apply to the text
    // and rectangles that follow.
    m_painter->save();
    m_painter->setClipRect(printable);
    m_painter->drawImage(target, m_bitmap);
    m_painter->restore();
    return 1;
}

void QtPrinter::freeBitmaps()
{
    m_bitmapPath.clear();
    m_bitmap = QImage();
}

// The print, page and printer dialogs run through here, so an override can answer for them without
// a user.
bool QtPrinter::execDialog(QDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

// The dialog writes into m_settings. Choosing a file there changes the output format, which
// outputFile() sees at the next beginDoc().
bool QtPrinter::printDialog()
{
    QPrintDialog dialog(m_settings.get(), dialogOwner());
    return execDialog(dialog);
}

// Puts the preset into the settings before the dialog opens, so the dialog shows it; paper and
// orientation from the preset remain even when the user cancels.
bool QtPrinter::pageSetupDialog(const PageSetupPreset& preset)
{
    // Presets count in hundredths of a millimetre: 21000 is 210.0 mm.
    const auto mm = [](int hundredths) { return hundredths / 100.0; };
    const QMarginsF margins(mm(preset.margin), mm(preset.margin), mm(preset.margin), mm(preset.margin));
    m_settings->setPageSize(QPageSize(QSizeF(mm(preset.paperWidth), mm(preset.paperLength)), QPageSize::Millimeter));
    m_settings->setPageOrientation(QPageLayout::Portrait);
    m_settings->setPageMargins(margins, QPageLayout::Millimeter);
    // Paper for a PDF file has no printer to ask; the preset stands.
    bool accepted = true;
    if (m_settings->outputFormat() == QPrinter::NativeFormat) {
        QPageSetupDialog dialog(m_settings.get(), dialogOwner());
        accepted = execDialog(dialog);
    }
    // Positions on a page are measured from the printable area, whatever
    // margins were chosen.
    useMinimumMargins();
    return accepted;
}

bool QtPrinter::printerSetupDialog()
{
    QPrintDialog dialog(m_settings.get(), dialogOwner());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setWindowTitle(QCoreApplication::translate("QtPrinter", "Select Printer"));
    // The toolkit's print dialog serves here to choose a printer, not to
    // print: its button says what it does.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>()) {
        if (QPushButton* choose = buttons->button(QDialogButtonBox::Ok))
            choose->setText(QCoreApplication::translate("QtPrinter", "&Select"));
    }
    // Accepting is not enough: a printer has to be named and the output has to go to it rather
    // than to a file.
    return execDialog(dialog) && !m_settings->printerName().isEmpty()
        && m_settings->outputFormat() == QPrinter::NativeFormat;
}

// Shows a small window beside the running job and does not wait for it. Cancel merely sets
// m_cancelled; stopping is up to the caller, who polls printingCancelled() and calls abortDoc().
void QtPrinter::showPrintingWindow()
{
    closePrintingWindow();
    m_cancelled = false;
    auto* window = new QDialog(dialogOwner(), Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint);
    window->setObjectName(QStringLiteral("PrintingWindow"));
    window->setWindowTitle(QCoreApplication::translate("QtPrinter", "Printing"));
    auto* cancel = new QPushButton(QCoreApplication::translate("QtPrinter", "&Cancel"), window);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    cancel->setDefault(true);
    // The window is the connection's context, so the handler goes when the window does.
    QObject::connect(cancel, &QPushButton::clicked, window, [this] { m_cancelled = true; });
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    window->adjustSize();
    // Centre minus half the window gives the top left corner: on a 1920 pixel wide area a 200
    // pixel window goes to 959 - 99 = 860, with 860 pixels free on either side.
    if (const QScreen* screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
    m_printingWindow = window;
    // Lets the window appear now, since the caller may go on drawing without returning to the
    // event loop.
    QCoreApplication::processEvents();
}

// The flag changes when the click is delivered, which takes event processing. It outlives the
// window and is reset by the next showPrintingWindow().
bool QtPrinter::printingCancelled()
{
    return m_cancelled;
}

// The QPointer turns null when the window is destroyed, so a second call deletes nothing.
void QtPrinter::closePrintingWindow()
{
    delete m_printingWindow.data();
}

} // namespace platform
