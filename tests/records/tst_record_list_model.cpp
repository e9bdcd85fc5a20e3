/*
 * Checks how RecordListModel presents the lines of a RecordLines as a table. A test fills the
 * lines, builds the model over them and compares what data() and the row lookups answer. The model
 * refers to lines that can change after it is built, so a test that changes them calls refresh()
 * before it expects other rows. Rows run from the newest line down, and file header lines take no
 * row. Where a QAbstractItemModelTester is attached, it also checks the model's signals and
 * indexes while the test runs.
 */
#include "records/record_fields.h"
#include "records/record_list_model.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using records::RecordLines;
using records::RecordListModel;

namespace {

// The number goes into the time, serial and part number too, so each row's cells show which record
// they came from: 3 gives 10:00:03, SN 3 and PN-3. Keep it to one digit, or the time is no longer
// a valid one.
QString recordLine(int number, const QString& date)
{
    records::RecordFields fields;
    fields[records::RecordField::Date] = date;
    fields[records::RecordField::Time] = QStringLiteral("10:00:0%1").arg(number);
    fields[records::RecordField::MediaSN] = QStringLiteral("SN %1").arg(number);
    fields[records::RecordField::MediaPN] = QStringLiteral("PN-%1").arg(number);
    fields[records::RecordField::CapacitorVoltage] = QStringLiteral("385");
    fields[records::RecordField::MagneticFieldGauss] = QStringLiteral("9500");
    fields[records::RecordField::Result] = QStringLiteral("Degaussed and Crushed");
    return records::makeRecordLine(number, fields);
}

// Reads the cells through index() and data() as a view would. A cell without a value comes back as
// an empty string, so the list has one entry per column however short the line is.
QStringList rowTexts(const RecordListModel& model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts.append(model.data(model.index(row, column)).toString());
    return texts;
}

} // namespace

class TestRecordListModel : public QObject {
    Q_OBJECT

private slots:
    void columns()
    {
        RecordLines lines;
        RecordListModel model(lines);
        const QStringList headers{"Record", "Date", "Time", "Media P/N", "Media S/N", "Capacitor Voltage",
                                  "Magnetic Field Gauss", "Degaussed/Destroyed"};
        const QList<int> widths{70, 100, 100, 90, 90, 140, 150, 200};
        QCOMPARE(model.columnCount(), headers.size());
        // The count is compared first because a failed QCOMPARE leaves the test; at(column) then
        // stays inside both lists, which have eight entries each.
        for (int column = 0; column < model.columnCount(); ++column) {
            QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), headers.at(column));
            QCOMPARE(records::kRecordListColumns[static_cast<size_t>(column)].width, widths.at(column));
        }
    }

    void newestRecordOnTop()
    {
        RecordLines lines;
        RecordListModel model(lines);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int number = 1; number <= 3; ++number)
            lines.append(recordLine(number, QStringLiteral("0%1 Jan 2026").arg(number)));
        // The model was built over no lines, so the three records appended since become rows only
        // here.
        model.refresh();

        QCOMPARE(model.rowCount(), 3);
        // Values after the first keep the blank that follows the comma in the stored line, so the
        // expected texts start with one. Part number comes before serial number in the list.
        QCOMPARE(rowTexts(model, 0), (QStringList{"3", " 03 Jan 2026", " 10:00:03", " PN-3", " SN 3", " 385",
                                                  " 9500", " Degaussed and Crushed"}));
        QCOMPARE(model.data(model.index(2, 0)).toString(), QStringLiteral("1"));
        for (int row = 0; row < 3; ++row) {
            // With three lines, row 0 is line index 2 and record number 3, and row 2 is index 0
            // and number 1.
            QCOMPARE(model.rowToRecordNumber(row), 3 - row);
            QCOMPARE(model.rowToRecordIndex(row), 2 - row);
        }
        QCOMPARE(model.rowToRecordIndex(3), -1);
    }

    void rowsMapToTheirOwnLines_data()
    {
        QTest::addColumn<QByteArray>("file");
        // Holds the expected line index for each row from the top down, so its size is also the
        // expected row count.
        QTest::addColumn<QList<qsizetype>>("lineOfRow");
        const QByteArray header = records::MakeFileHeader().toUtf8() + "\r\n";
        QTest::newRow("no header") << QByteArray("1, a, \r\n2, b, \r\n") << QList<qsizetype>{1, 0};
        QTest::newRow("header on top") << header + "1, a, \r\n2, b, \r\n" << QList<qsizetype>{2, 1};
        QTest::newRow("header between") << "1, a, \r\n" + header + "2, b, \r\n" << QList<qsizetype>{2, 0};
        QTest::newRow("only a header") << header << QList<qsizetype>{};
    }

    void rowsMapToTheirOwnLines()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<qsizetype>, lineOfRow);
        RecordLines lines;
        lines.assign(file);
        RecordListModel model(lines);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), lineOfRow.size());
        for (int row = 0; row < model.rowCount(); ++row) {
            const qsizetype index = lineOfRow.at(row);
            QCOMPARE(model.rowToRecordIndex(row), index);
            // The number comes from the line's position, header lines included, not from the text.
            // With the header on top, the first row is line index 2 and has number 3, although its
            // first column shows 2.
            QCOMPARE(model.rowToRecordNumber(row), index + 1);
            QCOMPARE(model.data(model.index(row, 0)).toString(), lines.line(index).section(u',', 0, 0));
        }
    }

    void shortAndEmptyLinesShowEmptyColumns()
    {
        RecordLines lines;
        lines.assign(QByteArray("\r\n7, 01 Jan\r\n"));
        RecordListModel model(lines);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(rowTexts(model, 0), (QStringList{"7", " 01 Jan", "", "", "", "", "", ""}));
        QCOMPARE(rowTexts(model, 1), QStringList(8, QString()));
    }

    // A stored value is shown whole, whatever bytes a damaged file put in it.
    void damagedValuesAreShownWhole()
    {
        QByteArray line = recordLine(7, QStringLiteral("14 Mar 2026")).toUtf8() + "\r\n";
        // The length is passed because the literal would otherwise end at its zero byte: 9 bytes,
        // the zero and 11 more make 21. The expected value has 22, with the leading blank.
        line.replace("Degaussed and Crushed", QByteArray("Degaussed\0and Crushed", 21));
        RecordLines lines;
        lines.assign(line);
        RecordListModel model(lines);
        QCOMPARE(model.rowCount(), 1);
        const QString result = model.data(model.index(0, 7)).toString();
        QCOMPARE(result, QString::fromUtf8(QByteArray(" Degaussed\0and Crushed", 22)));
    }

    // The window refills the list after each run; rows must stay sound
    // while lines change underneath between refills.
    void refreshAfterChanges()
    {
        RecordLines lines;
        lines.append(recordLine(1, QStringLiteral("01 Jan 2026")));
        RecordListModel model(lines);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(rowTexts(model, 0).first(), QStringLiteral("1"));

        lines.append(recordLine(2, QStringLiteral("02 Jan 2026")));
        // Until refresh() the model keeps the one row it had, and that row keeps showing record 1
        // rather than moving to the new line.
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(rowTexts(model, 0).first(), QStringLiteral("1"));
        model.refresh();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(rowTexts(model, 0).first(), QStringLiteral("2"));

        lines.clear();
        // The lines are gone but the model has not been told. Asking for row 0 must give eight
        // empty texts instead of reading past the end.
        QCOMPARE(rowTexts(model, 0), QStringList(8, QString()));
        model.refresh();
        QCOMPARE(model.rowCount(), 0);
    }

    // A row is marked by what the check finds in its own line, asked again
    // whenever the rules change.
    void rowsThatFellShortAreMarked()
    {
        RecordLines lines;
        for (int number = 1; number <= 3; ++number)
            lines.append(recordLine(number, QStringLiteral("0%1 Jan 2026").arg(number)));
        RecordListModel model(lines);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Gives one text per row, empty where the row is not marked. A tooltip that differs from
        // the shortfall is put into the text itself, so the comparison fails and shows it.
        const auto marks = [&model] {
            QStringList found;
            for (int row = 0; row < model.rowCount(); ++row) {
                const QString shortfall = model.data(model.index(row, 4), RecordListModel::ShortfallRole).toString();
                // The tip says the same on every cell of the row.
                const QString tip = model.data(model.index(row, 0), Qt::ToolTipRole).toString();
                found.append(tip == shortfall ? shortfall : QStringLiteral("tip differs: ") + tip);
            }
            return found;
        };
        QCOMPARE(marks(), QStringList(3, QString()));

        QString marked = QStringLiteral(" SN 2");
        model.setShortfallCheck([&marked](const QStringList& pieces, qsizetype lineIndex) {
            return pieces.value(int(records::RecordField::MediaSN)) == marked
                ? QStringLiteral("line %1 short").arg(lineIndex)
                : QString();
        });
        QCOMPARE(marks(), (QStringList{QString(), QStringLiteral("line 1 short"), QString()}));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        marked = QStringLiteral(" SN 3");
        model.shortfallsChanged();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(marks(), (QStringList{QStringLiteral("line 2 short"), QString(), QString()}));
        // The displayed columns stay as they are.
        QCOMPARE(rowTexts(model, 0).first(), QStringLiteral("3"));
    }
};

// The model needs no window, so the tests run with a core application only.
QTEST_GUILESS_MAIN(TestRecordListModel)
#include "tst_record_list_model.moc"
