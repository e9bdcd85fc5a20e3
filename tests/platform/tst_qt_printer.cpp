// The real printer writing PDF files: page sizes, where the text lands,
// the logo, and a job thrown away leaving nothing behind.

#include "support/pdf_file.h"
#include "support/test_environment.h"

#include "platform/qt_printer.h"
#include "printing/label_layout.h"
#include "printing/report_layout.h"
#include "records/record_fields.h"

#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes PDF files only, on paper of its own, and answers its dialogs
// without showing them.
class PdfPrinter final : public platform::QtPrinter {
public:
    // Settings made here hold for every job of this printer, so a test has to name its file before
    // it begins one.
    explicit PdfPrinter(const QString& file)
    {
        settings().setOutputFormat(QPrinter::PdfFormat);
        printToPdfFile(file);
    }

protected:
    // True stands for a dialog that was confirmed unchanged, so the caller goes on with the values
    // it had put in.
    bool execDialog(QDialog&) override { return true; }
};

// Shows no dialog: notes what it would show, and cancels.
class DialogWatchingPrinter final : public platform::QtPrinter {
public:
    QString title;
    QStringList buttons;

protected:
    bool execDialog(QDialog& dialog) override
    {
        title = dialog.windowTitle();
        // The search goes through all levels of child widgets, so buttons inside a button box are
        // found too.
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (button->isVisible() || !button->isHidden())
                buttons.append(button->text());
        return false;
    }
};

// One record as a line of values separated by a comma and a space, as the label layout takes it.
// The label test looks for the first six of them in the printed text.
const QString kLine = QStringLiteral(
    "7, 03 Feb 2025, 14:05:09, Degausser, TD-2, SN-88, 1.07, 1201, Acme Shred, Jo, Sam, Yes, Bank, IT, SSD, WX12, "
    "2TB, PN-5, Secret, Bent, 350, 8500, Degaussed, ");

constexpr double kPointsPerInch = 72.0;

// Converts a position in dots to PDF points, 72 to the inch: 200 dots at 600 per inch are 24
// points. Multiplying by the double first keeps the division from being done in whole numbers.
double points(int dots, int dotsPerInch)
{
    return dots * kPointsPerInch / dotsPerInch;
}

} // namespace

class TestQtPrinter : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests. Their checks read the finished PDF files through these tools, so
    // without them there is nothing to compare.
    void initTestCase()
    {
        if (!pdf::toolsInstalled())
            TOLM_REQUIRE_ENVIRONMENT(
                QStringLiteral("poppler's pdftotext and pdfinfo are not installed (tools/install-deps.sh installs them)"));
    }

    void reportPages();
    void label();
    void longValuesStayOnThePaper_data();
    void longValuesStayOnThePaper();
    void bitmaps_data();
    void bitmaps();
    void abortedJobLeavesNothing();
    void selectPrinterSaysWhatItDoes();
    void noJobNoPages();

private:
    // Shared by all tests of the class, so each gives its files names of their own; the two rows
    // of the long value test write the same name one after the other.
    QTemporaryDir m_dir;
};

void TestQtPrinter::reportPages()
{
    const QString file = m_dir.filePath(QStringLiteral("report.pdf"));
    PdfPrinter printer(file);
    QVERIFY(printer.pageSetupDialog(platform::PageSetupPreset{}));
    // The layout places its text in dots of this resolution, so the printer has to count in the
    // same ones. Any other value would move and scale the whole page.
    printer.setResolution(printing::kReportDotsPerInch);
    records::RecordFields fields;
    fields[records::RecordField::Company] = QStringLiteral("Acme Shred");

    QVERIFY(printer.beginDoc(QString()));
    for (int page = 1; page <= 3; ++page) {
        // beginDoc already opens the first page, so three pages take two calls of newPage. Calling
        // it for page 1 as well would leave a blank sheet in front.
        if (page > 1)
            QVERIFY(printer.newPage());
        printing::replay(printing::PrintRecordCanvas({.iPage = page,
                                                      .printedDate = QStringLiteral("15/12/2026"),
                                                      .printedTime = QStringLiteral("10:00:00"),
                                                      .lineSpacing = 100,
                                                      .fields = fields}),
                         printer);
    }
    QVERIFY(printer.endDoc());

    QCOMPARE(pdf::pageCount(file), 3);
    const QSizeF a4 = pdf::pageSize(file);
    // A4 is 210 x 297 mm; divided by 25.4 and multiplied by 72, that is 595.3 x 841.9 points. One
    // point of difference is allowed for rounding.
    QVERIFY2(qAbs(a4.width() - 595.3) < 1 && qAbs(a4.height() - 841.9) < 1, qPrintable(pdf::info(file, "Page size")));
    QStringList lines = pdf::lines(file);
    for (QString& line : lines)
        line = line.simplified();
    for (const QString& line : {QStringLiteral("Page 1 - 15/12/2026 - 10:00:00"),
                                QStringLiteral("Page 3 - 15/12/2026 - 10:00:00"),
                                QStringLiteral("Media Destruction Record"), QStringLiteral("Name: Acme Shred"),
                                QStringLiteral("Security Classification:"), QString(63, u'-')})
        QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + lines.join(u'\n')));

    // Positions are dots of a 600 dots-per-inch page from the printable
    // area's corner, here the paper's own: each text's top-left corner.
    const QList<pdf::Word> words = pdf::words(file);
    const pdf::Word header = pdf::firstWord(words, QStringLiteral("Page"));
    const pdf::Word rule = pdf::firstWord(words, QString(63, u'-'));
    // Worked out, the header is expected 24 points from the left and 12 from the top, and the rule
    // 24 from the left and 456 from the top. Heights get a little more room than widths.
    QVERIFY2(qAbs(header.x - points(200, 600)) < 1.0, qPrintable(QString::number(header.x)));
    QVERIFY2(qAbs(header.y - points(100, 600)) < 1.5, qPrintable(QString::number(header.y)));
    QVERIFY2(qAbs(rule.x - points(200, 600)) < 1.0, qPrintable(QString::number(rule.x)));
    QVERIFY2(qAbs(rule.y - points(3800, 600)) < 1.5, qPrintable(QString::number(rule.y)));
}

void TestQtPrinter::label()
{
    const QString file = m_dir.filePath(QStringLiteral("label.pdf"));
    PdfPrinter printer(file);
    const printing::LabelSettings settings;
    // The length follows from the settings, so the paper is sized from them before the job begins.
    printer.setUserPaperSize(printing::kLabelWidth, printing::FindLabelLength(settings));
    printer.setPortrait();
    printer.setResolution(printing::kLabelDotsPerInch);
    // Gives the size in pixels, or nothing when the file cannot be used. The layout needs this
    // size to place the logo, so loading comes before drawing.
    const std::optional<QSize> logo = printer.loadBitmap(QStringLiteral(TOLM_LABEL_LOGO));
    QCOMPARE(logo, std::optional<QSize>(QSize(360, 100)));

    QVERIFY(printer.beginDoc(QString()));
    QVERIFY(printing::replay({printing::labelLogo(settings, QStringLiteral(TOLM_LABEL_LOGO), *logo)}, printer));
    printing::replay(printing::PrintLabelInformation(kLine, settings), printer);
    QVERIFY(printer.endDoc());
    // The drawing names the logo by its path, so the loaded bitmap is kept until the job has
    // ended.
    printer.freeBitmaps();

    // 62 mm wide, 48.1 mm long.
    const QSizeF size = pdf::pageSize(file);
    // 62 mm are 175.7 points and 48.1 mm are 136.3.
    QVERIFY2(qAbs(size.width() - 175.7) < 1 && qAbs(size.height() - 136.3) < 1,
             qPrintable(pdf::info(file, "Page size")));
    const QStringList lines = pdf::lines(file);
    // The date line is wider than the label at 9 points: it prints smaller,
    // whole.
    for (const char* line : {"Degaussed", "Cannot be re-used", "Date: 03 Feb 2025 Time: 14:05:09", "Record Number: 7",
                             "Machine: Degausser", "Serial Number: SN-88"}) {
        bool found = false;
        // Comparing only the start of each line lets further text follow on the same line.
        for (const QString& printed : lines)
            found = found || printed.simplified().startsWith(QLatin1String(line));
        QVERIFY2(found, qPrintable(QString::fromLatin1(line) + QStringLiteral(" not in:\n") + lines.join(u'\n')));
    }
    const QList<pdf::Word> words = pdf::words(file);
    // At 300 dots per inch, 121 dots are 29.04 points and 181 dots are 43.44.
    QVERIFY(qAbs(pdf::firstWord(words, QStringLiteral("Degaussed")).y - points(121, 300)) < 1.5);
    QVERIFY(qAbs(pdf::firstWord(words, QStringLiteral("Cannot")).y - points(181, 300)) < 1.5);
    // The logo, one dot per pixel: 360 x 100 dots at 300 per inch.
    const QString images = pdf::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    // The tool lists width and height in neighbouring columns. The white space asked for around
    // both numbers keeps a width such as 1360 from matching.
    QVERIFY2(images.contains(QRegularExpression(QStringLiteral("\\s360\\s+100\\s"))), qPrintable(images));
}

// Labels and reports with every value 100 characters long, printed as the
// jobs print them (at the printable width the printer gives): every word
// lies on the paper and every value is there whole.
void TestQtPrinter::longValuesStayOnThePaper_data()
{
    QTest::addColumn<bool>("isLabel");
    QTest::newRow("label") << true;
    QTest::newRow("report") << false;
}

void TestQtPrinter::longValuesStayOnThePaper()
{
    QFETCH(bool, isLabel);
    QStringList values;
    records::RecordFields fields;
    // Fields with odd numbers get one unbroken run of characters, which offers no space to wrap
    // at; those with even numbers get ordinary words. Both ways of breaking a line are covered.
    for (int field = 1; field < records::kRecordFieldCount; ++field) {
        QString value;
        for (int i = 0; value.size() < 100; ++i)
            value += field % 2 ? QStringLiteral("W%1").arg(field * 1000 + i) : QStringLiteral("word%1 ").arg(i);
        // Cuts the text to 99 characters and ends it with a Z, so a value that lost its tail on
        // paper is noticed. For field 1 the text runs from W1000 to W1019, and its last piece
        // becomes W101Z.
        fields.values[field] = value.left(99) + QLatin1Char('Z');
        values.append(fields.values[field]);
    }
    fields[records::RecordField::Record] = QStringLiteral("8");

    const QString file = m_dir.filePath(QStringLiteral("long.pdf"));
    PdfPrinter printer(file);
    printing::LabelSettings settings;
    // Everything that can be ticked is ticked, so no value is left off the label by choice.
    settings.ticked.fill(true);
    if (isLabel) {
        // The paper is sized twice. The text can only be wrapped once the printable width is
        // known, and that needs a paper size; the wrapping then tells how many extra lines there
        // are, and the label is made longer for them before the job begins.
        printer.setUserPaperSize(printing::kLabelWidth, printing::FindLabelLength(settings));
        printer.setResolution(printing::kLabelDotsPerInch);
        const printing::LabelText text =
            printing::labelText(records::makeRecordLine(8, fields), settings, QByteArray(64, 'c'),
                                printer.printableSize().width());
        printer.setUserPaperSize(printing::kLabelWidth, printing::FindLabelLength(settings, text.extraLines));
        QVERIFY(printer.beginDoc(QString()));
        printing::replay(text.drawing, printer);
    } else {
        QVERIFY(printer.pageSetupDialog(platform::PageSetupPreset{}));
        printer.setResolution(printing::kReportDotsPerInch);
        // Asked for after the page setup and the resolution, since the size is counted in dots and
        // depends on both.
        const QSize printable = printer.printableSize();
        QVERIFY(!printable.isEmpty());
        QVERIFY(printer.beginDoc(QString()));
        printing::replay(printing::PrintRecordCanvas({.iPage = 1,
                                                      .lineSpacing = 100,
                                                      .fields = fields,
                                                      .printableWidth = printable.width(),
                                                      .printableHeight = printable.height()}),
                         printer);
    }
    QVERIFY(printer.endDoc());

    QCOMPARE(pdf::pageCount(file), 1);
    const QSizeF paper = pdf::pageSize(file);
    const QList<pdf::Word> words = pdf::words(file);
    QString printed;
    for (const pdf::Word& word : words) {
        // Checks the left, right and bottom edges of each word, with half a point allowed for
        // rounding.
        QVERIFY2(word.x >= 0 && word.right <= paper.width() + 0.5 && word.bottom <= paper.height() + 0.5,
                 qPrintable(QStringLiteral("%1 at %2..%3 x %4 on %5 x %6")
                                .arg(word.text)
                                .arg(word.x)
                                .arg(word.right)
                                .arg(word.bottom)
                                .arg(paper.width())
                                .arg(paper.height())));
        // The words are joined without spaces, so a value broken over several lines becomes one
        // run again. The values lose their spaces below for the same reason.
        printed += word.text;
    }
    for (const QString& value : values) {
        // remove changes the string it is called on, so it works on a copy and the failure message
        // can still show the value with its spaces.
        QString whole = value;
        QVERIFY2(printed.contains(whole.remove(u' ')), qPrintable(value));
    }
}

// "Select Printer" chooses a printer; its dialog does not offer to print.
void TestQtPrinter::selectPrinterSaysWhatItDoes()
{
    DialogWatchingPrinter printer;
    // The watching printer cancels every dialog, so false is the expected answer; its notes are
    // what the test is about.
    QVERIFY(!printer.printerSetupDialog());
    QCOMPARE(printer.title, QStringLiteral("Select Printer"));
    // The ampersand marks the shortcut letter and is part of the button's text.
    QVERIFY2(printer.buttons.contains(QStringLiteral("&Select")), qPrintable(printer.buttons.join(u',')));
    QVERIFY2(!printer.buttons.contains(QStringLiteral("&Print")), qPrintable(printer.buttons.join(u',')));
}

void TestQtPrinter::bitmaps_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("loads");
    QTest::newRow("the logo") << "logo" << true;
    // No file is written for this row, so the path leads nowhere.
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("text") << "text" << false;
    QTest::newRow("a PNG named .bmp") << "png" << false;
}

void TestQtPrinter::bitmaps()
{
    QFETCH(QString, kind);
    QFETCH(bool, loads);

    QString path = QStringLiteral(TOLM_LABEL_LOGO);
    if (kind != QLatin1String("logo")) {
        path = m_dir.filePath(kind + QStringLiteral(".bmp"));
        if (kind == QLatin1String("text")) {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            // The text starts with BM, the two letters that open a real bitmap file, so a look at
            // the first two bytes alone would accept it.
            text.write("BM this is not a bitmap\n");
        } else if (kind == QLatin1String("png")) {
            QImage image(40, 20, QImage::Format_Mono);
            image.fill(1);
            // A valid image under the wrong extension. Qt can recognise an image by its contents,
            // so a plain load could succeed; the printer has to insist on the bitmap format.
            QVERIFY(image.save(path, "PNG"));
        }
    }
    PdfPrinter printer(m_dir.filePath(QStringLiteral("unused.pdf")));
    QCOMPARE(printer.loadBitmap(path).has_value(), loads);
}

void TestQtPrinter::abortedJobLeavesNothing()
{
    const QString file = m_dir.filePath(QStringLiteral("aborted.pdf"));
    PdfPrinter printer(file);
    printer.setUserPaperSize(printing::kLabelWidth, 481);
    printer.setResolution(printing::kLabelDotsPerInch);
    QVERIFY(printer.loadBitmap(QStringLiteral(TOLM_LABEL_LOGO)));

    QVERIFY(printer.beginDoc(QString()));
    // Wholly outside the 62 mm label.
    QCOMPARE(printer.drawBitmap(QStringLiteral(TOLM_LABEL_LOGO), QRect(5000, 1, 360, 100)), 0);
    printer.abortDoc();

    QVERIFY(!QFile::exists(file));
    // The printer takes the next job.
    QVERIFY(printer.beginDoc(QString()));
    // From -300 a picture 360 dots wide still reaches 60 dots into the page, so it counts as
    // drawn. The logo loaded before the aborted job is used again without loading it a second
    // time.
    QCOMPARE(printer.drawBitmap(QStringLiteral(TOLM_LABEL_LOGO), QRect(-300, 1, 360, 100)), 1);
    QVERIFY(printer.endDoc());
    QVERIFY(QFile::exists(file));
}

void TestQtPrinter::noJobNoPages()
{
    // No job is begun here, so every call has to report that and do nothing.
    PdfPrinter printer(m_dir.filePath(QStringLiteral("none.pdf")));
    QVERIFY(!printer.newPage());
    QVERIFY(!printer.endDoc());
    QCOMPARE(printer.drawBitmap(QStringLiteral(TOLM_LABEL_LOGO), QRect(1, 1, 360, 100)), -1);
    // Aborting without a job is allowed and must not create the file either.
    printer.abortDoc();
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("none.pdf"))));
}

// The printer's dialogs are widgets, so these tests need a full QApplication.
QTEST_MAIN(TestQtPrinter)
#include "tst_qt_printer.moc"
