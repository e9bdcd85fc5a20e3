#pragma once

#include "platform/printer.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStringList>

#include <functional>

// Records what the program does to the printers as one line per call, and
// answers the dialogs and the system from a script:
//   select Brother_QL-700 | paper 620x481 | portrait | resolution 300
//   begin "" | new page | end | abort | print dialog | page setup 21000x29700 margins 2500 min 0
//   printer setup | printing window | printing window closed | free bitmaps
//   font Courier 12 bold #000000 | text 1,121 "Degaussed" | bitmap /path 1,1 120x60
//   fill 10,20 30x40 | image 37x37 3000,5000 1110x1110
// Bitmaps are read with Qt's image reader as Windows bitmaps, as the real
// printer reads them.
class RecordingPrinter final : public platform::Printer {
public:
    using InstalledPrinter = platform::InstalledPrinter;

    // ---- Script ------------------------------------------------------------

    // Nothing: the system cannot list its printers.
    std::optional<QList<InstalledPrinter>> installed = QList<InstalledPrinter>{
        {QStringLiteral("Office Laser"), QStringLiteral("Office Laser")},
        {QStringLiteral("Brother_QL-700"), QStringLiteral("Brother QL-700")},
    };
    QString current = QStringLiteral("Office Laser");
    // The print dialog's answer and the printer chosen there (empty: keep).
    bool printDialogAnswer = true;
    QString printDialogChoice;
    bool pageSetupAnswer = true;
    bool printerSetupAnswer = true;
    QString printerSetupChoice;
    // The system refuses: to begin, to start page n (from 2), to end.
    bool refuseBegin = false;
    int failNewPageAt = 0;
    bool failEnd = false;
    // The printer goes away once listed: selecting it fails.
    bool vanishOnSelect = false;
    // The operator presses "Cancel" in the printing window as it shows.
    bool cancelInPrintingWindow = false;
    // The printable area of every page, in dots.
    QRect printableArea{0, 0, 696, 2000};
    // The printable size the printer tells the layouts; none unless set.
    QSize printableSizeAnswer;
    // Called with each line as it is recorded.
    std::function<void(const QString&)> onCall;

    // ---- What happened -------------------------------------------------------

    QStringList calls;
    bool jobOpen = false;
    int pagesInJob = 0;
    // The drawing of every page of every ended job, one line per call.
    QList<QStringList> printedPages;

    // ---- platform::Printer -----------------------------------------------------

    std::optional<QList<InstalledPrinter>> installedPrinters() override { return installed; }
    QString currentPrinter() const override { return current; }
    bool setCurrentPrinter(const QString& name) override
    {
        bool known = false;
        for (const InstalledPrinter& printer : installed.value_or(QList<InstalledPrinter>()))
            known = known || printer.name == name;
        if (!known || vanishOnSelect) {
            record(QStringLiteral("select %1 failed").arg(name));
            return false;
        }
        current = name;
        record(QStringLiteral("select %1").arg(name));
        return true;
    }

    bool hasDeviceSettings() const override { return true; }
    void setUserPaperSize(int width, int length) override
    {
        record(QStringLiteral("paper %1x%2").arg(width).arg(length));
    }
    void setPortrait() override { record(QStringLiteral("portrait")); }
    void setResolution(int dotsPerInch) override { record(QStringLiteral("resolution %1").arg(dotsPerInch)); }
    QSize printableSize() const override { return printableSizeAnswer; }

    bool beginDoc(const QString& title) override
    {
        record(QStringLiteral("begin \"%1\"").arg(title));
        if (refuseBegin || jobOpen || current.isEmpty())
            return false;
        jobOpen = true;
        pagesInJob = 1;
        m_pages = {QStringList()};
        return true;
    }
    bool newPage() override
    {
        record(QStringLiteral("new page"));
        if (!jobOpen || ++pagesInJob == failNewPageAt)
            return false;
        m_pages.append(QStringList());
        return true;
    }
    bool endDoc() override
    {
        record(QStringLiteral("end"));
        if (!jobOpen)
            return false;
        jobOpen = false;
        if (failEnd)
            return false;
        printedPages += m_pages;
        return true;
    }
    void abortDoc() override
    {
        record(QStringLiteral("abort"));
        jobOpen = false;
    }

    void setFont(const platform::PrinterFont& font) override
    {
        draw(QStringLiteral("font %1 %2 %3 #%4")
                 .arg(font.name)
                 .arg(font.pointSize)
                 .arg(font.bold ? QStringLiteral("bold") : QStringLiteral("regular"))
                 .arg(font.rgb, 6, 16, QLatin1Char('0')));
    }
    void textOut(int x, int y, const QString& text) override
    {
        draw(QStringLiteral("text %1,%2 \"%3\"").arg(x).arg(y).arg(text));
    }
    void drawMonochrome(const platform::MonochromeImage& image, const QRect& target) override
    {
        draw(QStringLiteral("image %1x%2 %3,%4 %5x%6")
                 .arg(image.width * image.scale)
                 .arg(image.height * image.scale)
                 .arg(target.x())
                 .arg(target.y())
                 .arg(target.width())
                 .arg(target.height()));
    }
    void fillRects(const QList<QRect>& rects) override
    {
        for (const QRect& rect : rects)
            draw(QStringLiteral("fill %1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()));
    }

    std::optional<QSize> loadBitmap(const QString& path) override
    {
        QImageReader reader(path, "bmp");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        record(QStringLiteral("load bitmap %1").arg(QFileInfo(path).fileName()));
        if (image.isNull())
            return std::nullopt;
        return image.size();
    }
    int drawBitmap(const QString& path, const QRect& target) override
    {
        draw(QStringLiteral("bitmap %1 %2,%3 %4x%5")
                 .arg(QFileInfo(path).fileName())
                 .arg(target.x())
                 .arg(target.y())
                 .arg(target.width())
                 .arg(target.height()));
        return target.intersects(printableArea) ? 1 : 0;
    }
    void freeBitmaps() override { record(QStringLiteral("free bitmaps")); }

    bool printDialog() override
    {
        record(QStringLiteral("print dialog"));
        if (printDialogAnswer && !printDialogChoice.isEmpty())
            current = printDialogChoice;
        return printDialogAnswer;
    }
    bool pageSetupDialog(const platform::PageSetupPreset& preset) override
    {
        record(QStringLiteral("page setup %1x%2 margins %3 min %4")
                   .arg(preset.paperWidth)
                   .arg(preset.paperLength)
                   .arg(preset.margin)
                   .arg(preset.minimumMargin));
        return pageSetupAnswer;
    }
    bool printerSetupDialog() override
    {
        record(QStringLiteral("printer setup"));
        if (printerSetupAnswer && !printerSetupChoice.isEmpty())
            current = printerSetupChoice;
        return printerSetupAnswer;
    }

    void showPrintingWindow() override { record(QStringLiteral("printing window")); }
    bool printingCancelled() override { return cancelInPrintingWindow; }
    void closePrintingWindow() override { record(QStringLiteral("printing window closed")); }

private:
    void record(const QString& line)
    {
        calls.append(line);
        if (onCall)
            onCall(line);
    }
    // Drawing outside a job draws nothing, but is recorded all the same.
    void draw(const QString& line)
    {
        record(line);
        if (jobOpen && !m_pages.isEmpty())
            m_pages.last().append(line);
    }

    QList<QStringList> m_pages;
};
