#pragma once

#include "printer.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <memory>

class QDialog;
class QPainter;
class QPrinter;
class QTemporaryFile;

namespace platform {

// The system's printers through Qt's print support; CUPS takes the jobs.
//
// A job is drawn into a PDF file at the resolution asked for, with the
// current printer's page layout, and handed to CUPS when it ends: so a job
// thrown away never reaches the printer, and a job CUPS refuses is known.
// The dialogs work on the current printer's settings.
class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;
    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    // From now on every job is written to this PDF file instead of being
    // printed (tests and benchmarks); an empty path prints again.
    void printToPdfFile(const QString& path);
    // What CUPS said about the last job it refused; empty when none.
    QString lastSystemError() const { return m_lastSystemError; }

    std::optional<QList<InstalledPrinter>> installedPrinters() override;
    QString currentPrinter() const override;
    bool setCurrentPrinter(const QString& name) override;

    bool hasDeviceSettings() const override;
    void setUserPaperSize(int widthTenthsMm, int lengthTenthsMm) override;
    void setPortrait() override;
    void setResolution(int dotsPerInch) override;
    QSize printableSize() const override;

    bool beginDoc(const QString& title) override;
    bool newPage() override;
    bool endDoc() override;
    void abortDoc() override;

    void setFont(const PrinterFont& font) override;
    void textOut(int x, int y, const QString& text) override;

    std::optional<QSize> loadBitmap(const QString& path) override;
    int drawBitmap(const QString& path, const QRect& target) override;
    void freeBitmaps() override;

    bool printDialog() override;
    bool pageSetupDialog(const PageSetupPreset& preset) override;
    bool printerSetupDialog() override;

    void showPrintingWindow() override;
    bool printingCancelled() override;
    void closePrintingWindow() override;

protected:
    // The settings of the current printer, which the dialogs change.
    QPrinter& settings() { return *m_settings; }
    // Runs a dialog set up on those settings; true when it was accepted.
    virtual bool execDialog(QDialog& dialog);

private:
    // The file a job is written to when it is not printed.
    QString outputFile() const;
    void useMinimumMargins();
    // Ends the open job's drawing and forgets the job; the file it wrote
    // stays for the caller.
    bool finishDrawing();
    bool submitToPrinter();
    void discardJob();

    std::unique_ptr<QPrinter> m_settings;
    int m_resolution = 600;
    QString m_pdfFile;

    // The open job.
    std::unique_ptr<QPrinter> m_job;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<QTemporaryFile> m_spool;
    QString m_jobTitle;
    QString m_jobPrinter;
    QString m_lastSystemError;

    QString m_bitmapPath;
    QImage m_bitmap;

    QPointer<QDialog> m_printingWindow;
    bool m_cancelled = false;
};

} // namespace platform
