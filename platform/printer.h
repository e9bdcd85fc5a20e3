#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace platform {

// One installed printer: the system's name for it and the text shown for it
// where the name cannot carry it (a CUPS queue name holds no blanks, so a
// "Brother QL-700" is a queue "Brother_QL-700" described "Brother QL-700").
struct InstalledPrinter {
    QString name;
    QString description;
    bool operator==(const InstalledPrinter&) const = default;
};

// A font on the printer's canvas. Sizes are points, so text follows the
// printer's resolution while positions do not.
struct PrinterFont {
    QString name;
    int pointSize = 12;
    bool bold = false;
    unsigned rgb = 0x000000;
    bool operator==(const PrinterFont&) const = default;
};

// A black-and-white picture held in memory, such as a QR code: row by row,
// 1 where a pixel is black, 0 where it is white. Each pixel is drawn as a
// square of `scale` by `scale` pixels of the picture the printer is given.
struct MonochromeImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> black;
    int scale = 1;
    bool operator==(const MonochromeImage&) const = default;
};

// The page setup dialog's preset, in hundredths of a millimetre.
struct PageSetupPreset {
    int paperWidth = 21000;
    int paperLength = 29700;
    int margin = 2500;
    int minimumMargin = 0;
};

// The printers of the system and the one print job the program has open at a
// time. Positions on the canvas are printer dots from the top-left corner of
// the printable area, at the resolution the job asked for; a text's position
// is the top-left corner of its first character cell.
//
// One printer is current: jobs, device settings and the dialogs act on it.
class Printer {
public:
    virtual ~Printer() = default;

    // ---- Installed printers ------------------------------------------------

    // Every installed printer, in the system's order; nothing when the system
    // cannot give the list.
    virtual std::optional<QList<InstalledPrinter>> installedPrinters() = 0;
    // The current printer's name; empty when there is none.
    virtual QString currentPrinter() const = 0;
    // Makes the named printer current; false, and no change, when it is not
    // installed.
    virtual bool setCurrentPrinter(const QString& name) = 0;

    // ---- Device settings of the current printer ----------------------------

    // False when the current printer gives no device settings to change.
    virtual bool hasDeviceSettings() const = 0;
    // A user-defined paper size, in tenths of a millimetre.
    virtual void setUserPaperSize(int widthTenthsMm, int lengthTenthsMm) = 0;
    virtual void setPortrait() = 0;
    // Dots per inch of the canvas for the next job: a layout's positions then
    // mean the same length on every printer.
    virtual void setResolution(int dotsPerInch) = 0;
    // The printable area of the current printer's page, in dots at the
    // resolution set for the next job; empty when the printer gives none.
    virtual QSize printableSize() const = 0;

    // ---- The print job -------------------------------------------------------

    // Each returns false when the system refuses: a job that did not begin is
    // not open; after a failed new page or end the caller aborts the job.
    virtual bool beginDoc(const QString& title) = 0;
    virtual bool newPage() = 0;
    virtual bool endDoc() = 0;
    // Throws the open job away; nothing of it comes out.
    virtual void abortDoc() = 0;

    // ---- The canvas of the open job ------------------------------------------

    virtual void setFont(const PrinterFont& font) = 0;
    virtual void textOut(int x, int y, const QString& text) = 0;
    // Fills the rectangles in black: rules, and the modules of a QR code,
    // which take thousands of rectangles and so come in one call.
    virtual void fillRects(const QList<QRect>& rects) = 0;
    // Draws the picture into `target`, each pixel a sharp-edged block.
    virtual void drawMonochrome(const MonochromeImage& image, const QRect& target) = 0;

    // Reads a Windows bitmap file and keeps it for drawBitmap; its size in
    // pixels, or nothing when the file cannot be read as a bitmap.
    virtual std::optional<QSize> loadBitmap(const QString& path) = 0;
    // Draws the loaded bitmap into `target`, clipped to the printable area:
    // 1 when drawn, 0 when the target lies wholly outside the printable area,
    // a negative number on failure.
    virtual int drawBitmap(const QString& path, const QRect& target) = 0;
    // Forgets the loaded bitmaps.
    virtual void freeBitmaps() = 0;

    // ---- Dialogs ---------------------------------------------------------------

    // The print dialog; the printer chosen there becomes current. False when
    // cancelled.
    virtual bool printDialog() = 0;
    // The page setup dialog for the current printer, preset as given.
    virtual bool pageSetupDialog(const PageSetupPreset& preset) = 0;
    // Chooses the current printer; false when cancelled.
    virtual bool printerSetupDialog() = 0;

    // ---- The "Printing" window shown while a label is printed -----------------

    virtual void showPrintingWindow() = 0;
    // The operator pressed its "&Cancel".
    virtual bool printingCancelled() = 0;
    virtual void closePrintingWindow() = 0;
};

} // namespace platform
