// The record label and the test label as drawing operations, the label's
// paper length, and the printer lookup by name.

#include "printing/label_layout.h"
#include "printing/line_fitting.h"
#include "printing/printer_lookup.h"
#include "records/record_split.h"

#include <QTranslator>
#include <QtTest>

using printing::LabelSettings;
using printing::LabelTicks;

namespace {

// A record line as the database holds it; the result carries blanks of its
// own around it.
const QString kLine = QStringLiteral(
    "7, 03 Feb 2025, 14:05:09, Degausser, TD-2, SN-88, 1.07, 1201, Acme Shred, Jo Bloggs, Sam Smith, Yes, "
    "Bank Ltd, IT, SSD, WX12, 2TB, PN-5, Secret, Bent, 350, 8500,  Degaussed  , ");

// The braces switch every tick off first; without them the unlisted ones would hold whatever was
// in memory. The numbers are positions in the label's field order, 0 for the record number to 19
// for the remarks, and are not checked here.
LabelTicks ticks(std::initializer_list<int> ticked)
{
    LabelTicks all{};
    for (const int i : ticked)
        all[i] = true;
    return all;
}

// Needs no starting value, since fill() writes every element.
LabelTicks allTicked()
{
    LabelTicks all;
    all.fill(true);
    return all;
}

// Builds a line the way printing::describe() writes a text, at x 1, where all of a label's texts
// begin. The line is put in last, so a percent sign in it is not taken for a place marker.
QString text(int y, const QString& line)
{
    return QStringLiteral("text 1,%1 \"%2\"").arg(y).arg(line);
}

// The record label's lines, without the fonts.
QStringList textLines(const printing::Drawing& drawing)
{
    // Keeps the drawing's order, so last() on the result is the lowest text and mid(3) skips the
    // result, the reuse notice and the date line.
    QStringList lines;
    for (const printing::DrawOp& op : drawing)
        if (std::holds_alternative<printing::TextOut>(op))
            lines.append(printing::describe(op));
    return lines;
}

// A record line whose fields are all 100 characters long, some with blanks
// where a line may turn and some without.
QString longRecordLine()
{
    // The record number stays a short "8"; only the fields after it are long.
    QStringList fields{QStringLiteral("8")};
    for (int field = 1; field < records::kRecordFieldCount; ++field) {
        QString value;
        // Odd fields become an unbroken run such as "W1000W1001", which can only be cut inside a
        // word, and even ones become "word0 word1 " with blanks to turn at. Values are filled to
        // at least 100 characters first, since the step below cuts them back.
        for (int i = 0; value.size() < 100; ++i)
            value += field % 2 ? QStringLiteral("W%1").arg(field * 1000 + i) : QStringLiteral("word%1 ").arg(i);
        // 99 characters and a closing "Z" make exactly 100, so losing even the last character of a
        // value changes it.
        fields.append(value.left(99) + QLatin1Char('Z'));
    }
    // Ends in ", " like kLine, so that it splits the same way.
    return fields.join(QStringLiteral(", ")) + QStringLiteral(", ");
}

// What the paper shows of a drawing: every text with the Courier size it is
// printed in.
struct PrintedLine {
    // In printer dots at 300 to the inch, the unit the widths are measured in as well, while paper
    // lengths are in tenths of a millimetre.
    int y;
    int pointSize;
    QString text;
};

// A font applies to all texts after it until the next one is set, so the size is carried along
// from one operation to the next. A text drawn before any font would get size 0 and fail the check
// for at least 7 points.
QList<PrintedLine> printedLines(const printing::Drawing& drawing)
{
    QList<PrintedLine> lines;
    int size = 0;
    for (const printing::DrawOp& op : drawing) {
        if (const auto* font = std::get_if<printing::SetFont>(&op))
            size = font->font.pointSize;
        else if (const auto* text = std::get_if<printing::TextOut>(&op))
            lines.append({text->y, size, text->text});
    }
    return lines;
}

// Wrapping can drop a blank at the turn and indents the next line, so wrapped text is compared
// with its source without blanks. Works on its own copy of the text.
QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

} // namespace

// Qt Test keeps table cells by their metatype; this makes the ticks usable as a column in
// addColumn() and QFETCH.
Q_DECLARE_METATYPE(LabelTicks)

class TestLabelLayout : public QObject {
    Q_OBJECT

private slots:
    // A slot whose name ends in _data fills the table for the slot of the same name without that
    // ending, which then runs once for each row. The table's column names and types must match the
    // QFETCH lines there.
    void recordLabelWithDefaultTicks();
    void tickedFieldsAndLength_data();
    void tickedFieldsAndLength();
    void everyFieldPrintsItsOwnLine();
    void everyLineFitsTheLabel_data();
    void everyLineFitsTheLabel();
    void testLabel_data();
    void testLabel();
    void offsets_data();
    void offsets();
    void printerLookup_data();
    void printerLookup();
    void germanLabelIsInGerman();
};

void TestLabelLayout::recordLabelWithDefaultTicks()
{
    // Untouched settings tick the first four fields, set the top margin to 1 and leave Record
    // Proof off.
    const LabelSettings settings;
    // 300 plus the top margin of 1, plus 45 for each of the four ticked fields: 301 + 180 = 481.
    QCOMPARE(printing::FindLabelLength(settings), 481);
    // With top margin 1 the result stands at 121, the notice at 181 and the date at 231; each
    // field follows 50 dots lower. The result has lost its surrounding blanks, while the other
    // values keep theirs, hence the two blanks after "Machine:". The date line has 34 characters:
    // at 22.5 dots each they need 765 dots, at 8 points 680.
    QCOMPARE(printing::describe(printing::PrintLabelInformation(kLine, settings)),
             (QStringList{
                 QStringLiteral("font Courier 12 bold #000000"),
                 text(121, QStringLiteral("Degaussed")),
                 QStringLiteral("font Courier 9 regular #000000"),
                 text(181, QStringLiteral("Cannot be re-used")),
                 // Every value but the record number keeps the blank after
                 // its comma; so the date line is a little wider than the
                 // label and prints a point smaller rather than cut.
                 QStringLiteral("font Courier 8 regular #000000"),
                 text(231, QStringLiteral("Date:  03 Feb 2025 Time:  14:05:09")),
                 QStringLiteral("font Courier 9 regular #000000"),
                 text(281, QStringLiteral("Record Number: 7")),
                 text(331, QStringLiteral("Machine:  Degausser")),
                 text(381, QStringLiteral("Model:  TD-2")),
                 text(431, QStringLiteral("Serial Number:  SN-88")),
             }));
    // The size is handed in with the path, and describe() shows the path whole. The logo offset
    // gives x and the top margin gives y, both 1 by default.
    QCOMPARE(printing::describe(printing::labelLogo(settings, QStringLiteral("/opt/logo.bmp"), QSize(360, 100))),
             QStringLiteral("bitmap /opt/logo.bmp 1,1 360x100"));
}

// Length is 300 plus the top margin plus 45 for each extra line; the last text stands at 230 plus
// the top margin plus 50 for each of them. The two steps differ because paper is measured in
// tenths of a millimetre and text in dots: 50 dots are about 42 tenths.
void TestLabelLayout::tickedFieldsAndLength_data()
{
    QTest::addColumn<LabelTicks>("ticked");
    QTest::addColumn<QString>("topMargin");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<bool>("recordProof");
    QTest::addColumn<QByteArray>("chainValue");

    // 301 + 20 * 45 = 1201, and the last field at 231 + 20 * 50 = 1231.
    QTest::newRow("all 20") << allTicked() << "1" << 1201 << text(1231, QStringLiteral("Media Remarks:  Bent")) << false << QByteArray();
    QTest::newRow("none") << LabelTicks{} << "1" << 301
                          << text(231, QStringLiteral("Date:  03 Feb 2025 Time:  14:05:09")) << false << QByteArray();
    // 39 more of top margin than the row before lengthens the paper by 39 and lowers the date line
    // from 231 to 270.
    QTest::newRow("none, top margin 40") << LabelTicks{} << "40" << 340
                                         << text(270, QStringLiteral("Date:  03 Feb 2025 Time:  14:05:09")) << false << QByteArray();
    // An unticked field leaves no gap: the last field of all moves up to 281, right under the
    // date.
    QTest::newRow("only Remarks") << ticks({19}) << "1" << 346 << text(281, QStringLiteral("Media Remarks:  Bent")) << false << QByteArray();
    QTest::newRow("Remarks and record number") << ticks({0, 19}) << "1" << 391
                                               << text(331, QStringLiteral("Media Remarks:  Bent")) << false << QByteArray();
    const QByteArray chainValue = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    // Only the first 24 of the 64 characters are printed. The proof takes a line of its own below
    // the fields, 431 + 50 = 481, and costs the paper 45.
    QTest::newRow("defaults with Record Proof")
        << printing::defaultLabelTicks() << "1" << 526
        << text(481, QStringLiteral("Proof: 0123456789abcdef01234567")) << true
        << chainValue;
    // An empty chain value prints "pending" on that same line, so the label is as long as one with
    // its proof.
    QTest::newRow("Record Proof of a record not yet stored")
        << printing::defaultLabelTicks() << "1" << 526 << text(481, QStringLiteral("Proof: pending")) << true
        << QByteArray();
    // The setting decides and not the value: a chain value is passed here and must not appear.
    QTest::newRow("Record Proof off: the label is unchanged")
        << printing::defaultLabelTicks() << "1" << 481 << text(431, QStringLiteral("Serial Number:  SN-88")) << false
        << chainValue;
}

void TestLabelLayout::tickedFieldsAndLength()
{
    QFETCH(LabelTicks, ticked);
    QFETCH(QString, topMargin);
    QFETCH(int, length);
    QFETCH(QString, lastLine);
    QFETCH(bool, recordProof);
    QFETCH(QByteArray, chainValue);

    // The logo offset is not named and keeps its default. The length is worked out from the
    // settings alone, without the record.
    const LabelSettings settings{.ticked = ticked, .topMargin = topMargin, .recordProof = recordProof};
    QCOMPARE(printing::FindLabelLength(settings), length);
    // The date line is printed even with nothing ticked, so there is always a last text to
    // compare.
    QCOMPARE(textLines(printing::PrintLabelInformation(kLine, settings, chainValue)).last(), lastLine);
}

// Checks captions, units and order in one list. The label's order is not the record's: voltage and
// field strength stand just before the result in kLine, but come seventh and eighth here.
void TestLabelLayout::everyFieldPrintsItsOwnLine()
{
    const QStringList lines = textLines(printing::PrintLabelInformation(kLine, {.ticked = allTicked()}));
    QCOMPARE(lines.mid(3), (QStringList{
                               text(281, QStringLiteral("Record Number: 7")),
                               text(331, QStringLiteral("Machine:  Degausser")),
                               text(381, QStringLiteral("Model:  TD-2")),
                               text(431, QStringLiteral("Serial Number:  SN-88")),
                               text(481, QStringLiteral("Firmware Version:  1.07")),
                               text(531, QStringLiteral("Machine Cycles:  1201")),
                               text(581, QStringLiteral("Capacitor Voltage:  350 Volts")),
                               text(631, QStringLiteral("Magnetic Field:  8500 Guass")),
                               text(681, QStringLiteral("Company:  Acme Shred")),
                               text(731, QStringLiteral("Operator:  Jo Bloggs")),
                               text(781, QStringLiteral("Supervisor:  Sam Smith")),
                               text(831, QStringLiteral("Site:  Yes")),
                               text(881, QStringLiteral("Media Owner Co:  Bank Ltd")),
                               text(931, QStringLiteral("Media Owner Dept:  IT")),
                               text(981, QStringLiteral("Media Type:  SSD")),
                               text(1031, QStringLiteral("Media S/N:  WX12")),
                               text(1081, QStringLiteral("Media Cap:  2TB")),
                               text(1131, QStringLiteral("Media P/N:  PN-5")),
                               text(1181, QStringLiteral("Media Class:  Secret")),
                               text(1231, QStringLiteral("Media Remarks:  Bent")),
                           }));
}

// A label is proof on paper: no line runs past its right edge, every value
// is there whole, the lines never overlap, and the paper is long enough for
// the last one.
void TestLabelLayout::everyLineFitsTheLabel_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<LabelTicks>("ticked");
    QTest::addColumn<int>("width");
    QTest::newRow("default label") << kLine << printing::defaultLabelTicks() << printing::kLabelPrintableWidth;
    // A little narrower than the usual width, so the same short values are measured against
    // another limit.
    QTest::newRow("default label, narrower printable width") << kLine << printing::defaultLabelTicks() << 696;
    QTest::newRow("every field 100 characters") << longRecordLine() << allTicked() << printing::kLabelPrintableWidth;
    // Long values on 600 dots, where the most wrapping is needed and the paper has to grow the
    // furthest.
    QTest::newRow("every field 100 characters, narrower") << longRecordLine() << allTicked() << 600;
}

void TestLabelLayout::everyLineFitsTheLabel()
{
    QFETCH(QString, line);
    QFETCH(LabelTicks, ticked);
    QFETCH(int, width);
    // As long as a real chain value, but of one repeated letter, which is easy to find again in
    // the printed text.
    const QByteArray chainValue(64, 'c');
    const LabelSettings settings{.ticked = ticked, .recordProof = true};

    // Gives the drawing together with the number of lines that wrapping added, which the paper
    // length needs further down.
    const printing::LabelText label = printing::labelText(line, settings, chainValue, width);
    const QList<PrintedLine> lines = printedLines(label.drawing);
    QString printed;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PrintedLine& printedLine = lines[i];
        // The 1 is the x at which each text begins, so this compares the right edge of the line
        // and not just its width.
        QVERIFY2(1 + printing::courierTextWidth(printedLine.text.size(), printedLine.pointSize, 300) <= width,
                 qPrintable(QStringLiteral("%1 pt \"%2\"").arg(printedLine.pointSize).arg(printedLine.text)));
        // Text may shrink to make a line fit, but not below 7 points; what is still too wide then
        // has to wrap.
        QVERIFY(printedLine.pointSize >= 7);
        if (i > 0)
            QVERIFY2(printedLine.y >= lines[i - 1].y + 50, qPrintable(printedLine.text));
        // Joined without a separator, so the pieces of a wrapped value meet again and can be found
        // as one.
        printed += printedLine.text;
    }
    const QStringList pieces = records::splitRecordLine(line);
    // The tick's position is the label's order; the table's field entry leads to the value's place
    // in the record, which can be another. A tick and its caption belong to the same entry.
    for (int i = 0; i < printing::kLabelFieldCount; ++i) {
        if (ticked[i])
            QVERIFY2(withoutBlanks(printed).contains(withoutBlanks(pieces.at(int(printing::kLabelFields[i].field)))),
                     printing::kLabelFields[i].caption);
    }
    // The result has no tick of its own and is on every record label, so it is checked outside the
    // loop.
    QVERIFY(withoutBlanks(printed).contains(withoutBlanks(pieces.at(int(records::RecordField::Result)))));
    // Blanks are kept in this check, so an indented continuation inside the 24 characters would
    // fail it.
    QVERIFY(printed.contains(QStringLiteral("Proof: ") + QByteArray(24, 'c')));
    const int lastLineEnd = lines.last().y + 50;
    // Turns dots into tenths of a millimetre, 254 to the inch. For the default label with its
    // proof the last line ends at 481 + 50 = 531 dots, or 449 tenths, on paper of 526.
    QVERIFY2(lastLineEnd * 254 / 300 <= printing::FindLabelLength(settings, label.extraLines),
             qPrintable(QString::number(label.extraLines)));
    // The two ways to the drawing must agree, or the paper would be measured for a different label
    // from the one printed.
    QCOMPARE(printing::PrintLabelInformation(line, settings, chainValue, width), label.drawing);
}

void TestLabelLayout::testLabel_data()
{
    QTest::addColumn<QString>("topMargin");
    // The top margin as a number, from which the test works out the height of each line.
    QTest::addColumn<int>("t");
    QTest::newRow("top margin 1") << "1" << 1;
    QTest::newRow("top margin 25") << "25" << 25;
}

void TestLabelLayout::testLabel()
{
    QFETCH(QString, topMargin);
    QFETCH(int, t);

    // All fields are ticked, yet none may appear: the test label prints its five fixed lines
    // whatever the ticks say.
    const LabelSettings settings{.ticked = allTicked(), .topMargin = topMargin};
    QCOMPARE(printing::describe(printing::PrintTestLabelData(settings, QStringLiteral("15/12/2026"),
                                                             QStringLiteral("10:15:30"))),
             (QStringList{
                 QStringLiteral("font Courier 12 bold #000000"),
                 text(t + 100, QStringLiteral("TEST LABEL")),
                 QStringLiteral("font Courier 9 regular #000000"),
                 text(t + 200, QStringLiteral("Date: 15/12/2026 Time: 10:15:30")),
                 text(t + 250, QStringLiteral("123456789 123456789 123456789")),
                 text(t + 300, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")),
                 text(t + 350, QStringLiteral("abcdefghijklmnopqrstuvwxyz")),
             }));
}

void TestLabelLayout::offsets_data()
{
    QTest::addColumn<QString>("topMargin");
    QTest::addColumn<QString>("logoOffset");
    QTest::addColumn<QString>("logo");
    QTest::addColumn<int>("length");

    // The logo offset is the x and the top margin the y. Only the margin lengthens the paper: 11
    // more than the default gives 481 + 11 = 492.
    QTest::newRow("set") << "12" << "30" << "bitmap logo.bmp 30,12 360x100" << 492;
    QTest::newRow("empty edits fall back to 1") << "" << "" << "bitmap logo.bmp 1,1 360x100" << 481;
    // "9x" gives 1 and not 9: a number followed by anything else is rejected whole. The length
    // falls back in the same way, so logo and paper agree.
    QTest::newRow("unreadable falls back to 1") << "x" << "9x" << "bitmap logo.bmp 1,1 360x100" << 481;
}

void TestLabelLayout::offsets()
{
    QFETCH(QString, topMargin);
    QFETCH(QString, logoOffset);
    QFETCH(QString, logo);
    QFETCH(int, length);

    const LabelSettings settings{.topMargin = topMargin, .logoOffset = logoOffset};
    QCOMPARE(printing::describe(printing::labelLogo(settings, QStringLiteral("logo.bmp"), QSize(360, 100))), logo);
    QCOMPARE(printing::FindLabelLength(settings), length);
}

void TestLabelLayout::printerLookup_data()
{
    using Printers = QList<platform::InstalledPrinter>;
    QTest::addColumn<Printers>("installed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");

    // The first string is the queue's name, the second its description; both lead to the same
    // index.
    const Printers cups = {{"Office_Laser", "Office Laser"}, {"Brother_QL-700", "Brother QL-700"}};
    QTest::newRow("queue name") << cups << "Brother_QL-700" << 1;
    QTest::newRow("description of a queue") << cups << "Brother QL-700" << 1;
    QTest::newRow("letter case differs") << cups << "brother_ql-700" << printing::kPrinterNotInstalled;
    // The name asked for has a blank at its end. It is not trimmed before comparing, so it matches
    // nothing.
    QTest::newRow("description's letter case differs") << cups << "Brother QL-700 " << printing::kPrinterNotInstalled;
    QTest::newRow("description in other case") << cups << "BROTHER QL-700" << printing::kPrinterNotInstalled;
    // The text equals the description exactly and is still not found. Unlike "Brother QL-700" it
    // has no blank, so it could be a queue's own name and is looked for only among those.
    QTest::newRow("a name a queue could hold is no description")
        << Printers{{"Label", "QL700"}} << "QL700" << printing::kPrinterNotInstalled;
    // Two queues of the same name: the later one wins, index 2 and not 1.
    QTest::newRow("last of several") << Printers{{"A", "x"}, {"QL", "y"}, {"QL", "z"}} << "QL" << 2;
    QTest::newRow("none installed") << Printers{} << "Brother QL-700" << printing::kPrinterNotInstalled;
}

void TestLabelLayout::printerLookup()
{
    using Printers = QList<platform::InstalledPrinter>;
    QFETCH(Printers, installed);
    QFETCH(QString, name);
    QFETCH(int, index);
    // Takes the list itself and shows no message; telling the operator is left to
    // GetPrinterIndexAlert().
    QCOMPARE(printing::GetPrinterIndex(installed, name), index);
}

// A German station's label: its words, the date line and the stored machine
// type and result in German.
void TestLabelLayout::germanLabelIsInGerman()
{
    // A local object on purpose: its destructor takes it out of the application again, so German
    // does not outlast this test even if a check fails halfway.
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(TOLM_GERMAN_TRANSLATION)));
    // Must come before the labels are drawn, because texts are translated at the moment they are
    // looked up.
    QVERIFY(QCoreApplication::installTranslator(&german));
    LabelSettings settings;
    settings.recordProof = true;

    QStringList lines;
    // No chain value is passed, so the proof line at the end shows the German word for "pending".
    for (const PrintedLine& line : printedLines(printing::PrintLabelInformation(kLine, settings)))
        lines.append(line.text);

    // value() gives an empty string for a missing line, so a label that is too short fails the
    // comparison and does not stop the program.
    QCOMPARE(lines.value(0), QStringLiteral("Entmagnetisiert"));
    QCOMPARE(lines.value(1), QStringLiteral("Nicht wiederverwendbar"));
    // The date line may take two lines on the narrow label.
    QCOMPARE(withoutBlanks(lines.mid(2, lines.size() - 7).join(QString())),
             QStringLiteral("Datum:03Feb2025Uhrzeit:14:05:09"));
    // The four default fields and the proof, counted from the end because the date line above may
    // take one line or two. The 7 subtracted before is these five and the two lines at the top.
    QCOMPARE(lines.mid(lines.size() - 5),
             (QStringList{QStringLiteral("Datensatz-Nr.: 7"), QStringLiteral("Gerät:  Entmagnetisierer"),
                          QStringLiteral("Modell:  TD-2"), QStringLiteral("Seriennummer:  SN-88"),
                          QStringLiteral("Nachweis: ausstehend")}));
    // Entry 0 is the font, so entry 1 is the heading, at top margin 1 + 100 = 101.
    QCOMPARE(printing::describe(printing::PrintTestLabelData(settings, QStringLiteral("15.12.26"),
                                                             QStringLiteral("10:15:30")))
                 .mid(1, 1),
             QStringList{text(101, QStringLiteral("TESTETIKETT"))});
}

// Creates the QCoreApplication that installTranslator() needs; no GUI is started, since labels are
// only described here and not painted.
QTEST_GUILESS_MAIN(TestLabelLayout)
#include "tst_label_layout.moc"
