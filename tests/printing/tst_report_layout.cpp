// The report page as a list of drawing operations, against the page's
// layout table.

#include "printing/line_fitting.h"
#include "printing/report_layout.h"

#include <QTranslator>
#include <QtTest>

using printing::PrintRecordCanvas;
using printing::ReportPageValues;
using records::RecordField;

namespace {

// No two values are alike, so a field printed under the wrong caption shows up in the comparison.
// "Degausser" and "Degaussed" also serve the German test, which expects both translated, while
// "Yes" is expected to stay as stored.
records::RecordFields sampleRecord()
{
    records::RecordFields fields;
    fields[RecordField::Record] = QStringLiteral("7");
    fields[RecordField::Date] = QStringLiteral("03 Feb 2025");
    fields[RecordField::Time] = QStringLiteral("14:05:09");
    fields[RecordField::Machine] = QStringLiteral("Degausser");
    fields[RecordField::Model] = QStringLiteral("TD-2");
    fields[RecordField::SN] = QStringLiteral("SN-88");
    fields[RecordField::FW] = QStringLiteral("1.07");
    fields[RecordField::Cycles] = QStringLiteral("1201");
    fields[RecordField::Company] = QStringLiteral("Acme Shred");
    fields[RecordField::Operator] = QStringLiteral("Jo Bloggs");
    fields[RecordField::Supervisor] = QStringLiteral("Sam Smith");
    fields[RecordField::Site] = QStringLiteral("Yes");
    fields[RecordField::MediaOwner] = QStringLiteral("Bank Ltd");
    fields[RecordField::MediaDepartment] = QStringLiteral("IT");
    fields[RecordField::MediaType] = QStringLiteral("SSD");
    fields[RecordField::MediaSN] = QStringLiteral("WX12");
    fields[RecordField::MediaCapacity] = QStringLiteral("2TB");
    fields[RecordField::MediaPN] = QStringLiteral("PN-5");
    fields[RecordField::MediaClass] = QStringLiteral("Secret");
    fields[RecordField::MediaRemarks] = QStringLiteral("Bent");
    fields[RecordField::CapacitorVoltage] = QStringLiteral("350");
    fields[RecordField::MagneticFieldGauss] = QStringLiteral("8500");
    fields[RecordField::Result] = QStringLiteral("Degaussed");
    return fields;
}

// Gives a text operation as describe() words it, at the left edge of 200. The y goes in before the
// line, so a percent sign in the line is not taken for a place marker.
QString text(int y, const QString& line)
{
    return QStringLiteral("text 200,%1 \"%2\"").arg(y).arg(line);
}

// Every field but the record number `length` characters long, some with
// blanks where a line may turn and some without.
records::RecordFields longRecord(int length)
{
    records::RecordFields fields = sampleRecord();
    // Starts at 1 to leave the record number at "7".
    for (int field = 1; field < records::kRecordFieldCount; ++field) {
        QString value;
        // The length of the value ends the loop, not the count i. Odd fields get unbroken pieces
        // that carry the field's number, W3000W3001 and so on for field 3; even fields get word0
        // word1 with blanks between.
        for (int i = 0; value.size() < length; ++i)
            value += field % 2 ? QStringLiteral("W%1").arg(field * 1000 + i) : QStringLiteral("word%1 ").arg(i);
        // The last piece may overshoot, so the value is cut to length - 1 and closed with Z: for
        // 100 that is 99 characters and the Z. The Z marks the true end, so a missing tail can be
        // told.
        fields.values[field] = value.left(length - 1) + QLatin1Char('Z');
    }
    return fields;
}

// Lets a value broken over lines be compared with the original, whatever blanks the break took or
// added. The argument is a copy, so the caller's string keeps its blanks.
QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

const QString regular = QStringLiteral("font Courier New 12 regular #000000");
const QString bold = QStringLiteral("font Courier New 12 bold #000000");

} // namespace

// Qt Test runs the private slots in the order declared, and a slot whose name ends in _data fills
// the table for the slot it is named after. The tests share no members; each draws its own page.
class TestReportLayout : public QObject {
    Q_OBJECT

private slots:
    void wholePage();
    void ruleAndHeaderFollowTheSpacing_data();
    void ruleAndHeaderFollowTheSpacing();
    void emptyRecordPrintsBareCaptions();
    void everyLineFitsThePage_data();
    void everyLineFitsThePage();
    void lineSpacingSetting_data();
    void lineSpacingSetting();
    void germanPageIsInGerman();
};

void TestReportLayout::wholePage()
{
    const QStringList page = printing::describe(PrintRecordCanvas(
        {.iPage = 3, .printedDate = QStringLiteral("15/12/2026"), .printedTime = QStringLiteral("10:15:30"),
         .lineSpacing = 100, .fields = sampleRecord()}));

    // Captions are padded to 25 characters, the length of "Degausser/Crusher Details" and of
    // "Security Classification:" with its blank. The padding after a heading counts too. The
    // destruction heading at 3300 comes without a font change, so it is expected in regular.
    const QStringList expected = {
        regular,
        text(100, QStringLiteral("Page 3 - 15/12/2026 - 10:15:30")),
        QStringLiteral("font Courier New 20 bold #000000"),
        text(300, QStringLiteral("Media Destruction Record 7")),
        regular,
        bold,
        text(600, QStringLiteral("Company                  ")),
        regular,
        text(700, QStringLiteral("Name:                    Acme Shred")),
        text(800, QStringLiteral("Operator:                Jo Bloggs")),
        text(900, QStringLiteral("Supervisor:              Sam Smith")),
        text(1000, QStringLiteral("Degaussing on Site:      Yes")),
        bold,
        text(1200, QStringLiteral("Media Owner              ")),
        regular,
        text(1300, QStringLiteral("Company Name:            Bank Ltd")),
        text(1400, QStringLiteral("Department:              IT")),
        bold,
        text(1600, QStringLiteral("Media Information        ")),
        regular,
        text(1700, QStringLiteral("Type:                    SSD")),
        text(1800, QStringLiteral("Serial Number:           WX12")),
        text(1900, QStringLiteral("Capacity:                2TB")),
        text(2000, QStringLiteral("Part Number:             PN-5")),
        text(2100, QStringLiteral("Security Classification: Secret")),
        text(2200, QStringLiteral("Remarks:                 Bent")),
        bold,
        text(2400, QStringLiteral("Degausser/Crusher Details")),
        regular,
        text(2500, QStringLiteral("Date:                    03 Feb 2025")),
        text(2600, QStringLiteral("Time:                    14:05:09")),
        text(2700, QStringLiteral("Degausser/Crusher:       Degausser")),
        text(2800, QStringLiteral("Model:                   TD-2")),
        text(2900, QStringLiteral("Serial Number:           SN-88")),
        text(3000, QStringLiteral("Firmware Version:        1.07")),
        text(3100, QStringLiteral("Number of Cycles:        1201")),
        text(3300, QStringLiteral("Destruction Details,     ")),
        text(3400, QStringLiteral("Capacitor Voltage:       350")),
        text(3500, QStringLiteral("Magnetic Field Gauss:    8500")),
        text(3600, QStringLiteral("Result:                  Degaussed")),
        text(3800, QString(63, u'-')),
    };
    QCOMPARE(page, expected);
}

void TestReportLayout::ruleAndHeaderFollowTheSpacing_data()
{
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("titleY");
    QTest::addColumn<int>("ruleY");
    QTest::newRow("100") << 100 << 300 << 3800;
    QTest::newRow("70") << 70 << 210 << 2660;
    // Zero is taken as given: no default replaces it, and the page still holds all its lines.
    QTest::newRow("0 draws every line on the first") << 0 << 0 << 0;
}

void TestReportLayout::ruleAndHeaderFollowTheSpacing()
{
    QFETCH(int, spacing);
    QFETCH(int, titleY);
    QFETCH(int, ruleY);

    const printing::Drawing page = PrintRecordCanvas({.iPage = 1, .lineSpacing = spacing});
    QList<int> ys;
    for (const printing::DrawOp& op : page) {
        if (const auto* line = std::get_if<printing::TextOut>(&op)) {
            QCOMPARE(line->x, 200);
            ys.append(line->y);
        }
    }
    // QCOMPARE leaves the function when it fails, so this count also guards first(), at(1) and
    // last() below. The 30 are the header, the title, 27 caption lines and the rule.
    QCOMPARE(ys.size(), 30);
    QCOMPARE(ys.first(), spacing);
    QCOMPARE(ys.at(1), titleY);
    QCOMPARE(ys.last(), ruleY);
}

// A field without a value must still print its caption, padding included.
void TestReportLayout::emptyRecordPrintsBareCaptions()
{
    QStringList lines;
    for (const printing::DrawOp& op : PrintRecordCanvas({.iPage = 1, .lineSpacing = 100}))
        if (const auto* line = std::get_if<printing::TextOut>(&op))
            lines.append(line->text);
    // The header is not padded to either length allowed below. The title stays in, as "Media
    // Destruction Record " is 25 characters too, and the rule has 63.
    lines.removeFirst(); // the header
    for (const QString& line : lines)
        QVERIFY2(line.size() == 25 || line.size() == 63, qPrintable(u'"' + line + u'"'));
    // With the header gone, index 4 is the supervisor, after the title, the company heading, the
    // name and the operator.
    QCOMPARE(lines.at(4), QStringLiteral("Supervisor:              "));
}

// A report is proof on paper: every line stays within the page's printable
// width and height, every value is there whole, and no line covers another.
// A4 at 600 dots per inch, without margins and with the page setup's 25 mm.
void TestReportLayout::everyLineFitsThePage_data()
{
    // Length 0 selects the short sample record, not empty values. The sizes are in dots: 210 mm /
    // 25.4 * 600 is 4960, and two margins of 25 mm take about 1181 from it, which leaves 3779.
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("today's record, no margins") << 0 << 4960 << 7016;
    QTest::newRow("today's record, 25 mm margins") << 0 << 3779 << 5834;
    QTest::newRow("100 characters, no margins") << 100 << 4960 << 7016;
    QTest::newRow("100 characters, 25 mm margins") << 100 << 3779 << 5834;
    QTest::newRow("200 characters, the longest entry, 25 mm margins") << 200 << 3779 << 5834;
}

void TestReportLayout::everyLineFitsThePage()
{
    QFETCH(int, length);
    QFETCH(int, width);
    QFETCH(int, height);
    const records::RecordFields fields = length > 0 ? longRecord(length) : sampleRecord();

    const printing::Drawing page = PrintRecordCanvas(
        {.iPage = 1, .lineSpacing = 100, .fields = fields, .printableWidth = width, .printableHeight = height});
    // The size carries over from the latest SetFont to the lines after it. The height check turns
    // it into dots, 12 points into 100 and 20 into 166 by whole-number division.
    int pointSize = 0;
    // Below zero, so that a first line at y 0 would pass the strict comparison.
    int lastY = -1;
    QString printed;
    for (const printing::DrawOp& op : page) {
        if (const auto* font = std::get_if<printing::SetFont>(&op)) {
            pointSize = font->font.pointSize;
            continue;
        }
        const auto* line = std::get_if<printing::TextOut>(&op);
        // An operation that is neither a font nor a text fails here, so a new kind of drawing
        // needs its own check of the bounds.
        QVERIFY(line);
        // The left offset counts towards the width, so a text has only the printable width less
        // its x.
        QVERIFY2(line->x + printing::courierTextWidth(line->text.size(), pointSize, 600) <= width,
                 qPrintable(QStringLiteral("%1 pt \"%2\"").arg(pointSize).arg(line->text)));
        // A continuation line needs a y of its own; an equal one counts as printing over the line
        // before.
        QVERIFY2(line->y > lastY, qPrintable(line->text));
        // A line's characters reach down about one point size.
        QVERIFY2(line->y + pointSize * 600 / 72 <= height, qPrintable(line->text));
        lastY = line->y;
        // Joined without a separator, so a value split over consecutive lines becomes one run
        // again for the search below.
        printed += line->text;
    }
    // The record number is left out; in the sample its "7" would also be found in the firmware's
    // 1.07.
    for (int field = 1; field < records::kRecordFieldCount; ++field)
        QVERIFY2(withoutBlanks(printed).contains(withoutBlanks(fields.values[field])), records::kRecordFieldLabels[field]);
    // On a page wide enough for the sample, stating the paper size must change nothing against the
    // default printable size.
    if (length == 0 && width == 4960)
        QCOMPARE(page, PrintRecordCanvas({.iPage = 1, .lineSpacing = 100, .fields = fields}));
}

// "0" is a number and is kept, unlike text that does not parse. "7x" has to give 100, so its
// leading digit must not be read as 7.
void TestReportLayout::lineSpacingSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("spacing");
    QTest::newRow("70") << "70" << 70;
    QTest::newRow("100") << "100" << 100;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("empty falls back") << "" << 100;
    QTest::newRow("not a number falls back") << "7x" << 100;
}

void TestReportLayout::lineSpacingSetting()
{
    QFETCH(QString, setting);
    QFETCH(int, spacing);
    QCOMPARE(printing::reportLineSpacing(setting), spacing);
}

// A German station prints the page in German: its captions, padded to the
// longest so the values still line up, and the machine type and result the
// record stores in English.
void TestReportLayout::germanPageIsInGerman()
{
    QTranslator german;
    // Checked first, as a missing translation would otherwise show up only as wrong captions. The
    // macro has to be a string literal for QStringLiteral to accept it.
    QVERIFY(german.load(QStringLiteral(TOLM_GERMAN_TRANSLATION)));
    // The translator is local, and its destructor takes it out of the application again, so German
    // does not last beyond this test.
    QVERIFY(QCoreApplication::installTranslator(&german));

    const QStringList page = printing::describe(PrintRecordCanvas(
        {.iPage = 3, .printedDate = QStringLiteral("15.12.26"), .printedTime = QStringLiteral("10:15:30"),
         .lineSpacing = 100, .fields = sampleRecord()}));

    // 29 is "Entmagnetisierer/Vernichter:" with its 28 characters and one blank. leftJustified()
    // does not cut, so the longer heading at 2400 stays whole. Decoding the UTF-8 first makes an
    // umlaut count as one character in the padding.
    const auto caption = [](const char* text) { return QString::fromUtf8(text).leftJustified(29); };
    // A selection of lines, each sought anywhere on the page, so their order is not checked here.
    for (const QString& line : {
             text(100, QStringLiteral("Seite 3 - 15.12.26 - 10:15:30")),
             text(300, caption("Vernichtungsprotokoll") + QStringLiteral("7")),
             text(600, caption("Unternehmen")),
             text(800, caption("Bediener:") + QStringLiteral("Jo Bloggs")),
             text(900, caption("Aufsicht:") + QStringLiteral("Sam Smith")),
             text(1000, caption("Löschung vor Ort:") + QStringLiteral("Yes")),
             text(1300, caption("Firmenname:") + QStringLiteral("Bank Ltd")),
             text(1600, caption("Datenträgerangaben")),
             text(2100, caption("Schutzklasse:") + QStringLiteral("Secret")),
             text(2400, caption("Angaben zum Entmagnetisierer/Vernichter")),
             text(2500, caption("Datum:") + QStringLiteral("03 Feb 2025")),
             text(2700, caption("Entmagnetisierer/Vernichter:") + QStringLiteral("Entmagnetisierer")),
             text(3100, caption("Anzahl der Zyklen:") + QStringLiteral("1201")),
             text(3500, caption("Magnetfeld (Gauß):") + QStringLiteral("8500")),
             text(3600, caption("Ergebnis:") + QStringLiteral("Entmagnetisiert")),
             text(3800, QString(63, u'-')),
         })
        QVERIFY2(page.contains(line), qPrintable(line + QStringLiteral(" not on the page:\n") + page.join(u'\n')));
    // The same 30 lines and 11 font changes as the English page, so the longer captions neither
    // add a line nor lose one.
    QCOMPARE(page.size(), 41);
}

// A QCoreApplication is enough, since the page is a list of operations and nothing is painted;
// installTranslator() needs one. The .moc is included below because the Q_OBJECT class is declared
// in a .cpp.
QTEST_GUILESS_MAIN(TestReportLayout)
#include "tst_report_layout.moc"
