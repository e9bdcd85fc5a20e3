/*
 * Checks the search over stored records from the index to the list. RecordSearchIndex::update()
 * takes in the lines, RecordFilter::apply() looks a query up in that index and returns matching
 * line indices, and RecordListModel::showOnly() turns those into rows. The index has to be updated
 * before a query can find newly stored lines, and the filter is invalidated when the lines are
 * replaced by another database's. Line indices count from 0, while the expected results are mostly
 * written as record numbers.
 */
#include "records/record_fields.h"
#include "records/record_list_model.h"
#include "records/record_search.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using records::RecordField;
using records::RecordFields;
using records::RecordFilter;
using records::RecordLines;
using records::RecordSearchIndex;

namespace {

// Company, department, time and result are the same in every record made here, so a search that
// wrongly looked in one of them would match nearly all and stand out. The part number is shared as
// well unless a record brings its own.
QString line(int number, const QString& date, const QString& owner, const QString& serial,
             const QString& partNumber = QStringLiteral("PN-778"))
{
    RecordFields fields;
    fields[RecordField::Date] = date;
    fields[RecordField::Time] = QStringLiteral("10:00:00");
    fields[RecordField::Company] = QStringLiteral("Shred Co");
    fields[RecordField::MediaOwner] = owner;
    fields[RecordField::MediaDepartment] = QStringLiteral("Finance");
    fields[RecordField::MediaSN] = serial;
    fields[RecordField::MediaPN] = partNumber;
    fields[RecordField::Result] = QStringLiteral("Degaussed");
    return records::makeRecordLine(number, fields);
}

// Records 1 to 6; the numbers of the matching records, newest first.
RecordLines sampleLines()
{
    // Each record's number must stay its line index plus one, because numbersOf() counts on it.
    // The literal of record 5 is cut in two after \xC4, since the hex escape would otherwise take
    // the following 5 as one more digit.
    RecordLines lines;
    lines.append(line(1, QStringLiteral("05 Mar 2024"), QStringLiteral("Acme Bank"), QStringLiteral("WD-12AB")));
    lines.append(line(2, QStringLiteral("06 Mar 2024"), QStringLiteral("City Hospital"), QStringLiteral("ST-900"),
                      QStringLiteral("WD20EFRX")));
    lines.append(line(3, QStringLiteral("06 Apr 2024"), QStringLiteral("ACME Bank"), QStringLiteral("HG-31")));
    lines.append(line(4, QStringLiteral("01 May 2024"), QStringLiteral("Stadtwerke"), QStringLiteral("12")));
    // Written by the Windows program: Windows-1252, not UTF-8.
    lines.appendRaw("5, 02 May 2024, 09:00:00, , , , , , , , , , M\xDCLLER GmbH, , , SN-\xC4"
                    "5, , , , , , , , ");
    // The same owner as record 5, here in mixed case and given as text rather than raw bytes; one
    // query has to find both.
    lines.append(line(6, QStringLiteral("03 May 2024"), QStringLiteral("Müller GmbH"), QStringLiteral("X 7")));
    return lines;
}

// Keeps the order of the indices, so comparing the result also checks that matches come newest
// first. It gives the right numbers only for lines without a header among them.
QList<qsizetype> numbersOf(const std::vector<qsizetype>& lineIndices)
{
    QList<qsizetype> numbers;
    for (const qsizetype index : lineIndices)
        numbers.append(index + 1);
    return numbers;
}

} // namespace

class TestRecordSearch : public QObject {
    Q_OBJECT

private slots:
    void matchesSerialOwnerDateAndNumber_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<qsizetype>>("records");
        QTest::newRow("serial, part of it") << "12ab" << QList<qsizetype>{1};
        QTest::newRow("owner, any case") << "acme bank" << QList<qsizetype>{3, 1};
        QTest::newRow("date as listed") << "06 Mar 2024" << QList<qsizetype>{2};
        QTest::newRow("month of the dates") << "mar 2024" << QList<qsizetype>{2, 1};
        QTest::newRow("blanks around the query") << "  City  " << QList<qsizetype>{2};
        // No record 12: record 4's serial "12" and record 1's.
        QTest::newRow("number and serials") << "12" << QList<qsizetype>{4, 1};
        // Record 3 by its number and its serial; every date holds a 3, and
        // record 6's is "03 May 2024", but a number is no date.
        QTest::newRow("number alone, not in the dates") << "3" << QList<qsizetype>{3};
        // Record 2 by its number first, then the serials and part numbers
        // holding a 2, newest first; not the 2024 of every date.
        QTest::newRow("the numbered record first") << "2" << QList<qsizetype>{2, 4, 1};
        // Record 3 is not found because its number is 3, not 03. Record 6's date starts with 03,
        // but a query of digits alone does not look in dates, and no serial or part number holds
        // 03.
        QTest::newRow("number is matched whole") << "03" << QList<qsizetype>{};
        QTest::newRow("day typed as a date") << "03 may" << QList<qsizetype>{6};
        QTest::newRow("year typed as a date") << "may 2024" << QList<qsizetype>{6, 5, 4};
        QTest::newRow("media part number") << "wd20" << QList<qsizetype>{2};
        // Record 2 has a part number of its own and record 5 has none, so four of the six remain.
        QTest::newRow("part number of most") << "PN-778" << QList<qsizetype>{6, 4, 3, 1};
        QTest::newRow("other fields are not searched") << "Finance" << QList<qsizetype>{};
        // Record 1 has owner Acme Bank and serial WD-12AB. The query would match if the index ran
        // the two values together with a blank.
        QTest::newRow("not across two fields") << "bank wd" << QList<qsizetype>{};
        QTest::newRow("Windows-1252 line, folded") << "müller" << QList<qsizetype>{6, 5};
        QTest::newRow("non-ASCII serial") << "sn-ä" << QList<qsizetype>{5};
        QTest::newRow("blank inside a serial") << "x 7" << QList<qsizetype>{6};
        QTest::newRow("nothing") << "zzz" << QList<qsizetype>{};
    }

    void matchesSerialOwnerDateAndNumber()
    {
        QFETCH(QString, query);
        QFETCH(QList<qsizetype>, records);
        const RecordLines lines = sampleLines();
        RecordSearchIndex index;
        QVERIFY(index.update(lines));
        RecordFilter filter;
        QCOMPARE(numbersOf(filter.apply(index, query)), records);
        QVERIFY(filter.active());
    }

    // One filter takes all the queries in turn and may build on its earlier result, while a fresh
    // filter answers each from nothing. Both must agree when a query grows, when it shrinks, as
    // from "acme b" to "ac", and when it changes to something unrelated.
    void typingOnNarrowsAndClearingShowsAll()
    {
        const RecordLines lines = sampleLines();
        RecordSearchIndex index;
        index.update(lines);
        RecordFilter filter;
        // "06" is a number, "06 m" a date: the second looks where the first
        // did not.
        const QStringList typed{"a", "ac", "acm", "acme", "acme ", "acme b", "ac", "s", "st", "0", "06", "06 ",
                                "06 m", "06 mar", "2", "20", "202", "2024", ""};
        for (const QString& query : typed) {
            RecordFilter fresh;
            QCOMPARE(numbersOf(filter.apply(index, query)), numbersOf(fresh.apply(index, query)));
        }
        // An empty query leaves the filter inactive with an empty list. A caller must ask active()
        // to tell this from a query that matched nothing.
        QVERIFY(!filter.active());
        QVERIFY(filter.newestFirst().empty());
    }

    void recordsStoredWhileFilteredAreFound()
    {
        RecordLines lines = sampleLines();
        RecordSearchIndex index;
        index.update(lines);
        RecordFilter filter;
        QCOMPARE(numbersOf(filter.apply(index, u"acm")), (QList<qsizetype>{3, 1}));
        // The next query only lengthens "acm", so narrowing the earlier matches 3 and 1 would miss
        // this record. The filter has to notice that the index has grown.
        lines.append(line(7, QStringLiteral("04 May 2024"), QStringLiteral("Acme Bank"), QStringLiteral("NEW")));
        QVERIFY(!index.upToDate(lines));
        QVERIFY(index.update(lines));
        QCOMPARE(numbersOf(filter.apply(index, u"acme")), (QList<qsizetype>{7, 3, 1}));
    }

    void indexesInSlicesAndStartsAgainForAnotherDatabase()
    {
        RecordLines lines = sampleLines();
        RecordSearchIndex index;
        // The second argument limits how many lines one call takes in, and the result says whether
        // all are indexed. Six lines need two calls: four and false, then the last two and true.
        QVERIFY(!index.update(lines, 4));
        QCOMPARE(index.indexedLines(), 4);
        QVERIFY(index.update(lines, 4));
        RecordFilter filter;
        QCOMPARE(numbersOf(filter.apply(index, u"müller")), (QList<qsizetype>{6, 5}));

        // The database was archived: an empty file, then one new record.
        lines.clear();
        lines.append(line(1, QStringLiteral("07 May 2024"), QStringLiteral("Zeta"), QStringLiteral("Z1")));
        QVERIFY(index.update(lines));
        // The same query comes next, and the filter's earlier matches are line indices 5 and 4,
        // which no longer exist. Without this call it could answer from them.
        filter.invalidate();
        QCOMPARE(numbersOf(filter.apply(index, u"müller")), QList<qsizetype>{});
        QCOMPARE(numbersOf(filter.apply(index, u"1")), QList<qsizetype>{1});
    }

    void headerLinesAndHandEditedNumbers()
    {
        // An archive copy put in place of the database: a header line first,
        // so each record's number is one less than its line's position.
        RecordLines lines;
        lines.append(records::MakeFileHeader());
        lines.append(line(1, QStringLiteral("05 Mar 2024"), QStringLiteral("Acme"), QStringLiteral("A")));
        lines.append(line(2, QStringLiteral("06 Mar 2024"), QStringLiteral("Acme"), QStringLiteral("B")));
        RecordSearchIndex index;
        index.update(lines);
        // The number is read from the line's own text. Record 2 is at line index 2 because the
        // header takes index 0; going by position would give index 1 for it, and would find a
        // record 3 that is not there.
        QCOMPARE(index.find("2").byNumber, (std::vector<qsizetype>{2}));
        QCOMPARE(index.find("1").byNumber, (std::vector<qsizetype>{1}));
        QCOMPARE(index.find("3").byNumber, std::vector<qsizetype>{});
        RecordFilter filter;
        // The header's column names are not record values, so searching for them must find
        // nothing.
        QCOMPARE(filter.apply(index, u"Record"), std::vector<qsizetype>{});
        QCOMPARE(filter.apply(index, u"media sn"), std::vector<qsizetype>{});
    }

    void listShowsTheFilteredRecords()
    {
        const RecordLines lines = sampleLines();
        records::RecordListModel model(lines);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        RecordSearchIndex index;
        index.update(lines);
        RecordFilter filter;
        // Takes line indices in the order they are to be shown: 2 and 0 here, which become rows
        // for records 3 and 1.
        model.showOnly(filter.apply(index, u"acme"));
        QVERIFY(model.filtered());
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.rowToRecordNumber(0), 3);
        QCOMPARE(model.rowToRecordNumber(1), 1);
        QCOMPARE(model.data(model.index(0, 4)).toString(), QStringLiteral(" HG-31"));
        // The limit is the two rows shown, not the six lines behind them.
        QCOMPARE(model.rowToRecordIndex(2), -1);

        // Leaves the filtered view and brings back a row for each of the six records, newest on
        // top.
        model.showAll();
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.rowToRecordNumber(0), 6);
    }
};

QTEST_GUILESS_MAIN(TestRecordSearch)
#include "tst_record_search.moc"
