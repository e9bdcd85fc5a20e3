// Measures "Print" of 1,000 highlighted records (one page each) through the
// real main window and the real printer into a PDF file, without a display:
//   1. the time per page, best of 3 jobs;
//   2. the memory the job adds while it runs, sampled every 100 pages, next
//      to the same pages drawn straight onto Qt's PDF writer without the
//      program: what grows with the pages must be the writer's own.
//
//   printing_bench [pages]     (default 1000)

#include "bench_measures.h"
#include "record_generator.h"

#include "app/font_substitutes.h"
#include "app/main_form.h"
#include "fakes/fake_folders.h"
#include "fakes/fake_message_boxes.h"
#include "platform/clock.h"
#include "platform/qt_printer.h"
#include "platform/services.h"
#include "printing/ui/print_form.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace app;

namespace {

// Resident memory of this process now.
long residentKb()
{
    return bench::ownStatusKiB("VmRSS:");
}

// The real printer writing one PDF file, its dialogs answered at once; it
// samples the memory at every hundredth page.
class BenchPrinter final : public platform::QtPrinter {
public:
    explicit BenchPrinter(const QString& file)
    {
        settings().setOutputFormat(QPrinter::PdfFormat);
        printToPdfFile(file);
    }

    bool beginDoc(const QString& title) override
    {
        m_pages = 1;
        samples.clear();
        samples.append(residentKb());
        return QtPrinter::beginDoc(title);
    }
    bool newPage() override
    {
        if (++m_pages % 100 == 1)
            samples.append(residentKb());
        return QtPrinter::newPage();
    }

    QList<long> samples;

protected:
    bool execDialog(QDialog&) override { return true; }

private:
    int m_pages = 0;
};

// The same number of pages of the same text drawn straight with Qt.
QList<long> drawStraight(const QString& file, int pages)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QList<long> samples{residentKb()};
    QPainter painter(&printer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) {
            if (page % 100 == 1)
                samples.append(residentKb());
            printer.newPage();
        }
        QFont font(QStringLiteral("Courier New"));
        font.setPointSize(12);
        painter.setFont(font);
        for (int line = 1; line <= 31; ++line)
            painter.drawText(QPointF(200, line * 100 + 100),
                             QStringLiteral("Serial Number:           WD-WCC %1 line %2").arg(page).arg(line));
    }
    painter.end();
    return samples;
}

void printGrowth(const char* what, const QList<long>& samples)
{
    std::printf("%s: memory at pages 1, 101, 201, ...: ", what);
    for (const long kb : samples)
        std::printf("%+ld ", kb - samples.first());
    std::printf("KB; growth from page 101 on %.1f KB a page\n",
                samples.size() > 2 ? double(samples.last() - samples.at(1)) / (100.0 * (samples.size() - 2)) : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    installFontSubstitutes();
    const int pages = argc > 1 ? std::atoi(argv[1]) : 1000;

    QTemporaryDir temporary(QDir::tempPath() + QStringLiteral("/tolm-printing-bench-XXXXXX"));
    platform::SystemClock clock;
    FakeFolders folders;
    FakeMessageBoxes boxes;
    folders.setRoamingAppDataPath(temporary.path());
    const QString pdfFile = temporary.filePath(QStringLiteral("report.pdf"));
    BenchPrinter printer(pdfFile);
    platform::services().clock = &clock;
    platform::services().folders = &folders;
    platform::services().messageBoxes = &boxes;
    platform::services().printer = &printer;

    const QString folder = temporary.path() + QStringLiteral("/TOLM/TOLM_Logger");
    QDir().mkpath(folder);
    bench::generateRecordFile(folder + QStringLiteral("/tolm_log.csv"), pages);

    {
        TPrintForm printForm;
        TMainForm form;
        form.setOtherWindows({.PrintForm = &printForm});
        form.resize(1280, 800);
        form.show();
        // The operator clicks a row, which opens "Print", then highlights
        // them all with Ctrl+A.
        auto* list = form.findChild<QTableView*>(QStringLiteral("ListBox"));
        auto* print = form.findChild<QPushButton*>(QStringLiteral("ButtonPrint"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 1)).center());
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        if (!print->isEnabled() || list->selectionModel()->selectedRows().size() != pages) {
            std::fprintf(stderr, "the records could not be highlighted for printing\n");
            return 1;
        }
        std::printf("printing %d highlighted records, one page each, to %s\n", pages, qPrintable(pdfFile));

        double best = 1e9;
        for (int round = 0; round < 3; ++round) {
            best = std::min(best, bench::secondsOf([&] { QTest::mouseClick(print, Qt::LeftButton); }));
            if (!boxes.shown.isEmpty()) {
                std::fprintf(stderr, "a box was shown: %s\n", qPrintable(boxes.shown.first().text));
                return 1;
            }
        }
        std::printf("time: %.3f s for %d pages, %.2f ms a page (budget 5 ms); PDF %.1f MB\n", best, pages,
                    best * 1000 / pages, QFileInfo(pdfFile).size() / 1e6);
        printGrowth("program", printer.samples);
    }
    printGrowth("Qt's PDF writer alone", drawStraight(temporary.filePath(QStringLiteral("straight.pdf")), pages));
    platform::services() = {};
    return 0;
}
