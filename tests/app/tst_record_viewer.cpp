// The record list of the main window and the viewer that shows a clicked
// record in the panel's fields.

#include "app_fixture.h"

#include "app/main_form.h"

#include "cvlib/cv_labeled_edit.h"
#include "records/record_fields.h"
#include "records/record_list_model.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

using namespace app;

using cvlib::TCvLabeledEdit;
using records::RecordField;
using records::RecordFields;

namespace {

// Every field of record `number` has its own text, most of them with blanks
// inside, so a field that lands in the wrong control shows.
RecordFields sampleRecord(int number)
{
    const QString n = QString::number(number);
    RecordFields f;
    f[RecordField::Date] = QStringLiteral("0%1 Mar 2026").arg(n);
    f[RecordField::Time] = QStringLiteral("10:0%1:00").arg(n);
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

QByteArray sampleLine(int number)
{
    return records::makeRecordLine(number, sampleRecord(number)).toUtf8();
}

// The database file: each line ended by CR LF, as the program writes it.
QByteArray fileOf(const QList<QByteArray>& lines)
{
    QByteArray file;
    for (const QByteArray& line : lines)
        file += line + "\r\n";
    return file;
}

// The control that must show each field of a viewed record.
QList<std::pair<RecordField, TCvLabeledEdit*>> viewerControls(const TMainForm& form)
{
    return {
        {RecordField::Date, form.EditDate},
        {RecordField::Time, form.EditTime},
        {RecordField::Machine, form.EditMachineType},
        {RecordField::Model, form.EditMachineModel},
        {RecordField::SN, form.EditMachineSN},
        {RecordField::FW, form.EditMachineFW},
        {RecordField::Cycles, form.EditMachineCycles},
        {RecordField::Company, form.EditCompanyName},
        {RecordField::Operator, form.EditCompanyOperator},
        {RecordField::Supervisor, form.EditCompanySupervisor},
        {RecordField::Site, form.EditCompanySite},
        {RecordField::MediaOwner, form.EditMediaOwnerCompany},
        {RecordField::MediaDepartment, form.EditMediaOwnerDepartment},
        {RecordField::MediaSN, form.EditMediaInfoSN},
        {RecordField::MediaCapacity, form.EditMediaInfoCapacity},
        {RecordField::MediaPN, form.EditMediaInfoPN},
        {RecordField::MediaClass, form.EditMediaInfoClass},
        {RecordField::MediaRemarks, form.EditMediaInfoRemarks},
        {RecordField::CapacitorVoltage, form.EditCapacitorVoltage},
        {RecordField::MagneticFieldGauss, form.EditMagneticFieldGuass},
        {RecordField::Result, form.EditResult},
    };
}

QStringList allFieldTexts(const TMainForm& form)
{
    QStringList texts;
    for (const auto& [field, control] : viewerControls(form))
        texts.append(control->text());
    texts.append(form.ComboMediaInfoType->currentText());
    return texts;
}

QString cell(const TMainForm& form, int row, int column)
{
    return form.ListModel->data(form.ListModel->index(row, column)).toString();
}

// The list's columns for one row, in order.
QStringList rowTexts(const TMainForm& form, int row)
{
    QStringList texts;
    for (int column = 0; column < form.ListModel->columnCount(); ++column)
        texts.append(cell(form, row, column));
    return texts;
}

// The columns a record line gives: its number alone, then each field with
// the blank that followed its comma.
QStringList expectedRow(int number, const RecordFields& fields)
{
    QStringList texts{QString::number(number)};
    for (size_t column = 1; column < records::kRecordListColumns.size(); ++column)
        texts.append(QLatin1Char(' ') + fields[records::kRecordListColumns[column].field]);
    return texts;
}

void clickRow(TMainForm& form, int row, Qt::KeyboardModifiers modifiers = {})
{
    const QRect rect = form.ListBox->visualRect(form.ListModel->index(row, 1));
    QTest::mouseClick(form.ListBox->viewport(), Qt::LeftButton, modifiers, rect.center());
}

QList<int> highlightedRows(const TMainForm& form)
{
    QList<int> rows;
    for (const QModelIndex& index : form.ListBox->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

class TestRecordViewer : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fakes = std::make_unique<InstalledFakes>(); }
    void cleanup()
    {
        m_form.reset();
        m_fakes.reset();
    }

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
    void removeHighlightClearsEveryRow();

private:
    // Starts the main window on a database file of these lines and shows it.
    TMainForm& startWith(const QList<QByteArray>& lines)
    {
        if (!QDir().mkpath(m_fakes->programFolder()) || !writeFile(m_fakes->defaultDatabasePath(), fileOf(lines)))
            qFatal("cannot write the database file");
        m_form = std::make_unique<TMainForm>();
        m_form->show();
        if (!QTest::qWaitForWindowExposed(m_form.get()))
            qFatal("the main window is not shown");
        return *m_form;
    }

    std::unique_ptr<InstalledFakes> m_fakes;
    std::unique_ptr<TMainForm> m_form;
};

void TestRecordViewer::newestRecordOnTopAndClickShowsItWhole()
{
    TMainForm& form = startWith({sampleLine(1), sampleLine(2), sampleLine(3)});

    QCOMPARE(form.ListModel->rowCount(), 3);
    QCOMPARE(rowTexts(form, 0), expectedRow(3, sampleRecord(3)));
    QCOMPARE(rowTexts(form, 1), expectedRow(2, sampleRecord(2)));
    QCOMPARE(rowTexts(form, 2), expectedRow(1, sampleRecord(1)));
    QVERIFY(highlightedRows(form).isEmpty());

    form.ComboMediaInfoType->setCurrentIndex(0);
    clickRow(form, 0);

    const RecordFields shown = sampleRecord(3);
    for (const auto& [field, control] : viewerControls(form))
        QCOMPARE(control->text(), shown[field]);
    QCOMPARE(form.ComboMediaInfoType->currentIndex(), 2);
    QCOMPARE(form.ComboMediaInfoType->currentText(), QStringLiteral("Tape"));
    QCOMPARE(highlightedRows(form), QList<int>{0});
    QVERIFY(m_fakes->boxes.shown.isEmpty());
}

void TestRecordViewer::enterOnARowShowsItFromTheKeyboard()
{
    TMainForm& form = startWith({sampleLine(1), sampleLine(2), sampleLine(3)});
    form.ListBox->setFocus();
    form.ListBox->setCurrentIndex(form.ListModel->index(0, 0));

    QTest::keyClick(form.ListBox, Qt::Key_Down);
    QTest::keyClick(form.ListBox, Qt::Key_Return);

    QCOMPARE(form.EditCompanyName->text(), sampleRecord(2)[RecordField::Company]);
    QVERIFY(form.ButtonRefresh->isEnabled());
    QVERIFY(m_fakes->boxes.shown.isEmpty());
}

void TestRecordViewer::viewingLocksThePanelAndStopsTheClock()
{
    TMainForm& form = startWith({sampleLine(1), sampleLine(2)});
    QVERIFY(form.TimerTime->isActive());
    QVERIFY(!form.ButtonRefresh->isEnabled());

    clickRow(form, 1);

    QVERIFY(!form.TimerTime->isActive());
    for (QGroupBox* group : {form.GroupBoxCompany, form.GroupBoxMediaOwner, form.GroupBoxMediaInfo})
        QVERIFY2(!group->isEnabled(), qPrintable(group->objectName()));
    for (TCvLabeledEdit* field : std::as_const(form.MachineFields))
        QVERIFY2(field->isEnabledTo(form.GroupBoxMachine), qPrintable(field->objectName()));
    QVERIFY(form.ButtonPrint->isEnabled());
    QVERIFY(form.ButtonRefresh->isEnabled());
    // Disabled in their own right, not only through their disabled groups.
    QVERIFY(!form.ButtonClearCompany->isEnabledTo(form.GroupBoxCompany));
    QVERIFY(!form.ButtonClearMedia->isEnabledTo(form.GroupBoxMediaOwner));
    QVERIFY(!form.ButtonDestroy->isEnabled());
    QVERIFY(!form.RadioErase->isEnabled());
    QVERIFY(form.ListBox->isEnabled());
    // The record's own date and time, not the clock's.
    QCOMPARE(form.EditDate->text(), sampleRecord(1)[RecordField::Date]);
    QCOMPARE(form.EditTime->text(), sampleRecord(1)[RecordField::Time]);
}

void TestRecordViewer::laterClicksKeepTheFirstSavedEntries()
{
    TMainForm& form = startWith({sampleLine(1), sampleLine(2), sampleLine(3)});
    std::array<QByteArray, 6> typed;
    for (int i = 0; i < form.UserFields.size(); ++i) {
        form.UserFields[i]->setText(QStringLiteral("typed %1 Þ").arg(i));
        typed[size_t(i)] = form.UserFields[i]->text().toUtf8();
    }

    clickRow(form, 0);
    QCOMPARE(form.StoredUserFields, typed);
    QCOMPARE(form.EditCompanyName->text(), sampleRecord(3)[RecordField::Company]);

    clickRow(form, 2);
    QCOMPARE(form.StoredUserFields, typed);
    for (const auto& [field, control] : viewerControls(form))
        QCOMPARE(control->text(), sampleRecord(1)[field]);
    QCOMPARE(highlightedRows(form), QList<int>{2});
}

void TestRecordViewer::severalRowsCanBeHighlighted()
{
    TMainForm& form = startWith({sampleLine(1), sampleLine(2), sampleLine(3), sampleLine(4)});

    clickRow(form, 0);
    clickRow(form, 2, Qt::ControlModifier);
    clickRow(form, 3, Qt::ControlModifier);

    QCOMPARE(highlightedRows(form), (QList<int>{0, 2, 3}));
    // The row clicked last is the one shown.
    QCOMPARE(form.EditMediaInfoSN->text(), sampleRecord(1)[RecordField::MediaSN]);
}

void TestRecordViewer::fieldTextsInListAndViewer_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("windows1252");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("viewed");

    QTest::newRow("blanks inside") << "WD 20 EFRX" << false << " WD 20 EFRX" << "WD 20 EFRX";
    QTest::newRow("padded") << "  WD 20  " << false << "   WD 20  " << "WD 20";
    QTest::newRow("tabs at the ends") << "\tWD 20\t" << false << " \tWD 20\t" << "WD 20";
    QTest::newRow("empty") << "" << false << " " << "";
    QTest::newRow("thorn, UTF-8") << "Þór Þ 12" << false << " Þór Þ 12" << "Þór Þ 12";
    QTest::newRow("thorn, Windows-1252") << "Þór Þ 12" << true << " Þór Þ 12" << "Þór Þ 12";
}

void TestRecordViewer::fieldTextsInListAndViewer()
{
    QFETCH(QString, stored);
    QFETCH(bool, windows1252);
    QFETCH(QString, column);
    QFETCH(QString, viewed);
    RecordFields fields = sampleRecord(2);
    fields[RecordField::MediaPN] = stored;
    fields[RecordField::Company] = stored;
    fields[RecordField::Result] = stored;
    const QString line = records::makeRecordLine(2, fields);
    TMainForm& form = startWith({sampleLine(1), windows1252 ? line.toLatin1() : line.toUtf8()});

    QCOMPARE(cell(form, 0, 3), column); // "Media P/N"
    QCOMPARE(cell(form, 0, 7), column); // "Degaussed/Destroyed"
    QCOMPARE(cell(form, 0, 1), QStringLiteral(" 02 Mar 2026"));

    clickRow(form, 0);
    QCOMPARE(form.EditMediaInfoPN->text(), viewed);
    QCOMPARE(form.EditCompanyName->text(), viewed);
    QCOMPARE(form.EditResult->text(), viewed);
    QCOMPARE(form.EditMediaInfoSN->text(), fields[RecordField::MediaSN]);
}

void TestRecordViewer::mediaTypeSelectsTheTypeList_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("entry");

    QTest::newRow("HDD") << "HDD" << 0;
    QTest::newRow("SSD") << "SSD" << 1;
    QTest::newRow("Tape") << "Tape" << 2;
    QTest::newRow("Unknown") << "Unknown" << 0;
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
    TMainForm& form = startWith({records::makeRecordLine(1, fields).toUtf8()});
    // The operator's last choice must not survive into the viewed record.
    form.ComboMediaInfoType->setCurrentIndex(2);
    if (entry == 2)
        form.ComboMediaInfoType->setCurrentIndex(1);

    clickRow(form, 0);

    QCOMPARE(form.ComboMediaInfoType->currentIndex(), entry);
    QCOMPARE(form.ComboMediaInfoType->currentText(), QStringList({"HDD", "SSD", "Tape"}).at(entry));
}

void TestRecordViewer::headerLinesAreNoRows_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    // The line each row shows, top row first.
    QTest::addColumn<QList<int>>("rowLines");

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
    TMainForm& form = startWith(lines);

    QCOMPARE(form.ListModel->rowCount(), rowLines.size());
    for (int row = 0; row < rowLines.size(); ++row) {
        const int lineIndex = rowLines[row];
        const int number = lines[lineIndex].left(lines[lineIndex].indexOf(',')).toInt();
        QCOMPARE(rowTexts(form, row), expectedRow(number, sampleRecord(number)));

        clickRow(form, row);
        for (const auto& [field, control] : viewerControls(form))
            QCOMPARE(control->text(), sampleRecord(number)[field]);
    }
    QVERIFY(m_fakes->boxes.shown.isEmpty());
}

void TestRecordViewer::shortAndEmptyLinesShowEmptyColumns()
{
    TMainForm& form = startWith({"1, 01 Mar 2026, 10:01:00", "", sampleLine(3), "4"});
    QCOMPARE(form.ListModel->rowCount(), 4);

    QCOMPARE(rowTexts(form, 0), QStringList({"4", "", "", "", "", "", "", ""}));
    QCOMPARE(rowTexts(form, 1), expectedRow(3, sampleRecord(3)));
    QCOMPARE(rowTexts(form, 2), QStringList(8, QString()));
    QCOMPARE(rowTexts(form, 3), QStringList({"1", " 01 Mar 2026", " 10:01:00", "", "", "", "", ""}));
    // Drawing every row must not fail either.
    QVERIFY(!form.ListBox->grab().isNull());

    form.ComboMediaInfoType->setCurrentIndex(1);
    clickRow(form, 2);
    QCOMPARE(allFieldTexts(form), QStringList(21, QString()) << QStringLiteral("HDD"));

    clickRow(form, 3);
    QStringList expected(21, QString());
    expected[0] = QStringLiteral("01 Mar 2026");
    expected[1] = QStringLiteral("10:01:00");
    expected.append(QStringLiteral("HDD"));
    QCOMPARE(allFieldTexts(form), expected);
    QVERIFY(m_fakes->boxes.shown.isEmpty());
}

void TestRecordViewer::badRecordNumberShowsTheErrorOnly_data()
{
    QTest::addColumn<int>("recordNumber");
    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
    // Past the last line: as wrong as a number below 1.
    QTest::newRow("after the last") << 3;
}

void TestRecordViewer::badRecordNumberShowsTheErrorOnly()
{
    QFETCH(int, recordNumber);
    TMainForm& form = startWith({sampleLine(1), sampleLine(2)});
    clickRow(form, 1);
    const QStringList before = allFieldTexts(form);

    form.ShowRecordData(recordNumber);

    QCOMPARE(m_fakes->boxes.shown.size(), 1);
    QCOMPARE(m_fakes->boxes.shown[0].kind, platform::MessageBoxes::Kind::Error);
    QCOMPARE(m_fakes->boxes.shown[0].buttons, platform::MessageBoxes::Buttons::Ok);
    QCOMPARE(m_fakes->boxes.shown[0].text, QStringLiteral("Error in Record Index!\r\n\r\nPlease restart the program"));
    QCOMPARE(allFieldTexts(form), before);
}

void TestRecordViewer::refillPutsTheNewRecordOnTopUnhighlighted()
{
    TMainForm& form = startWith({sampleLine(1), sampleLine(2), sampleLine(3)});
    QAbstractItemModelTester tester(form.ListModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
    clickRow(form, 1);
    clickRow(form, 2, Qt::ControlModifier);
    form.ListBox->verticalScrollBar()->setValue(form.ListBox->verticalScrollBar()->maximum());

    QVERIFY(form.Database.storeRecord(form.RecordLines, sampleRecord(4)).ok);
    form.PopulateListBox();

    QCOMPARE(form.ListModel->rowCount(), 4);
    QCOMPARE(rowTexts(form, 0), expectedRow(4, sampleRecord(4)));
    QCOMPARE(rowTexts(form, 3), expectedRow(1, sampleRecord(1)));
    QVERIFY(highlightedRows(form).isEmpty());
    QCOMPARE(form.ListBox->verticalScrollBar()->value(), 0);

    clickRow(form, 0);
    QCOMPARE(form.EditMediaInfoSN->text(), sampleRecord(4)[RecordField::MediaSN]);
}

void TestRecordViewer::removeHighlightClearsEveryRow()
{
    TMainForm& form = startWith({sampleLine(1), sampleLine(2), sampleLine(3)});
    clickRow(form, 0);
    clickRow(form, 2, Qt::ShiftModifier);
    QCOMPARE(highlightedRows(form), (QList<int>{0, 1, 2}));

    form.ListBoxRemoveHighlight();

    QVERIFY(highlightedRows(form).isEmpty());
    // The viewed record stays in the fields.
    QCOMPARE(form.EditMediaInfoSN->text(), sampleRecord(1)[RecordField::MediaSN]);
}

QTEST_MAIN(TestRecordViewer)
#include "tst_record_viewer.moc"
