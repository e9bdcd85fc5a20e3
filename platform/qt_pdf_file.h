#pragma once

#include "printer.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

class QBuffer;
class QPainter;
class QPdfWriter;

namespace platform {

// A property of the program's own in a PDF file's XMP metadata, declared
// there as PDF/A-1 asks of properties outside its standard schemas.
struct PdfProperty {
    QString namespaceUri; // e.g. "https://www.tolm.example/ns/certificate/1/"
    QString prefix;       // e.g. "tolm"
    QString name;         // e.g. "statement"
    QString description;
    QString value;
};

// A printer whose one job is a PDF/A-1b file, for documents that are kept
// rather than printed, through Qt's PDF writer (no printer, no print system,
// no window). The file appears whole when the job ends, or not at all.
// There are no installed printers and no dialogs.
class QtPdfFile final : public Printer {
public:
    explicit QtPdfFile(QString path);
    ~QtPdfFile() override;
    QtPdfFile(const QtPdfFile&) = delete;
    QtPdfFile& operator=(const QtPdfFile&) = delete;

    // For the next job: the document's creator and a property of our own.
    void setCreator(const QString& creator) { m_creator = creator; }
    void setProperty(const PdfProperty& property) { m_property = property; }
    // The language the document is written in ("en", "de").
    void setLanguage(const QString& language) { m_language = language; }
    // Why the last job failed, for the user.
    QString lastError() const { return m_lastError; }

    // The value of our property in a PDF file's bytes, or nothing when the
    // file holds it not exactly once.
    static std::optional<QString> readProperty(QByteArrayView pdf, const QString& prefix, const QString& name);
    // The language the metadata names, or nothing.
    static std::optional<QString> readLanguage(QByteArrayView pdf);

    std::optional<QList<InstalledPrinter>> installedPrinters() override { return QList<InstalledPrinter>(); }
    QString currentPrinter() const override { return m_path; }
    bool setCurrentPrinter(const QString&) override { return false; }

    bool hasDeviceSettings() const override { return true; }
    void setUserPaperSize(int widthTenthsMm, int lengthTenthsMm) override;
    void setPortrait() override {}
    void setResolution(int dotsPerInch) override { m_resolution = dotsPerInch; }
    // The whole paper: the file has no margins of its own.
    QSize printableSize() const override
    {
        return QSize(int(m_paperWidthTenthsMm * m_resolution / 254.0), int(m_paperLengthTenthsMm * m_resolution / 254.0));
    }

    bool beginDoc(const QString& title) override;
    bool newPage() override;
    bool endDoc() override;
    void abortDoc() override;

    void setFont(const PrinterFont& font) override;
    void textOut(int x, int y, const QString& text) override;
    void fillRects(const QList<QRect>& rects) override;
    void drawMonochrome(const MonochromeImage& image, const QRect& target) override;

    std::optional<QSize> loadBitmap(const QString& path) override;
    int drawBitmap(const QString& path, const QRect& target) override;
    void freeBitmaps() override;

    bool printDialog() override { return false; }
    bool pageSetupDialog(const PageSetupPreset&) override { return false; }
    bool printerSetupDialog() override { return false; }

    void showPrintingWindow() override {}
    bool printingCancelled() override { return false; }
    void closePrintingWindow() override {}

private:
    QByteArray xmpMetadata(const QString& title, const QString& createDate) const;

    QString m_path;
    QString m_creator;
    QString m_language;
    std::optional<PdfProperty> m_property;
    int m_resolution = 600;
    int m_paperWidthTenthsMm = 2100;
    int m_paperLengthTenthsMm = 2970;
    QString m_lastError;
    QString m_bitmapPath;
    QImage m_bitmap;
    QString m_createDate;

    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
};

} // namespace platform
