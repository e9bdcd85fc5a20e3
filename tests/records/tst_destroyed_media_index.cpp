// Which media serial numbers the database holds a successful destruction
// for.

#include "records/destroyed_media_index.h"
#include "records/record_fields.h"

#include <QtTest>

using records::DestroyedMediaIndex;
using records::RecordField;

namespace {

// Building the line through makeRecordLine puts the fields where the index will look for them, so
// the tests need not spell out the column layout.
QString recordLine(int number, const QString& date, const QString& serial, const QString& result)
{
    records::RecordFields fields;
    fields[RecordField::Date] = date;
    fields[RecordField::MediaSN] = serial;
    fields[RecordField::Result] = result;
    return records::makeRecordLine(number, fields);
}

} // namespace

class TestDestroyedMediaIndex : public QObject {
    Q_OBJECT

private slots:
    void findsTheNewestSuccess_data();
    void findsTheNewestSuccess();
    void followsAddedLinesAndAReplacedDatabase();
};

void TestDestroyedMediaIndex::findsTheNewestSuccess_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<qsizetype>("record"); // 0: none
    QTest::addColumn<QString>("date");

    // SN-1 succeeds in records 1 and 4 of the lines below; the later one is expected, with its own
    // date.
    QTest::newRow("degaussed, then crushed again") << QStringLiteral("SN-1") << qsizetype(4) << QStringLiteral("04 Dec 2026");
    QTest::newRow("blanks around the typed number") << QStringLiteral("  SN-1 ") << qsizetype(4) << QStringLiteral("04 Dec 2026");
    QTest::newRow("only a failed run") << QStringLiteral("SN-2") << qsizetype(0) << QString();
    // Record 5 is newer but failed, so the success in record 3 still stands.
    QTest::newRow("failed after a success") << QStringLiteral("SN-3") << qsizetype(3) << QStringLiteral("03 Dec 2026");
    QTest::newRow("letter case differs") << QStringLiteral("sn-1") << qsizetype(0) << QString();
    QTest::newRow("part of a number") << QStringLiteral("SN") << qsizetype(0) << QString();
    QTest::newRow("empty number") << QStringLiteral("  ") << qsizetype(0) << QString();
    QTest::newRow("not in the database") << QStringLiteral("SN-9") << qsizetype(0) << QString();
    // The question is Unicode while the stored line has the single byte E9, so a match needs the
    // line decoded as Windows-1252 first.
    QTest::newRow("Windows-1252 number") << QStringLiteral("SN-\u00e9") << qsizetype(6) << QStringLiteral("06 Dec 2026");
}

void TestDestroyedMediaIndex::findsTheNewestSuccess()
{
    QFETCH(QString, asked);
    QFETCH(qsizetype, record);
    QFETCH(QString, date);

    records::RecordLines lines;
    lines.append(recordLine(1, QStringLiteral("01 Dec 2026"), QStringLiteral("SN-1"), QStringLiteral("Degaussed")));
    lines.append(recordLine(2, QStringLiteral("02 Dec 2026"), QStringLiteral("SN-2"), QStringLiteral("FAILED - User Stop")));
    lines.append(recordLine(3, QStringLiteral("03 Dec 2026"), QStringLiteral("SN-3"),
                            QStringLiteral("Degaussed and Crushed")));
    lines.append(recordLine(4, QStringLiteral("04 Dec 2026"), QStringLiteral("SN-1"), QStringLiteral("Crushed")));
    lines.append(recordLine(5, QStringLiteral("05 Dec 2026"), QStringLiteral("SN-3"), QStringLiteral("FAILED")));
    // The raw form bypasses QString and keeps the byte E9 as it is. The comma after it also ends
    // the hex escape, which would otherwise take in following hex digits.
    lines.appendRaw("6, 06 Dec 2026, , , , , , , , , , , , , , SN-\xe9, , , , , , , Degaussed, ");
    // Too short to have a serial number column; the index must pass over it and still answer for
    // the lines before.
    lines.append(QStringLiteral("short, line"));

    DestroyedMediaIndex index;
    const auto found = index.find(lines, asked);
    // Presence is compared first, so the fields are read only where a record was found.
    QCOMPARE(found.has_value(), record != 0);
    if (found) {
        QCOMPARE(found->recordNumber, record);
        QCOMPARE(found->date, date);
    }
}

void TestDestroyedMediaIndex::followsAddedLinesAndAReplacedDatabase()
{
    records::RecordLines lines;
    lines.append(recordLine(1, QStringLiteral("01 Dec 2026"), QStringLiteral("A"), QStringLiteral("Degaussed")));
    DestroyedMediaIndex index;
    QVERIFY(!index.find(lines, QStringLiteral("B")));

    lines.append(recordLine(2, QStringLiteral("02 Dec 2026"), QStringLiteral("B"), QStringLiteral("Crushed")));
    QCOMPARE(index.find(lines, QStringLiteral("B"))->recordNumber, 2);

    // An archive empties the database; its records are no longer here.
    lines.clear();
    // Clearing the lines goes with a reset of the index. The new line is number 1 again, so stale
    // results would still answer for A with a record that now belongs to C.
    index.reset();
    lines.append(recordLine(1, QStringLiteral("09 Dec 2026"), QStringLiteral("C"), QStringLiteral("Degaussed")));
    QVERIFY(!index.find(lines, QStringLiteral("A")));
    QCOMPARE(index.find(lines, QStringLiteral("C"))->recordNumber, 1);
}

QTEST_MAIN(TestDestroyedMediaIndex)
#include "tst_destroyed_media_index.moc"
