// The record list of the main window and the viewer that shows a clicked
// record in the panel's fields.

#include "window_rig.h"

#include "app/panel_fields.h"

#include "cvlib/cv_labeled_edit.h"
#include "records/record_fields.h"
#include "records/record_list_model.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

using namespace app;

using records::RecordField;
using records::RecordFields;

namespace {

// Every field of record `number` has its own text, most of them with blanks
// inside, so a field that lands in the wrong control shows.
RecordFields sampleRecord(int number)
{
    // The date and time templates put a fixed 0 before the number, so records are meant to be
    // numbered 1 to 9: 3 gives "03 Mar 2026" and "10:03:00", while 12 would give "012 Mar 2026".
    const QString n = QString::number(number);
    RecordFields f;
    f[RecordField::Date] = QStringLiteral("0%1 Mar 2026").arg(n);
    f[RecordField::Time] = QStringLiteral("10:0%1:00").arg(n);
    // The same text for all numbers, so the machine name cannot tell two records apart. The media
    // type below is fixed too.
    f[RecordField::Machine] = QStringLiteral("Degauss & Crush");
    f[RecordField::Model] = QStringLiteral("TD-2 Mk ") + n;
    f[RecordField::SN] = QStringLiteral("SN 100") + n;
    f[RecordField::FW] = QStringLiteral("1.0") + n;
    f[RecordField::Cycles] = QStringLiteral("500") + n;
    f[RecordField::Company] = QStringLiteral("Acme Data ") + n;
    f[RecordField::Operator] = QStringLiteral("J Bloggs ") + n;
    f[RecordField::Supervisor] = QStringLiteral("A Smith ") + n;
    f[RecordField::Site] = QStringLiteral("Site ") + n;
    f[RecordField::MediaOwner] = QStringLiteral("First Bank ") + n;
    f[RecordField::MediaDepartment] = QStringLiteral("IT ") + n;
    // Must stay an entry of the type list. Tests choose another type before they click, and then
    // expect the viewer to switch the list to Tape.
    f[RecordField::MediaType] = QStringLiteral("Tape");
    f[RecordField::MediaSN] = QStringLiteral("WD-WCC ") + n;
    f[RecordField::MediaCapacity] = n + QStringLiteral(" TB");
    f[RecordField::MediaPN] = QStringLiteral("PN ") + n;
    f[RecordField::MediaClass] = QStringLiteral("Secret ") + n;
    f[RecordField::MediaRemarks] = QStringLiteral("rack ") + n;
    f[RecordField::CapacitorVoltage] = QStringLiteral("38") + n;
    f[RecordField::MagneticFieldGauss] = QStringLiteral("950") + n;
    f[RecordField::Result] = QStringLiteral("Degaussed and Crushed ") + n;
    return f;
}

// One record as UTF-8 bytes without a line ending, because fileOf adds that. The leading number in
// the line is the same one that sampleRecord builds its texts from.
QByteArray sampleLine(int number)
{
    return records::makeRecordLine(number, sampleRecord(number)).toUtf8();
}

// The database file: each line ended by CR LF, as the program writes it.
QByteArray fileOf(const QList<QByteArray>& lines)
{
    // An empty entry in the list becomes a bare CR LF, which is how a test gets a blank line into
    // the database.
    QByteArray file;
    for (const QByteArray& line : lines)
        file += line + "\r\n";
    return file;
}

// The control that must show each field of a viewed record, by name.
QList<std::pair<RecordField, QString>> viewerControls()
{
    QList<std::pair<RecordField, QString>> controls;
    for (const PanelField& panel : kPanelFields) {
        // The media type is shown in a combo box, and shownText looks its control up as a
        // QLineEdit. Tests check that field separately through ComboMediaInfoType.
        if (panel.field != RecordField::MediaType)
            controls.append({panel.field, QString::fromLatin1(panel.objectName)});
    }
    return controls;
}

// Works for line edits alone, since the lookup is typed. The name is the object name from
// kPanelFields.
QString shownText(const WindowRig& rig, const QString& name)
{
    return rig.control<QLineEdit>(name)->text();
}

// Takes a snapshot of the panel as 22 texts: 21 line edits in the order below, then the media
// type. Tests index into it, with the date at 0, the time at 1 and the type last, so a change of
// order or count here must be carried over to them.
QStringList allFieldTexts(const WindowRig& rig)
{
    QStringList texts;
    for (const RecordField field : {RecordField::Date, RecordField::Time, RecordField::Machine, RecordField::Model,
                                    RecordField::SN, RecordField::FW, RecordField::Cycles, RecordField::Company,
                                    RecordField::Operator, RecordField::Supervisor, RecordField::Site,
                                    RecordField::MediaOwner, RecordField::MediaDepartment, RecordField::MediaSN,
                                    RecordField::MediaCapacity, RecordField::MediaPN, RecordField::MediaClass,
                                    RecordField::MediaRemarks, RecordField::CapacitorVoltage,
                                    RecordField::MagneticFieldGauss, RecordField::Result})
        texts.append(shownText(rig, QString::fromLatin1(panelField(field).objectName)));
    texts.append(rig.control<QComboBox>("ComboMediaInfoType")->currentText());
    return texts;
}

QTableView* listOf(const WindowRig& rig)
{
    return rig.control<QTableView>("ListBox");
}

// Reads the model's display text instead of what is painted, so leading blanks, tabs and cut-off
// cells are compared exactly.
QString cell(const WindowRig& rig, int row, int column)
{
    const QAbstractItemModel* model = listOf(rig)->model();
    return model->data(model->index(row, column)).toString();
}

// The list's columns for one row, in order.
QStringList rowTexts(const WindowRig& rig, int row)
{
    QStringList texts;
    for (int column = 0; column < listOf(rig)->model()->columnCount(); ++column)
        texts.append(cell(rig, row, column));
    return texts;
}

// The columns a record line gives: its number alone, then each field with
// the blank that followed its comma.
QStringList expectedRow(int number, const RecordFields& fields)
{
    QStringList texts{QString::number(number)};
    // Starts at 1 because column 0 is the number, which has no comma and so no blank before it.
    // For record 3 the first two texts are "3" and " 03 Mar 2026".
    for (size_t column = 1; column < records::kRecordListColumns.size(); ++column)
        texts.append(QLatin1Char(' ') + fields[records::kRecordListColumns[column].field]);
    return texts;
}

// Clicks the middle of the row's cell in column 1. The row must be scrolled into view, because the
// position comes from the cell's rectangle on screen. Modifiers such as Ctrl and Shift extend the
// selection as they would for the operator.
void clickRow(const WindowRig& rig, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTableView* list = listOf(rig);
    const QRect rect = list->visualRect(list->model()->index(row, 1));
    // An item view takes its mouse input on the viewport, and visualRect gives viewport
    // coordinates, so the click has to go there and not to the table itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
}

QList<int> highlightedRows(const WindowRig& rig)
{
    QList<int> rows;
    for (const QModelIndex& index : listOf(rig)->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model promises no order, and after Ctrl clicks it may follow the clicks.
    // Sorting lets tests compare with a plain ascending list.
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

// Drives the real main window through simulated clicks and keys. A test writes a database file and
// builds the window with startWith, then compares the list's rows and the panel's controls with
// texts made by sampleRecord. The list runs from newest to oldest, so with three plain records row
// 0 is record 3 and row 2 is record 1; the row numbers in the tests depend on that.
class TestRecordViewer : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so no window, database or
    // recorded message box carries over. The window itself is not built yet, which leaves room to
    // prepare the rig first.
    void init() { m_rig = std::make_unique<WindowRig>(); }
    void cleanup() { m_rig.reset(); }

    void newestRecordOnTopAndClickShowsItWhole();
    void viewingLocksThePanelAndStopsTheClock();
    void enterOnARowShowsItFromTheKeyboard();
    void laterClicksKeepTheFirstSavedEntries();
    void severalRowsCanBeHighlighted();
    void fieldTextsInListAndViewer_data();
    void fieldTextsInListAndViewer();
    void mediaTypeSelectsTheTypeList_data();
    void mediaTypeSelectsTheTypeList();
    void headerLinesAreNoRows_data();
    void headerLinesAreNoRows();
    void shortAndEmptyLinesShowEmptyColumns();
    void badRecordNumberShowsTheErrorOnly_data();
    void badRecordNumberShowsTheErrorOnly();
    void refillPutsTheNewRecordOnTopUnhighlighted();
    void resumeRemovesEveryHighlight();
    void noticesMoveNothingUnderThePointer();
    void resumeGivesBackTheOperatorsType_data();
    void resumeGivesBackTheOperatorsType();

private:
    // Starts the main window on a database file of these lines and shows it.
    WindowRig& startWith(const QList<QByteArray>& lines)
    {
        // The file has to be in place before build(), because the tests expect its rows in the
        // list without asking for a reload.
        if (!QDir().mkpath(m_rig->fakes.programFolder())
            || !writeFile(m_rig->fakes.defaultDatabasePath(), fileOf(lines)))
            qFatal("cannot write the database file");
        TMainForm& form = m_rig->build();
        form.show();
        // Clicks are aimed by the geometry of the cells, so the window must be laid out and on
        // screen before a test goes on.
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("the main window is not shown");
        return *m_rig;
    }

    std::unique_ptr<WindowRig> m_rig;
};

// The rows come in reverse file order, with nothing highlighted at the start, and one click fills
// all controls of the panel from the clicked record.
void TestRecordViewer::newestRecordOnTopAndClickShowsItWhole()
{
    WindowRig& form = startWith({sampleLine(1), sampleLine(2), sampleLine(3)});

    QCOMPARE(listOf(form)->model()->rowCount(), 3);
    QCOMPARE(rowTexts(form, 0), expectedRow(3, sampleRecord(3)));
    QCOMPARE(rowTexts(form, 1), expectedRow(2, sampleRecord(2)));
    QCOMPARE(rowTexts(form, 2), expectedRow(1, sampleRecord(1)));
    QVERIFY(highlightedRows(form).isEmpty());

    // Sets a type other than the record's, so that index 2 afterwards can come from nothing but
    // the click.
    form.type("ComboMediaInfoType", QStringLiteral("HDD"));
    clickRow(form, 0);

    const RecordFields shown = sampleRecord(3);
    for (const auto& [field, name] : viewerControls())
        QCOMPARE(shownText(form, name), shown[field]);
    QCOMPARE(form.control<QComboBox>("ComboMediaInfoType")->currentIndex(), 2);
    QCOMPARE(form.control<QComboBox>("ComboMediaInfoType")->currentText(), QStringLiteral("Tape"));
    QCOMPARE(highlightedRows(form), QList<int>{0});
    QVERIFY(form.fakes.boxes.shown.isEmpty());
}

// Starts on row 0, moves down one row and presses Return. Row 1 of three is record 2, so showing
// record 3 would mean that the key press was not followed.
void TestRecordViewer::enterOnARowShowsItFromTheKeyboard()
{
    WindowRig& form = startWith({sampleLine(1), sampleLine(2), sampleLine(3)});
    listOf(form)->setFocus();
    listOf(form)->setCurrentIndex(listOf(form)->model()->index(0, 0));

    QTest::keyClick(listOf(form), Qt::Key_Down);
    QTest::keyClick(listOf(form), Qt::Key_Return);

    QCOMPARE(shownText(form, QStringLiteral("EditCompanyName")), sampleRecord(2)[RecordField::Company]);
    // The button is disabled while no record is viewed, as the viewing test checks, so its being
    // enabled shows that viewing has begun.
    QVERIFY(form.enabled("ButtonRefresh"));
    QVERIFY(form.fakes.boxes.shown.isEmpty());
}

void TestRecordViewer::viewingLocksThePanelAndStopsTheClock()
{
    WindowRig& form = startWith({sampleLine(1), sampleLine(2)});
    QVERIFY(form.session().clockRunning());
    QVERIFY(!form.enabled("ButtonRefresh"));
    // Set before the click, so there is a note for the viewing to hide.
    form.session().setDestroyedBeforeNote(QStringLiteral("Media S/N X was destroyed before: record 1, 01 Dec 2026"));
    auto* viewingLine = form.control<QLabel>("LabelViewingRecord");
    // isVisibleTo asks whether the label itself is hidden within the form, regardless of whether
    // the form is on screen.
    QVERIFY(!viewingLine->isVisibleTo(form.form.get()));

    // With two records, row 1 is record 1.
    clickRow(form, 1);

    // Said plainly, and the note about the last run's medium is gone.
    QCOMPARE(viewingLine->text(), QStringLiteral("Viewing record 1 \u2014 Resume to go back"));
    QVERIFY(viewingLine->isVisibleTo(form.form.get()));
    QVERIFY(!form.control("LabelDestroyedBefore")->isVisibleTo(form.form.get()));
    // A click while already viewing must update the line as well as the fields. From here on the
    // panel shows record 2.
    clickRow(form, 0);
    QCOMPARE(viewingLine->text(), QStringLiteral("Viewing record 2 \u2014 Resume to go back"));

    QVERIFY(!form.session().clockRunning());
    for (const char* group : {"GroupBoxCompany", "GroupBoxMediaOwner", "GroupBoxMediaInfo"})
        QVERIFY2(!form.enabled(group), group);
    // The machine fields are asked relative to their group, so this checks that they were not
    // disabled one by one. It says nothing about the state of the group.
    for (const char* field : {"EditDate", "EditTime", "EditMachineType", "EditMachineModel", "EditMachineSN",
                              "EditMachineFW", "EditMachineCycles"})
        QVERIFY2(form.control(field)->isEnabledTo(form.control("GroupBoxMachine")), field);
    QVERIFY(form.enabled("ButtonPrint"));
    QVERIFY(form.enabled("ButtonRefresh"));
    // Disabled in their own right, not only through their disabled groups.
    QVERIFY(!form.control("ButtonClearCompany")->isEnabledTo(form.control("GroupBoxCompany")));
    QVERIFY(!form.control("ButtonClearMedia")->isEnabledTo(form.control("GroupBoxMediaOwner")));
    QVERIFY(!form.enabled("ButtonDestroy"));
    QVERIFY(!form.enabled("RadioErase"));
    // The list has to stay usable, or the operator could not go from one viewed record to another.
    QVERIFY(listOf(form)->isEnabled());
    // The record's own date and time, not the clock's.
    QCOMPARE(shownText(form, QStringLiteral("EditDate")), sampleRecord(2)[RecordField::Date]);
    QCOMPARE(shownText(form, QStringLiteral("EditTime")), sampleRecord(2)[RecordField::Time]);

    form.click("ButtonRefresh");
    QVERIFY(!viewingLine->isVisibleTo(form.form.get()));
}

// The first click saves what the operator typed. By the second click the fields hold record 3's
// texts, and saving again would replace the operator's entries with them.
void TestRecordViewer::laterClicksKeepTheFirstSavedEntries()
{
    WindowRig& form = startWith({sampleLine(1), sampleLine(2), sampleLine(3)});
    std::array<QByteArray, 6> typed;
    for (int i = 0; i < UserFields().size(); ++i) {
        form.type(panelField(UserFields()[i]).objectName, QStringLiteral("typed %1 Þ").arg(i));
        // The session keeps the saved entries as UTF-8 bytes. The letter Þ takes two bytes there,
        // so a wrong conversion would show in the comparison.
        typed[size_t(i)] = QStringLiteral("typed %1 Þ").arg(i).toUtf8();
    }

    clickRow(form, 0);
    QCOMPARE(form.session().StoredUserFields(), typed);
    QCOMPARE(shownText(form, QStringLiteral("EditCompanyName")), sampleRecord(3)[RecordField::Company]);

    clickRow(form, 2);
    QCOMPARE(form.session().StoredUserFields(), typed);
    for (const auto& [field, name] : viewerControls())
        QCOMPARE(shownText(form, name), sampleRecord(1)[field]);
    QCOMPARE(highlightedRows(form), QList<int>{2});
}

// Ctrl adds rows to the selection without dropping the earlier ones. With four records, row 3 is
// record 1, and that is the record the panel must show.
void TestRecordViewer::severalRowsCanBeHighlighted()
{
    WindowRig& form = startWith({sampleLine(1), sampleLine(2), sampleLine(3), sampleLine(4)});

    clickRow(form, 0);
    clickRow(form, 2, Qt::ControlModifier);
    clickRow(form, 3, Qt::ControlModifier);

    QCOMPARE(highlightedRows(form), (QList<int>{0, 2, 3}));
    // The row clicked last is the one shown.
    QCOMPARE(shownText(form, QStringLiteral("EditMediaInfoSN")), sampleRecord(1)[RecordField::MediaSN]);
}

void TestRecordViewer::fieldTextsInListAndViewer_data()
{
    // "stored" is the text put into the record, "column" what the list shows and "viewed" what the
    // panel shows. The list keeps the text as it stands in the file, with the blank after the
    // comma, while the viewer trims both ends.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("windows1252");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("viewed");

    QTest::newRow("blanks inside") << "WD 20 EFRX" << false << " WD 20 EFRX" << "WD 20 EFRX";
    // Two stored blanks and the one after the comma make three in the list, and none are left in
    // the viewer.
    QTest::newRow("padded") << "  WD 20  " << false << "   WD 20  " << "WD 20";
    QTest::newRow("tabs at the ends") << "\tWD 20\t" << false << " \tWD 20\t" << "WD 20";
    QTest::newRow("empty") << "" << false << " " << "";
    QTest::newRow("thorn, UTF-8") << "Þór Þ 12" << false << " Þór Þ 12" << "Þór Þ 12";
    // In Windows-1252 "Þó" is the bytes DE F3, which is not valid UTF-8, so the reader has to fall
    // back to the other encoding for this line.
    QTest::newRow("thorn, Windows-1252") << "Þór Þ 12" << true << " Þór Þ 12" << "Þór Þ 12";
}

void TestRecordViewer::fieldTextsInListAndViewer()
{
    QFETCH(QString, stored);
    QFETCH(bool, windows1252);
    QFETCH(QString, column);
    QFETCH(QString, viewed);
    RecordFields fields = sampleRecord(2);
    // The same text goes into three fields: P/N and result are checked in both the list and the
    // panel, the company in the panel.
    fields[RecordField::MediaPN] = stored;
    fields[RecordField::Company] = stored;
    fields[RecordField::Result] = stored;
    const QString line = records::makeRecordLine(2, fields);
    // For these letters Latin-1 and Windows-1252 have the same bytes, so toLatin1 serves for both.
    // The first line is plain ASCII and reads the same in either encoding.
    WindowRig& form = startWith({sampleLine(1), windows1252 ? line.toLatin1() : line.toUtf8()});

    QCOMPARE(cell(form, 0, 3), column); // "Media P/N"
    QCOMPARE(cell(form, 0, 7), column); // "Degaussed/Destroyed"
    // A neighbouring field must come through unchanged, which shows that the odd text did not
    // shift the columns.
    QCOMPARE(cell(form, 0, 1), QStringLiteral(" 02 Mar 2026"));

    clickRow(form, 0);
    QCOMPARE(shownText(form, QStringLiteral("EditMediaInfoPN")), viewed);
    QCOMPARE(shownText(form, QStringLiteral("EditCompanyName")), viewed);
    QCOMPARE(shownText(form, QStringLiteral("EditResult")), viewed);
    QCOMPARE(shownText(form, QStringLiteral("EditMediaInfoSN")), fields[RecordField::MediaSN]);
}

void TestRecordViewer::mediaTypeSelectsTheTypeList_data()
{
    QTest::addColumn<QString>("stored");
    // The index in the type list: HDD is 0, SSD 1 and Tape 2. A text that matches no entry falls
    // back to 0.
    QTest::addColumn<int>("entry");

    QTest::newRow("HDD") << "HDD" << 0;
    QTest::newRow("SSD") << "SSD" << 1;
    QTest::newRow("Tape") << "Tape" << 2;
    QTest::newRow("Unknown") << "Unknown" << 0;
    // Blanks at the ends are trimmed before the match, but the next row shows that the case of the
    // letters must agree.
    QTest::newRow("padded SSD") << "  SSD " << 1;
    QTest::newRow("other case") << "ssd" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestRecordViewer::mediaTypeSelectsTheTypeList()
{
    QFETCH(QString, stored);
    QFETCH(int, entry);
    RecordFields fields = sampleRecord(1);
    fields[RecordField::MediaType] = stored;
    WindowRig& form = startWith({records::makeRecordLine(1, fields).toUtf8()});
    // The operator's last choice must not survive into the viewed record.
    form.type("ComboMediaInfoType", QStringLiteral("Tape"));
    // If the record is itself a Tape, the earlier choice has to be something else, or the test
    // would pass without the click changing anything.
    if (entry == 2)
        form.type("ComboMediaInfoType", QStringLiteral("SSD"));

    clickRow(form, 0);

    QCOMPARE(form.control<QComboBox>("ComboMediaInfoType")->currentIndex(), entry);
    QCOMPARE(form.control<QComboBox>("ComboMediaInfoType")->currentText(), QStringList({"HDD", "SSD", "Tape"}).at(entry));
}

void TestRecordViewer::headerLinesAreNoRows_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    // The line each row shows, top row first.
    QTest::addColumn<QList<int>>("rowLines");

    // The header is put in as a line like the others, so it takes up a line index but must not
    // become a row.
    const QByteArray header = records::MakeFileHeader().toUtf8();
    QTest::newRow("archive copy in place of the database")
        << QList<QByteArray>{header, sampleLine(1), sampleLine(2), sampleLine(3)} << QList<int>{3, 2, 1};
    QTest::newRow("two archive copies joined")
        << QList<QByteArray>{header, sampleLine(1), header, sampleLine(2), sampleLine(3)} << QList<int>{4, 3, 1};
}

void TestRecordViewer::headerLinesAreNoRows()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QList<int>, rowLines);
    WindowRig& form = startWith(lines);

    QCOMPARE(listOf(form)->model()->rowCount(), rowLines.size());
    for (int row = 0; row < rowLines.size(); ++row) {
        const int lineIndex = rowLines[row];
        // Takes the record number from the text before the first comma, because the line index
        // cannot be used for it once headers lie in between.
        const int number = lines[lineIndex].left(lines[lineIndex].indexOf(',')).toInt();
        QCOMPARE(rowTexts(form, row), expectedRow(number, sampleRecord(number)));

        // Clicking checks that the viewer finds the same line as the list does. If one of them
        // counted the headers, it would show a neighbouring record.
        clickRow(form, row);
        for (const auto& [field, name] : viewerControls())
            QCOMPARE(shownText(form, name), sampleRecord(number)[field]);
    }
    QVERIFY(form.fakes.boxes.shown.isEmpty());
}

void TestRecordViewer::shortAndEmptyLinesShowEmptyColumns()
{
    // Newest first, these become "4" in row 0, the full record in row 1, the blank line in row 2
    // and the cut-off record in row 3. Unlike a header, a blank line keeps its row.
    WindowRig& form = startWith({"1, 01 Mar 2026, 10:01:00", "", sampleLine(3), "4"});
    QCOMPARE(listOf(form)->model()->rowCount(), 4);

    // Columns missing from the line are wholly empty, without the leading blank, since there was
    // no comma to bring one.
    QCOMPARE(rowTexts(form, 0), QStringList({"4", "", "", "", "", "", "", ""}));
    QCOMPARE(rowTexts(form, 1), expectedRow(3, sampleRecord(3)));
    QCOMPARE(rowTexts(form, 2), QStringList(8, QString()));
    QCOMPARE(rowTexts(form, 3), QStringList({"1", " 01 Mar 2026", " 10:01:00", "", "", "", "", ""}));
    // Drawing every row must not fail either.
    QVERIFY(!listOf(form)->grab().isNull());

    // Moves the type away from the first entry, so that HDD after the click shows the fallback at
    // work and not an untouched control.
    form.type("ComboMediaInfoType", QStringLiteral("SSD"));
    clickRow(form, 2);
    QCOMPARE(allFieldTexts(form), QStringList(21, QString()) << QStringLiteral("HDD"));

    clickRow(form, 3);
    // Date and time are the first two entries of allFieldTexts. They appear without the leading
    // blank that the list shows.
    QStringList expected(21, QString());
    expected[0] = QStringLiteral("01 Mar 2026");
    expected[1] = QStringLiteral("10:01:00");
    expected.append(QStringLiteral("HDD"));
    QCOMPARE(allFieldTexts(form), expected);
    QVERIFY(form.fakes.boxes.shown.isEmpty());
}

void TestRecordViewer::badRecordNumberShowsTheErrorOnly_data()
{
    // Record numbers count from 1, so with the two lines written by the test 1 and 2 are valid and
    // 3 is the first one past the end.
    QTest::addColumn<int>("recordNumber");
    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
    // Past the last line: as wrong as a number below 1.
    QTest::newRow("after the last") << 3;
}

void TestRecordViewer::badRecordNumberShowsTheErrorOnly()
{
    QFETCH(int, recordNumber);
    WindowRig& form = startWith({sampleLine(1), sampleLine(2)});
    // Views a record first, so the panel holds texts that would visibly change if the bad number
    // cleared or refilled it.
    clickRow(form, 1);
    const QStringList before = allFieldTexts(form);

    // Called directly, because a click on an existing row cannot produce a number outside the
    // range.
    form.session().ShowRecordData(recordNumber);

    QCOMPARE(form.fakes.boxes.shown.size(), 1);
    QCOMPARE(form.fakes.boxes.shown[0].kind, platform::MessageBoxes::Kind::Error);
    QCOMPARE(form.fakes.boxes.shown[0].buttons, platform::MessageBoxes::Buttons::Ok);
    QCOMPARE(form.fakes.boxes.shown[0].text, QStringLiteral("Error in Record Index!\r\n\r\nPlease restart the program"));
    QCOMPARE(allFieldTexts(form), before);
}

void TestRecordViewer::refillPutsTheNewRecordOnTopUnhighlighted()
{
    WindowRig& form = startWith({sampleLine(1), sampleLine(2), sampleLine(3)});
    // Watches the model's signals from here on and reports a broken reset or row change as a
    // failure of this test. It must exist before StoreData refills the list.
    QAbstractItemModelTester tester(&form.session().listModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Two highlighted rows and a list scrolled to its end give the refill something to undo. Old
    // row numbers would point at other records once a new one is on top.
    clickRow(form, 1);
    clickRow(form, 2, Qt::ControlModifier);
    listOf(form)->verticalScrollBar()->setValue(listOf(form)->verticalScrollBar()->maximum());

    // The session numbers the new record itself. After three lines it becomes record 4, which is
    // why the sample with that number is used.
    QVERIFY(form.session().StoreData(sampleRecord(4)).ok);

    QCOMPARE(listOf(form)->model()->rowCount(), 4);
    QCOMPARE(rowTexts(form, 0), expectedRow(4, sampleRecord(4)));
    QCOMPARE(rowTexts(form, 3), expectedRow(1, sampleRecord(1)));
    QVERIFY(highlightedRows(form).isEmpty());
    QCOMPARE(listOf(form)->verticalScrollBar()->value(), 0);

    clickRow(form, 0);
    QCOMPARE(shownText(form, QStringLiteral("EditMediaInfoSN")), sampleRecord(4)[RecordField::MediaSN]);
}

// "Resume" ends the viewing: the highlights go, the rows stay.
void TestRecordViewer::resumeRemovesEveryHighlight()
{
    // Done before startWith, so the machine is already there when the window is built.
    m_rig->addMachine();
    WindowRig& form = startWith({sampleLine(1), sampleLine(2), sampleLine(3)});
    clickRow(form, 0);
    // Shift selects the range from the row clicked before, here rows 0 to 2.
    clickRow(form, 2, Qt::ShiftModifier);
    QCOMPARE(highlightedRows(form), (QList<int>{0, 1, 2}));
    const QStringList topRow = rowTexts(form, 0);

    form.click("ButtonRefresh");

    QVERIFY(highlightedRows(form).isEmpty());
    QCOMPARE(listOf(form)->model()->rowCount(), 3);
    QCOMPARE(rowTexts(form, 0), topRow);
    QVERIFY(form.fakes.boxes.shown.isEmpty());
}

namespace {

// Where the list, the panel and DESTROY stand in the window.
QList<QRect> placesOf(const WindowRig& form)
{
    QList<QRect> places;
    for (const char* name : {"ListBox", "GroupBoxMediaInfo", "ButtonDestroy", "ButtonRefresh"}) {
        const QWidget* control = form.control(name);
        // Position within the window together with size, so both a shift and a stretch of a
        // control are noticed, while a move of the whole window is not.
        places.append(QRect(control->mapTo(form.form.get(), QPoint(0, 0)), control->size()));
    }
    return places;
}

} // namespace

// The "Viewing record" line and the "destroyed before" note come and go
// without moving the list, the panel or DESTROY: a second click on the same
// spot opens the same record.
void TestRecordViewer::noticesMoveNothingUnderThePointer()
{
    m_rig->addMachine();
    WindowRig& form = startWith({sampleLine(1), sampleLine(2), sampleLine(3)});
    const QList<QRect> before = placesOf(form);
    // Worked out once and used for both clicks. Asking for the row's position again would follow a
    // shifted list and hide the very fault looked for.
    const QPoint row = listOf(form)->visualRect(listOf(form)->model()->index(1, 1)).center();

    QTest::mouseClick(listOf(form)->viewport(), Qt::LeftButton, {}, row);
    // Lets pending layout work run, since a label that has just appeared moves its neighbours only
    // when the layout is next applied.
    QCoreApplication::processEvents();
    QVERIFY(form.control("LabelViewingRecord")->isVisible());
    QCOMPARE(placesOf(form), before);
    QTest::mouseClick(listOf(form)->viewport(), Qt::LeftButton, {}, row);
    // Row 1 of three is record 2. A list pushed down by the line above it would put another row
    // under the same point.
    QCOMPARE(form.session().viewedRecordNumber(), QStringLiteral("2"));

    form.click("ButtonRefresh");
    QCoreApplication::processEvents();
    QCOMPARE(placesOf(form), before);
    // A note longer than the window is wide stays on its one line.
    const QString note = QStringLiteral("Media S/N WD-WCC 2 was destroyed before: record 2, 02 Mar 2026. ").repeated(4);
    form.session().setDestroyedBeforeNote(note);
    QCoreApplication::processEvents();
    QVERIFY(form.control("LabelDestroyedBefore")->isVisible());
    QCOMPARE(form.control("LabelDestroyedBefore")->toolTip(), note);
    QCOMPARE(placesOf(form), before);
}

void TestRecordViewer::resumeGivesBackTheOperatorsType_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("an entry of the list") << "SSD";
    QTest::newRow("the first entry") << "HDD";
    // The type box also takes text that is not one of its entries, so giving back an index alone
    // would lose this case.
    QTest::newRow("typed text") << "NVMe SSD";
}

// Every sample record is a Tape: the next medium must not become one.
void TestRecordViewer::resumeGivesBackTheOperatorsType()
{
    QFETCH(QString, typed);
    m_rig->addMachine();
    WindowRig& form = startWith({sampleLine(1), sampleLine(2), sampleLine(3)});
    form.type("ComboMediaInfoType", typed);
    // The operator is already preparing the next medium when the old records are looked at.
    form.type("EditMediaInfoSN", QStringLiteral("NEXT-SN"));

    clickRow(form, 0);
    // The second click comes while the box shows Tape from the first record. Saving the type again
    // at this point would give back Tape instead of the operator's own.
    clickRow(form, 1);
    QCOMPARE(form.control<QComboBox>("ComboMediaInfoType")->currentText(), QStringLiteral("Tape"));
    form.click("ButtonRefresh");

    QCOMPARE(form.control<QComboBox>("ComboMediaInfoType")->currentText(), typed);
    // The session has its own idea of the type besides the control, and both must agree after
    // Resume.
    QCOMPARE(form.session().field(RecordField::MediaType), typed);
}

QTEST_MAIN(TestRecordViewer)
#include "tst_record_viewer.moc"
