// A label from the label printer's lookup to the end of its job, on a
// recording printer: what reaches the printer, what the operator is told,
// and that every way out leaves no job open and the previous printer current.

#include "fakes/fake_message_boxes.h"
#include "fakes/recording_printer.h"

#include "printing/label_job.h"
#include "printing/printer_lookup.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Kind = platform::MessageBoxes::Kind;

namespace {

// Twenty-three fields parted by a comma and a blank, the result last with a trailing ", ". The
// expected texts below repeat these values, and longValueWrapsOnALongerLabel() searches for "
// WX12,", so a change here must be carried to both.
const QString kLine = QStringLiteral(
    "3, 03 Feb 2025, 14:05:09, Degausser, TD-2, SN-88, 1.07, 1201, Acme, Jo, Sam, Yes, Bank, IT, SSD, WX12, 2TB, "
    "PN-5, Secret, Bent, 0, 0, FAILED - Cover(s) Opened, ");
// The whole text of the box, naming the printer that recordJob() asks for. Three failure rows and
// alertOnlyWhenMissing() compare against it to the letter.
const QString kNotLocated = QStringLiteral(
    "Printer Name: Brother QL-700 not located.\r\n\r\nPlease specify a printer that is installed on this machine.");
// Ends the messages about a refused job and a job that failed at its end; the other failures show
// no such hint.
const QString kReprintHint =
    QStringLiteral("\r\n\r\nThe record is stored. Click \"Reprint\" to print its label when the printer is ready.");

// The committed logo and a few files that are not it, in a folder of their own.
class LogoFolder {
public:
    LogoFolder()
    {
        // The copy keeps the logo's file name, because the expected calls show the bitmap by name
        // without its folder, and that folder differs from run to run.
        QFile::copy(QStringLiteral(TOLM_LABEL_LOGO), logo());
        QFile text(notABitmap());
        text.open(QIODevice::WriteOnly);
        // "BM" is the signature that opens a BMP file, so the first two bytes alone do not give
        // this file away; only an attempt to load it does. The file is closed when the constructor
        // returns, so the text is written out before a test opens it.
        text.write("BM but not really a bitmap\n");
    }
    QString logo() const { return m_dir.filePath(QStringLiteral("tolm_label_logo_bw.bmp")); }
    // The folder "missing" is not created, so the path leads nowhere although its file name is the
    // right one.
    QString missing() const { return m_dir.filePath(QStringLiteral("missing/tolm_label_logo_bw.bmp")); }
    QString notABitmap() const { return m_dir.filePath(QStringLiteral("not_a_bitmap.bmp")); }

private:
    // Deletes the folder with everything in it when destroyed, so the paths handed out are good
    // only as long as this object lives.
    QTemporaryDir m_dir;
};

// Copies of what one call of print() produced, since the message boxes themselves end with that
// call.
struct Outcome {
    bool printed;
    QStringList calls;
    QStringList boxes;
};

// Puts the kind of box in front of its text, so that a right text in the wrong kind of box fails
// the comparison. No expected text begins with "other: ", so a box of any further kind fails too.
QString boxLine(const FakeMessageBoxes::Shown& box)
{
    switch (box.kind) {
    case Kind::Error:
        return QStringLiteral("error: ") + box.text;
    case Kind::Plain:
        return QStringLiteral("plain: ") + box.text;
    default:
        return QStringLiteral("other: ") + box.text;
    }
}

} // namespace

// Qt Test runs the private slots in the order they are declared, all on one object, and calls
// failures() once for each row of failures_data(). The slots share only the logo folder; each
// makes its own printer and job, so no state passes from one to the next.
class TestLabelJob : public QObject {
    Q_OBJECT

private slots:
    void recordLabel();
    void testLabel();
    void longValueWrapsOnALongerLabel();
    void failures_data();
    void failures();
    void alertOnlyWhenMissing();

private:
    // Takes the printer by reference, so that the caller can still ask it afterwards for its
    // pages, its open job and its current printer. The job is a copy, and the message boxes are
    // new for each call.
    Outcome print(RecordingPrinter& printer, printing::LabelJob job)
    {
        FakeMessageBoxes boxes;
        Outcome outcome;
        outcome.printed = printing::PrintLabel(job, printer, boxes);
        outcome.calls = printer.calls;
        for (const FakeMessageBoxes::Shown& box : boxes.shown)
            outcome.boxes.append(boxLine(box));
        return outcome;
    }

    // The job that prints without a failure; tests change one thing in it and expect the rest to
    // stay as in recordLabel(). Settings are left at their defaults. Designated initializers must
    // stand in the order in which LabelJob declares its members.
    printing::LabelJob recordJob() const
    {
        return {.fType = true,
                .printerName = QStringLiteral("Brother QL-700"),
                .newestRecordLine = kLine,
                .logoPath = m_logos.logo()};
    }

    // Built with the test object and shared by all its tests, which only read from it.
    LogoFolder m_logos;
};

void TestLabelJob::recordLabel()
{
    RecordingPrinter printer;
    const Outcome outcome = print(printer, recordJob());

    QVERIFY(outcome.printed);
    QCOMPARE(outcome.boxes, QStringList());
    // Compares the full sequence, so an extra call fails as surely as a missing one. The printer
    // is selected before its paper is set, both come before the job begins, and after "end" the
    // bitmaps are freed, the window closed and the former printer selected again.
    QCOMPARE(outcome.calls, (QStringList{
                                "select Brother_QL-700",
                                "paper 620x481",
                                "resolution 300",
                                "load bitmap tolm_label_logo_bw.bmp",
                                "printing window",
                                "portrait",
                                "begin \"TOLM Logger label, record 3\"",
                                "bitmap tolm_label_logo_bw.bmp 1,1 360x100",
                                "font Courier 12 bold #000000",
                                "text 1,121 \"FAILED - Cover(s) Opened\"",
                                "font Courier 9 regular #000000",
                                "text 1,181 \"Cannot be re-used\"",
                                "font Courier 8 regular #000000",
                                "text 1,231 \"Date:  03 Feb 2025 Time:  14:05:09\"",
                                "font Courier 9 regular #000000",
                                "text 1,281 \"Record Number: 3\"",
                                "text 1,331 \"Machine:  Degausser\"",
                                "text 1,381 \"Model:  TD-2\"",
                                "text 1,431 \"Serial Number:  SN-88\"",
                                "end",
                                "free bitmaps",
                                "printing window closed",
                                "select Office Laser",
                            }));
    QCOMPARE(printer.printedPages.size(), 1);
    QCOMPARE(printer.current, QStringLiteral("Office Laser"));
}

// Sets everything that changes a record label's length, to show that the test label's length
// ignores it. The top margin still moves the drawing: with 20 the logo stands at y 20, the heading
// at 120 and the date at 220.
void TestLabelJob::testLabel()
{
    RecordingPrinter printer;
    // The record line stays in the job although fType is turned off; nothing of it may show up in
    // the page compared below.
    printing::LabelJob job = recordJob();
    job.fType = false;
    job.settings.topMargin = QStringLiteral("20");
    job.settings.ticked.fill(true);
    // Date and time come from the job and not from the clock, which lets the expected text be
    // fixed.
    job.printedDate = QStringLiteral("15/12/2026");
    job.printedTime = QStringLiteral("10:15:30");
    const Outcome outcome = print(printer, job);

    QVERIFY(outcome.printed);
    // 500 long whatever is ticked and whatever the top margin.
    QVERIFY(outcome.calls.contains(QStringLiteral("paper 620x500")));
    QVERIFY(outcome.calls.contains(QStringLiteral("begin \"TOLM Logger test label\"")));
    // The outer braces hold the list of pages and the inner ones the single page. A page holds the
    // drawing operations only, without calls such as "begin" or "end".
    QCOMPARE(printer.printedPages, (QList<QStringList>{{
                                       "bitmap tolm_label_logo_bw.bmp 1,20 360x100",
                                       "font Courier 12 bold #000000",
                                       "text 1,120 \"TEST LABEL\"",
                                       "font Courier 9 regular #000000",
                                       "text 1,220 \"Date: 15/12/2026 Time: 10:15:30\"",
                                       "text 1,270 \"123456789 123456789 123456789\"",
                                       "text 1,320 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ\"",
                                       "text 1,370 \"abcdefghijklmnopqrstuvwxyz\"",
                                   }}));
}

// A value wider than the printer's printable width wraps onto a line of its
// own, and the label's paper grows by one line for it.
void TestLabelJob::longValueWrapsOnALongerLabel()
{
    RecordingPrinter printer;
    // Only 600 dots wide: Courier at 9 points and 300 dots per inch takes 22.5 dots a character,
    // so 26 characters need 585 dots and fit, while 27 need 607.5 and do not.
    printer.printableSizeAnswer = QSize(600, 2000);
    printing::LabelJob job = recordJob();
    const QString serial = QStringLiteral("WD-WCC4N0123456789-ABCDEF-0123456789");
    // The blank before and the comma after the value are put back, so the fields behind it keep
    // their places in the record.
    job.newestRecordLine.replace(QStringLiteral(" WX12,"), QLatin1Char(' ') + serial + QLatin1Char(','));
    job.settings.ticked[15] = true; // Media S/N

    const Outcome outcome = print(printer, job);

    QVERIFY(outcome.printed);
    // The paper is set twice. The first length counts the ticked fields, 481 + 45 = 526 with the
    // fifth tick; the second adds 45 for each of the two continuation lines, 526 + 90 = 616.
    QCOMPARE(outcome.calls.mid(0, 4), (QStringList{"select Brother_QL-700", "paper 620x526", "resolution 300",
                                                   "paper 620x616"}));
    QCOMPARE(printer.printedPages.size(), 1);
    // The caption and its two blanks take 12 characters, leaving 14 for the value. The
    // continuation lines are indented by 11, which leaves 15: "6789-ABCDEF-012", then the last
    // seven characters.
    const QStringList page = printer.printedPages[0];
    // 26 characters to a line at 9 points; the rest goes on under the value.
    QCOMPARE(page.mid(page.size() - 3), (QStringList{"text 1,481 \"Media S/N:  WD-WCC4N012345\"",
                                                     "text 1,531 \"           6789-ABCDEF-012\"",
                                                     "text 1,581 \"           3456789\""}));
}

// The first three rows never get the label printer selected, so their calls hold no cleanup. From
// "logo missing" on, the list shows how far the job came and what it had to undo.
void TestLabelJob::failures_data()
{
    // A key that failures() turns into one change of the printer or the job. The strings must
    // agree in both places; an unknown key changes nothing, the label prints, and the row fails.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("boxes");
    // The calls after the job's paper is set, up to the end; the previous
    // printer is made current again after them in every case but the first.
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("printer not installed") << "not installed" << QStringList{"error: " + kNotLocated}
                                           << QStringList();
    QTest::newRow("printer list unavailable") << "no list" << QStringList{"error: " + kNotLocated} << QStringList();
    // The printer is in the list, so the lookup succeeds, but selecting it fails. The operator
    // gets the same message as for a printer that was not found, and no paper is set.
    QTest::newRow("printer gone when selected")
        << "vanishes" << QStringList{"error: " + kNotLocated} << QStringList{"select Brother_QL-700 failed"};
    // Ends before any bitmap is loaded and before the printing window opens, so there is nothing
    // to free or close.
    QTest::newRow("logo missing") << "logo missing"
                                  << QStringList{"error: Label Printer Logo File not found."}
                                  << QStringList{"select Brother_QL-700", "paper 620x481", "resolution 300"};
    // Here the load is tried and fails, which gives a plain box instead of an error.
    QTest::newRow("logo not a bitmap")
        << "not a bitmap" << QStringList{"plain: Label Printer Logo Bitmap Load error"}
        << QStringList{"select Brother_QL-700", "paper 620x481", "resolution 300", "load bitmap not_a_bitmap.bmp"};
    // The first seven calls of recordLabel(), shared by the rows that get as far as beginning the
    // job.
    const QStringList upToBegin = {"select Brother_QL-700", "paper 620x481", "resolution 300",
                                   "load bitmap tolm_label_logo_bw.bmp", "printing window", "portrait",
                                   "begin \"TOLM Logger label, record 3\""};
    // The job is already open when the logo cannot be placed at x 5000, so it must be aborted and
    // not ended, before the bitmaps are freed.
    QTest::newRow("logo outside the label: aborted, no message")
        << "logo outside" << QStringList()
        << upToBegin + QStringList{"bitmap tolm_label_logo_bw.bmp 5000,1 360x100", "abort", "free bitmaps",
                                   "printing window closed"};
    // The job did not open, so neither "end" nor "abort" may follow; the bitmaps and the window
    // still have to go.
    QTest::newRow("job refused") << "refuse begin"
                                 << QStringList{"error: The printer Brother_QL-700 did not accept the print job."
                                                "\r\n\r\nNothing was printed. Please check that the printer is "
                                                "connected, switched on and ready."
                                                + kReprintHint}
                                 << upToBegin + QStringList{"free bitmaps", "printing window closed"};
    QStringList drawn = upToBegin;
    drawn << "bitmap tolm_label_logo_bw.bmp 1,1 360x100" << "font Courier 12 bold #000000"
          << "text 1,121 \"FAILED - Cover(s) Opened\"" << "font Courier 9 regular #000000"
          << "text 1,181 \"Cannot be re-used\"" << "font Courier 8 regular #000000"
          << "text 1,231 \"Date:  03 Feb 2025 Time:  14:05:09\"" << "font Courier 9 regular #000000"
          << "text 1,281 \"Record Number: 3\"" << "text 1,331 \"Machine:  Degausser\"" << "text 1,381 \"Model:  TD-2\""
          << "text 1,431 \"Serial Number:  SN-88\"";
    // The whole label is drawn and only "end" fails, so "abort" comes after "end" in this row.
    QTest::newRow("job fails at its end")
        << "fail end"
        << QStringList{"error: Printing on Brother_QL-700 failed and the print job was cancelled.\r\n\r\nPlease check "
                       "the printer and print again."
                       + kReprintHint}
        << drawn + QStringList{"end", "abort", "free bitmaps", "printing window closed"};
    // The cancel takes effect before "begin": no job to abort, and no box.
    QTest::newRow("cancelled in the printing window")
        << "cancel" << QStringList()
        << QStringList{"select Brother_QL-700", "paper 620x481", "resolution 300", "load bitmap tolm_label_logo_bw.bmp",
                       "printing window", "portrait", "free bitmaps", "printing window closed"};
}

void TestLabelJob::failures()
{
    QFETCH(QString, failure);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, calls);

    RecordingPrinter printer;
    printing::LabelJob job = recordJob();
    // The installed names differ from the wanted one in letter case only, which is enough for the
    // lookup to miss them. The next case has no list at all, which is not the same as an empty
    // one, yet leads to the same message.
    if (failure == QLatin1String("not installed"))
        printer.installed = QList<platform::InstalledPrinter>{{"Office Laser", "Office Laser"},
                                                               {"brother_ql-700", "brother ql-700"}};
    else if (failure == QLatin1String("no list"))
        printer.installed.reset();
    else if (failure == QLatin1String("vanishes"))
        printer.vanishOnSelect = true;
    else if (failure == QLatin1String("logo missing"))
        job.logoPath = m_logos.missing();
    else if (failure == QLatin1String("not a bitmap"))
        job.logoPath = m_logos.notABitmap();
    else if (failure == QLatin1String("logo outside"))
        job.settings.logoOffset = QStringLiteral("5000");
    else if (failure == QLatin1String("refuse begin"))
        printer.refuseBegin = true;
    else if (failure == QLatin1String("fail end"))
        printer.failEnd = true;
    else if (failure == QLatin1String("cancel"))
        printer.cancelInPrintingWindow = true;

    const Outcome outcome = print(printer, job);

    QVERIFY(!outcome.printed);
    QCOMPARE(outcome.boxes, boxes);
    QStringList expected = calls;
    // Compares the whole first entry, so "select Brother_QL-700 failed" does not count: a printer
    // that was not selected needs no return to the former one.
    if (calls.startsWith(QStringLiteral("select Brother_QL-700")))
        expected.append(QStringLiteral("select Office Laser"));
    QCOMPARE(outcome.calls, expected);
    QVERIFY(!printer.jobOpen);
    // Holds for the job that fails at its end as well, although each of its lines was drawn.
    QCOMPARE(printer.printedPages, QList<QStringList>());
    QCOMPARE(printer.current, QStringLiteral("Office Laser"));
}

void TestLabelJob::alertOnlyWhenMissing()
{
    RecordingPrinter printer;
    FakeMessageBoxes boxes;
    // The printer stands second in the recording printer's list, hence index 1.
    QCOMPARE(printing::GetPrinterIndexAlert(QStringLiteral("Brother QL-700"), printer, boxes), 1);
    QCOMPARE(boxes.texts(), QStringList());
    // Asking again gives the same answer and still shows no box.
    QCOMPARE(printing::GetPrinterIndexAlert(QStringLiteral("Brother QL-700"), printer, boxes), 1);
    // Takes out the label printer, the last entry; the list must be present here, since it is
    // reached through the optional.
    printer.installed->removeLast();
    QCOMPARE(printing::GetPrinterIndexAlert(QStringLiteral("Brother QL-700"), printer, boxes),
             printing::kPrinterNotInstalled);
    QCOMPARE(boxes.texts(), QStringList{kNotLocated});
    // The lookup reads the list of printers without selecting one or setting its paper.
    QVERIFY(printer.calls.isEmpty());
}

// Starts a QCoreApplication without a GUI, which is enough because printer and message boxes are
// fakes.
QTEST_GUILESS_MAIN(TestLabelJob)
#include "tst_label_job.moc"
