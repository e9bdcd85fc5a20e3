/*
 * Checks the text form of a record in both directions: building a comma separated line from a set
 * of fields, and splitting, trimming and reading such a line back. Qt Test runs the private slots
 * as tests, and a slot with a _data twin runs once for each row the twin adds. The layout they pin
 * has 23 fields, each followed by a comma and a blank, which splits into 24 pieces.
 */
#include "records/record_fields.h"
#include "records/record_split.h"

#include <QtTest>

using records::RecordField;
using records::RecordFields;

namespace {

// Leaves Record unset, because makeRecordLine takes the number as its own argument. The values
// hold no commas and no outer blanks: either would be lost on the way through a line, and the
// read-back test compares for equality.
RecordFields sampleFields()
{
    RecordFields fields;
    fields[RecordField::Date] = QStringLiteral("15 Dec 2026");
    fields[RecordField::Time] = QStringLiteral("10:00:00");
    fields[RecordField::Machine] = QStringLiteral("Degauss & Crush");
    fields[RecordField::Model] = QStringLiteral("TD-2");
    fields[RecordField::SN] = QStringLiteral("Not Set Yet");
    fields[RecordField::FW] = QStringLiteral("1.07");
    fields[RecordField::Cycles] = QStringLiteral("4711");
    fields[RecordField::Company] = QStringLiteral("Acme Data Services");
    fields[RecordField::Operator] = QStringLiteral("Jo Bloggs");
    fields[RecordField::Supervisor] = QStringLiteral("Sam");
    fields[RecordField::Site] = QStringLiteral("Yes");
    fields[RecordField::MediaOwner] = QStringLiteral("Bank of Þórshöfn");
    fields[RecordField::MediaDepartment] = QStringLiteral("IT");
    fields[RecordField::MediaType] = QStringLiteral("Tape");
    fields[RecordField::MediaSN] = QStringLiteral("SN 0001");
    fields[RecordField::MediaCapacity] = QStringLiteral("2 TB");
    fields[RecordField::MediaPN] = QStringLiteral("PN-9");
    fields[RecordField::MediaClass] = QStringLiteral("Secret");
    fields[RecordField::MediaRemarks] = QStringLiteral("café €");
    fields[RecordField::CapacitorVoltage] = QStringLiteral("385");
    fields[RecordField::MagneticFieldGauss] = QStringLiteral("9500");
    fields[RecordField::Result] = QStringLiteral("Degaussed and Crushed");
    return fields;
}

} // namespace

class TestRecordFormat : public QObject {
    Q_OBJECT

private slots:
    void firstRecordLineBeginsWithItsNumber()
    {
        QVERIFY(records::makeRecordLine(1, sampleFields()).startsWith(QStringLiteral("1, 15 Dec 2026, 10:00:00, ")));
    }

    void emptyRecordStillHas23Fields()
    {
        const QString line = records::makeRecordLine(7, RecordFields());
        // The number and the 22 empty fields each bring a separator, so 23 of them follow the 7.
        // Splitting at those 23 commas leaves 24 pieces, the last being the blank after the final
        // comma.
        QCOMPARE(line, QStringLiteral("7") + QStringLiteral(", ").repeated(records::kRecordFieldCount));
        QVERIFY(line.endsWith(QStringLiteral(", ")));
        QCOMPARE(records::splitRecordLine(line).size(), records::kRecordPieceCount);
    }

    void recordIsReadBackByTheViewer()
    {
        RecordFields expected = sampleFields();
        const QString line = records::makeRecordLine(42, expected);
        // The number was passed separately, so the expected set gets it as text here; otherwise
        // the comparison would fail on Record.
        expected[RecordField::Record] = QStringLiteral("42");
        QCOMPARE(records::viewerFields(line), expected);
    }

    void lineBreakingCharactersAreRemoved_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("comma") << QStringLiteral("Smith, J") << QStringLiteral("Smith J");
        QTest::newRow("quoted comma from a reply") << QStringLiteral("\"1,250\"") << QStringLiteral("\"1250\"");
        QTest::newRow("CR LF") << QStringLiteral("two\r\nlines") << QStringLiteral("twolines");
        QTest::newRow("lone LF and CR") << QStringLiteral("a\nb\rc") << QStringLiteral("abc");
        QTest::newRow("blanks stay untrimmed") << QStringLiteral("  padded  ") << QStringLiteral("  padded  ");
    }

    // Puts the typed text in one field at a time and looks for it at the same position after
    // splitting. A comma left in would give 25 pieces and shift the later fields.
    void lineBreakingCharactersAreRemoved()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // Starts at 1 because piece 0 comes from the number argument, not from the fields.
        for (int field = 1; field < records::kRecordFieldCount; ++field) {
            RecordFields fields = sampleFields();
            fields.values[field] = typed;
            const QString line = records::makeRecordLine(3, fields);
            const QStringList pieces = records::splitRecordLine(line);
            QCOMPARE(pieces.size(), records::kRecordPieceCount);
            // The extra blank belongs to the separator, so the padded text comes back with three
            // blanks in front instead of two.
            QCOMPARE(pieces.at(field), QStringLiteral(" ") + stored);
        }
    }

    void fileHeaderText()
    {
        const QString header = records::MakeFileHeader();
        QCOMPARE(header,
                 QStringLiteral("Record, Date, Time, Machine, Model, SN, FW, Cycles, Company, Operator, Supervisor, "
                                "Site, Media Owner, Media Department, Media Type, Media SN, Media Capacity, "
                                "Media PN, Media Class, Media Remarks, Capacitor Voltage, Magnetic Field Gauss, "
                                "Result"));
        // The header has no separator after Result, unlike a record line, so this split gives 23
        // labels and no extra piece.
        const QStringList labels = header.split(QStringLiteral(", "));
        QCOMPARE(labels.size(), records::kRecordFieldCount);
        for (int i = 0; i < records::kRecordFieldCount; ++i)
            QCOMPARE(labels.at(i), QString::fromLatin1(records::kRecordFieldLabels[i]));
    }

    // The list covers positions 0 to 2; an index below or above it must give Unknown rather than
    // read outside the list.
    void mediaTypeFromTypeList_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("first") << 0 << QStringLiteral("HDD");
        QTest::newRow("second") << 1 << QStringLiteral("SSD");
        QTest::newRow("third") << 2 << QStringLiteral("Tape");
        QTest::newRow("typed text") << -1 << QStringLiteral("Unknown");
        QTest::newRow("beyond the list") << 3 << QStringLiteral("Unknown");
    }

    void mediaTypeFromTypeList()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QCOMPARE(records::mediaTypeText(index), text);
    }

    // Not a full inverse of mediaTypeText: index 3 is written as Unknown, and Unknown comes back
    // as entry 0, the same as HDD.
    void viewerTypeListEntry_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::newRow("HDD") << QStringLiteral("HDD") << 0;
        QTest::newRow("SSD") << QStringLiteral("SSD") << 1;
        QTest::newRow("Tape") << QStringLiteral("Tape") << 2;
        QTest::newRow("Unknown shows HDD") << QStringLiteral("Unknown") << 0;
        QTest::newRow("empty shows HDD") << QString() << 0;
    }

    void viewerTypeListEntry()
    {
        QFETCH(QString, stored);
        QFETCH(int, index);
        QCOMPARE(records::mediaTypeListIndex(stored), index);
    }

    void splitting_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("piece");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        // Nine commas written out and 14 repeated make the 23 of a whole record. The four empty
        // fields after Degausser are pieces 4 to 7, which puts Þór Data at piece 8.
        const QString record = QStringLiteral("5, 01 Jan 2026, 09:30:00, Degausser, , , , , Þór Data, ")
            + QStringLiteral(", ").repeated(14);
        QTest::newRow("number has no blank") << record << 0 << QStringLiteral("5") << QStringLiteral("5");
        QTest::newRow("blanks inside a field") << record << 1 << QStringLiteral(" 01 Jan 2026")
                                               << QStringLiteral("01 Jan 2026");
        QTest::newRow("typed Þ survives") << record << 8 << QStringLiteral(" Þór Data") << QStringLiteral("Þór Data");
        QTest::newRow("empty field") << record << 4 << QStringLiteral(" ") << QString();
        QTest::newRow("24th piece is a blank") << record << 23 << QStringLiteral(" ") << QString();
        // Trimming takes the control character \x01 off the end as well as the tab and blanks, but
        // leaves the blank between x and y.
        QTest::newRow("trim control characters") << QStringLiteral("1,\t x y \x01, ") << 1
                                                 << QStringLiteral("\t x y \x01") << QStringLiteral("x y");
        QTest::newRow("short line, missing field") << QStringLiteral("9, 01 Jan") << 22 << QString() << QString();
        QTest::newRow("empty line") << QString() << 0 << QString() << QString();
        QTest::newRow("empty line, last field") << QString() << 22 << QString() << QString();
    }

    void splitting()
    {
        QFETCH(QString, line);
        QFETCH(int, piece);
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        const QStringList pieces = records::splitRecordLine(line);
        // Short lines are filled up to 24 pieces, so at(piece) stays in range even for an empty
        // line.
        QVERIFY(pieces.size() >= records::kRecordPieceCount);
        QCOMPARE(pieces.at(piece), text);
        QCOMPARE(records::recordPiece(line, piece), text);
        QCOMPARE(records::trimRecordText(text), trimmed);
        // Piece 23 is the blank after the last comma and has no field, so values must not be
        // indexed with it.
        if (piece < records::kRecordFieldCount)
            QCOMPARE(records::viewerFields(line).values[piece], trimmed);
    }
};

QTEST_GUILESS_MAIN(TestRecordFormat)
#include "tst_record_format.moc"
