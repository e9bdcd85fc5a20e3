// Measures the real main window on a database of a million records, in one
// run and without a display:
//   1. start-up (load, first list fill, first paint of the list) against
//      `wc -l` on the same file, page cache warm, best of 3; for the record
//      also up to the whole window painted on the screen;
//   2. the hand-over at the end of a run (the session's StoreData, without
//      the disk sync, which lists the record) at 1,000 and at 1,000,000
//      records, with the window showing the list;
//   3. scrolling from the top row to the bottom row and clicking it;
//   4. the peak memory of this process.
//
//   main_form_bench [folder]    folder for the generated files (default: a new
//                               folder under the system temp folder, removed
//                               afterwards)

#include "bench_measures.h"
#include "record_generator.h"

#include "app/font_substitutes.h"
#include "app/main_form.h"
#include "app/station_session.h"
#include "fakes/fake_folders.h"
#include "fakes/fake_message_boxes.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "records/record_database.h"
#include "app/panel_fields.h"
#include "records/record_list_model.h"
#include "records/record_split.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

#include <sys/resource.h>

using namespace app;

using records::RecordField;

namespace {

constexpr int kLargeCount = 1'000'000;
constexpr int kSmallCount = 1'000;
constexpr int kHandOversPerRound = 100;
constexpr int kRounds = 3;
// A full-HD screen, so the first paint draws as many rows as an operator sees.
constexpr QSize kWindowSize(1920, 1080);

void runProgram(const QString& program, const QStringList& args)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, args);
    process.waitForFinished(-1);
}

// A roaming folder whose program folder holds `count` generated records (no
// file at all for 0).
QString prepareRoamingFolder(const QString& root, const QString& name, int count)
{
    const QString roaming = root + QLatin1Char('/') + name;
    QDir(roaming).removeRecursively();
    const QString programFolder = roaming + QStringLiteral("/TOLM/TOLM_Logger");
    QDir().mkpath(programFolder);
    const QString database = programFolder + QStringLiteral("/tolm_log.csv");
    if (count > 0 && !bench::generateRecordFile(database, count))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(database));
    return roaming;
}

QTableView* listOf(const TMainForm& form)
{
    return form.findChild<QTableView*>(QStringLiteral("ListBox"));
}

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The program's start-up on the database in `roaming`: the window made (the
// database loaded and listed) and shown, then either the list alone painted,
// or, with `wholeWindow`, everything painted on the screen.
std::unique_ptr<TMainForm> startWindow(FakeFolders& folders, const QString& roaming, bool wholeWindow = false)
{
    folders.setRoamingAppDataPath(roaming);
    auto form = std::make_unique<TMainForm>();
    auto* listPaints = new PaintCounter(listOf(*form)->viewport());
    form->setWindowState(Qt::WindowNoState);
    form->resize(kWindowSize);
    form->show();
    if (wholeWindow) {
        if (!QTest::qWaitForWindowExposed(form.get()))
            std::fprintf(stderr, "the main window was not shown\n");
        for (int i = 0; i < 100 && listPaints->paints == 0; ++i)
            QApplication::processEvents();
    } else {
        listOf(*form)->grab();
    }
    if (listPaints->paints == 0)
        std::fprintf(stderr, "the list was not painted\n");
    return form;
}

// A window writes its settings, the database path among them, into the
// roaming folder of the moment when it goes, so that folder must be its own.
void closeWindow(FakeFolders& folders, std::unique_ptr<TMainForm>& form, const QString& roaming)
{
    folders.setRoamingAppDataPath(roaming);
    form.reset();
}

struct HandOverCost {
    double handOver = 0;           // seconds: StoreData, which lists the record
    double handOverAndPaint = 0;   // seconds: the same and the list's repaint
};

// Per hand-over, the best round's average.
HandOverCost handOverCost(TMainForm& form)
{
    StationSession& session = form.session();
    session.Database().setSyncEnabled(false);
    QTableView* list = listOf(form);
    std::mt19937 random(99);
    int number = 0;
    const auto rounds = [&](bool paint) {
        double best = 1e30;
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer timer;
            qint64 nanoseconds = 0;
            for (int i = 0; i < kHandOversPerRound; ++i) {
                // What the operator and the machine leave for the record.
                records::RecordFields record = bench::realisticRecord(random, ++number);
                record[RecordField::MediaType] = records::kMediaTypeEntries[random() % records::kMediaTypeEntries.size()];
                timer.start();
                session.StoreData(record);
                if (paint)
                    list->viewport()->repaint();
                nanoseconds += timer.nsecsElapsed();
            }
            best = std::min(best, nanoseconds / 1e9 / kHandOversPerRound);
        }
        return best;
    };
    rounds(false); // warm-up
    HandOverCost cost;
    cost.handOver = rounds(false);
    cost.handOverAndPaint = rounds(true);
    return cost;
}

long peakResidentBytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

const char* verdict(bool ok)
{
    return ok ? "ok" : "OVER";
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    installFontSubstitutes();

    platform::SystemClock clock;
    FakeFolders folders;
    FakeMessageBoxes boxes;
    platform::services().clock = &clock;
    platform::services().folders = &folders;
    platform::services().messageBoxes = &boxes;

    QTemporaryDir temporary(QDir::tempPath() + QStringLiteral("/tolm-main-form-bench-XXXXXX"));
    const QString root = argc > 1 ? QFile::decodeName(argv[1]) : temporary.path();

    std::printf("generating %d records ...\n", kLargeCount);
    const QString large = prepareRoamingFolder(root, QStringLiteral("large"), kLargeCount);
    const QString small = prepareRoamingFolder(root, QStringLiteral("small"), kSmallCount);
    const QString empty = prepareRoamingFolder(root, QStringLiteral("empty"), 0);
    const QString largeFile = large + QStringLiteral("/TOLM/TOLM_Logger/tolm_log.csv");
    const qint64 fileSize = QFileInfo(largeFile).size();
    std::printf("  %s: %.1f MB\n", qPrintable(largeFile), fileSize / 1e6);

    // 1. Start-up against wc -l, taken in turns so that other work on the
    // machine weighs on both alike.
    const auto wc = [&] { runProgram(QStringLiteral("wc"), {QStringLiteral("-l"), largeFile}); };
    const auto timedStart = [&](const QString& roaming, bool wholeWindow, int* rows = nullptr) {
        std::unique_ptr<TMainForm> form;
        const double seconds = bench::secondsOf([&] { form = startWindow(folders, roaming, wholeWindow); });
        if (rows)
            *rows = form->session().listModel().rowCount();
        closeWindow(folders, form, roaming);
        return seconds;
    };
    wc();
    timedStart(empty, true); // fonts and styles, once per process
    double wcSeconds = 1e30;
    double startSeconds = 1e30;
    double onScreenSeconds = 1e30;
    double emptySeconds = 1e30;
    double emptyOnScreenSeconds = 1e30;
    double loadSeconds = 1e30;
    int rows = 0;
    const auto loadAlone = [&] {
        records::RecordLines lines;
        records::RecordDatabase(largeFile).load(lines);
    };
    for (int i = 0; i < 3; ++i) {
        wcSeconds = std::min(wcSeconds, bench::secondsOf(wc));
        loadSeconds = std::min(loadSeconds, bench::secondsOf(loadAlone));
        startSeconds = std::min(startSeconds, timedStart(large, false, &rows));
        onScreenSeconds = std::min(onScreenSeconds, timedStart(large, true));
        emptySeconds = std::min(emptySeconds, timedStart(empty, false));
        emptyOnScreenSeconds = std::min(emptyOnScreenSeconds, timedStart(empty, true));
    }
    const double programStart = bench::secondsOf([] { runProgram(QStringLiteral("true"), {}); });
    const double startRatio = startSeconds / wcSeconds;

    // 2. The hand-over at both sizes.
    std::unique_ptr<TMainForm> smallForm = startWindow(folders, small, true);
    const HandOverCost atSmall = handOverCost(*smallForm);
    closeWindow(folders, smallForm, small);
    std::unique_ptr<TMainForm> form = startWindow(folders, large, true);
    QTableView* list = listOf(*form);
    const int visibleRows = list->viewport()->height() / list->verticalHeader()->defaultSectionSize();
    const HandOverCost atLarge = handOverCost(*form);
    const double handOverRatio = atLarge.handOver / atSmall.handOver;

    // 3. From the top row to the bottom row, and a click on it.
    form->session().PopulateListBox();
    form->repaint();
    const int lastRow = form->session().listModel().rowCount() - 1;
    const double scrollSeconds = bench::secondsOf([&] {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        const QRect last = list->visualRect(list->model()->index(lastRow, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, last.center());
        form->repaint();
    });
    const QString shown = form->findChild<QLineEdit*>(QStringLiteral("EditMediaInfoSN"))->text();
    const QString expected = records::viewerFields(form->session().RecordLines().line(0))[RecordField::MediaSN];

    // 4. The whole run's peak.
    const long peak = peakResidentBytes();
    const long highWater = bench::ownStatusKiB("VmHWM:") * 1024L;
    const double budget = 1.3 * fileSize + 80e6;

    std::printf("start-up to the list's first paint, best of 3: %.3f s for %d rows (%d rows on screen); "
                "wc -l %.3f s; ratio %.2f (limit 1.5) %s\n",
                startSeconds, rows, visibleRows, wcSeconds, startRatio, verdict(startRatio <= 1.5));
    std::printf("    up to the whole window on the screen: %.3f s, ratio %.2f\n", onScreenSeconds,
                onScreenSeconds / wcSeconds);
    std::printf("    of which the database load alone (RecordDatabase::load): %.3f s, ratio %.2f\n", loadSeconds,
                loadSeconds / wcSeconds);
    std::printf("    the same on an empty database: %.3f s and %.3f s; starting any program: %.3f s\n", emptySeconds,
                emptyOnScreenSeconds, programStart);
    std::printf("hand-over (StoreData without sync, the list refilled): %.1f us at %d records, %.1f us at %d "
                "records; ratio %.2f (limit 2) %s; under 100 us %s\n",
                atSmall.handOver * 1e6, kSmallCount, atLarge.handOver * 1e6, kLargeCount, handOverRatio,
                verdict(handOverRatio <= 2), verdict(atLarge.handOver < 100e-6));
    std::printf("    with the list's repaint: %.1f us at %d records, %.1f us at %d records\n",
                atSmall.handOverAndPaint * 1e6, kSmallCount, atLarge.handOverAndPaint * 1e6, kLargeCount);
    std::printf("scroll to the bottom row, click it, repaint: %.1f ms (limit 50) %s; shows record 1: %s\n",
                scrollSeconds * 1e3, verdict(scrollSeconds < 0.05), shown == expected ? "yes" : "NO");
    std::printf("peak memory: ru_maxrss %.1f MB, VmHWM %.1f MB; budget 1.3 x %.1f MB + 80 MB = %.1f MB; "
                "%.2f x file size %s\n",
                peak / 1e6, highWater / 1e6, fileSize / 1e6, budget / 1e6, static_cast<double>(peak) / fileSize,
                verdict(peak <= budget));
    for (const QString& text : boxes.texts())
        std::printf("unexpected message box: %s\n", qPrintable(text));

    closeWindow(folders, form, large);
    platform::services() = {};
    return 0;
}
