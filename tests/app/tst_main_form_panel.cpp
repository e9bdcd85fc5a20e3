// The operator's entry panel of the real main window: its state at start,
// the "Clear" buttons, typing, the clock fields, and which controls are open
// as the station finds a machine, runs and views records. The entries'
// operations themselves are the session's tests (tst_station_session.cpp).

#include "window_rig.h"
#include "fakes/recording_printer.h"

#include "app/panel_fields.h"
#include "cvlib/cv_labeled_edit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace app;
using cvlib::TCvLabeledEdit;
using machine::emulator::EmulatedMachine;
using records::RecordField;
using Activity = StationSession::Activity;

namespace {

// Company, Owner and MediaInfo hold 4, 2 and 5 names, the 11 entry fields counted in the tests
// below. The media type is missing because it is a combo box, and texts() reads line edits.
const QStringList Company = {"EditCompanyName", "EditCompanyOperator", "EditCompanySupervisor", "EditCompanySite"};
const QStringList Owner = {"EditMediaOwnerCompany", "EditMediaOwnerDepartment"};
const QStringList MediaInfo = {"EditMediaInfoSN", "EditMediaInfoCapacity", "EditMediaInfoPN", "EditMediaInfoClass",
                               "EditMediaInfoRemarks"};
const QStringList Machine = {"EditDate", "EditTime", "EditMachineType", "EditMachineModel",
                             "EditMachineSN", "EditMachineFW", "EditMachineCycles"};
const QStringList Groups = {"GroupBoxCompany", "GroupBoxMediaOwner", "GroupBoxMediaInfo"};
// The order counts: the lists of enabled states below are read as Erase, Crush, Erase and Crush.
const QStringList Choices = {"RadioErase", "RadioCrush", "RadioEraseAndCrush"};

QStringList texts(const WindowRig& rig, const QStringList& names)
{
    QStringList all;
    for (const QString& name : names)
        all.append(rig.control<QLineEdit>(name)->text());
    return all;
}

// Builds the texts that fillEntries() leaves behind, such as "EditCompanyName text"; the two have
// to use the same ending.
QStringList filled(const QStringList& names)
{
    QStringList all;
    for (const QString& name : names)
        all.append(name + QStringLiteral(" text"));
    return all;
}

// Types every entry field's own text, and a Type list entry.
void fillEntries(const WindowRig& rig)
{
    // Every field gets a text of its own, so a text in the wrong field would show. A second call
    // on filled fields has to leave the same texts and not add to them; the test of the "Clear"
    // buttons relies on that.
    for (const QString& name : Company + Owner + MediaInfo)
        rig.type(qPrintable(name), name + QStringLiteral(" text"));
    // Differs from the "HDD" shown at start, so a type that was reset would be noticed.
    rig.type("ComboMediaInfoType", QStringLiteral("Tape"));
}

// Qt also reports a control as disabled when a parent of it is, so this tells whether the operator
// can use the control, not which widget was switched off.
QList<bool> enabledStates(const WindowRig& rig, const QStringList& names)
{
    QList<bool> states;
    for (const QString& name : names)
        states.append(rig.control(name)->isEnabled());
    return states;
}

// Asks for the checked choice whether or not it is enabled: a closed choice can still be the
// checked one.
QString checkedChoice(const WindowRig& rig)
{
    for (const QString& name : Choices) {
        if (rig.control<QRadioButton>(name)->isChecked())
            return name;
    }
    return QStringLiteral("none");
}

} // namespace

class TestMainFormPanel : public QObject {
    Q_OBJECT

private slots:
    void startsIdle();
    void clearButtonsClearOnlyTheirOwnFields();
    void enableRulesPerMachineType_data();
    void enableRulesPerMachineType();
    void aRunLocksThePanel();
    void machineFieldsSwitchTogether();
    void typedCommaNeverReachesAnEntryField_data();
    void typedCommaNeverReachesAnEntryField();
    void clockShowsDateAndTime_data();
    void clockShowsDateAndTime();
};

void TestMainFormPanel::startsIdle()
{
    WindowRig rig;
    rig.build();
    QCOMPARE(rig.session().machine().MachineTypeCode, 'U');
    QVERIFY(rig.session().machine().MachineUsbSerial.isEmpty());
    QVERIFY(!rig.enabled("ButtonDestroy"));
    QVERIFY(!rig.enabled("ButtonPrint"));
    QVERIFY(!rig.enabled("ButtonRefresh"));
    // All three choices are closed until a machine is known, yet "Erase" is already checked.
    QCOMPARE(enabledStates(rig, Choices), QList<bool>(3, false));
    QVERIFY(rig.control<QRadioButton>("RadioErase")->isChecked());
    // The entries are open from the start; the operator can fill them in before looking for a
    // machine.
    QCOMPARE(enabledStates(rig, Groups), QList<bool>(3, true));
    for (const QString& name : Machine) {
        // Disabled and read-only are two separate states. Viewing a record lifts the first and
        // leaves the second, so both are checked here.
        QVERIFY2(!rig.control(name)->isEnabled(), qPrintable(name));
        QVERIFY(rig.control<QLineEdit>(name)->isReadOnly());
    }
    QCOMPARE(texts(rig, Company + Owner + MediaInfo), QStringList(11));
    QCOMPARE(rig.control<QComboBox>("ComboMediaInfoType")->currentText(), QStringLiteral("HDD"));
}

void TestMainFormPanel::clearButtonsClearOnlyTheirOwnFields()
{
    WindowRig rig;
    rig.build();
    fillEntries(rig);

    rig.click("ButtonClearCompany");
    QCOMPARE(texts(rig, Company), QStringList(4));
    QCOMPARE(texts(rig, Owner), filled(Owner));
    QCOMPARE(texts(rig, MediaInfo), filled(MediaInfo));
    QCOMPARE(rig.control<QComboBox>("ComboMediaInfoType")->currentText(), QStringLiteral("Tape"));
    // The session is asked too, so that a button which empties only the control would fail.
    QCOMPARE(rig.session().field(RecordField::Company), QString());

    // Fills the company fields again, so that the second button also starts from a full panel.
    fillEntries(rig);
    // This button empties the two owner fields only; the media info fields and the type keep their
    // contents.
    rig.click("ButtonClearMedia");
    QCOMPARE(texts(rig, Owner), QStringList(2));
    QCOMPARE(texts(rig, Company), filled(Company));
    QCOMPARE(texts(rig, MediaInfo), filled(MediaInfo));
    QCOMPARE(rig.control<QComboBox>("ComboMediaInfoType")->currentText(), QStringLiteral("Tape"));
    QCOMPARE(rig.session().field(RecordField::MediaOwner), QString());
    QCOMPARE(rig.session().field(RecordField::Company), QStringLiteral("EditCompanyName text"));
}

void TestMainFormPanel::enableRulesPerMachineType_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QList<bool>>("enabled"); // Erase, Crush, Erase && Crush
    QTest::addColumn<QString>("checked");     // the choice checked afterwards

    // Before, the operator chose "Erase && Crush" on a degauss-and-crush
    // machine, so a choice that changes shows.
    const QString kept = QStringLiteral("RadioEraseAndCrush");
    QTest::newRow("degauss and crush keeps the operator's choice") << QByteArray("B") << QList<bool>{true, true, true}
                                                                   << kept;
    QTest::newRow("only the first letter counts") << QByteArray("BX2") << QList<bool>{true, true, true} << kept;
    // The earlier choice is not open to a crusher, so the check mark moves to the one choice that
    // is.
    QTest::newRow("crusher") << QByteArray("C") << QList<bool>{false, true, false} << "RadioCrush";
    QTest::newRow("degausser") << QByteArray("D") << QList<bool>{true, false, false} << "RadioErase";
    // With nothing open there is no choice to move to, and the check mark stays where the operator
    // put it.
    QTest::newRow("unknown type") << QByteArray("X") << QList<bool>{false, false, false} << kept;
    QTest::newRow("lower-case type letter") << QByteArray("b") << QList<bool>{false, false, false} << kept;
    QTest::newRow("empty type") << QByteArray() << QList<bool>{false, false, false} << kept;
}

// As the operator meets each machine: a degauss-and-crush machine is found
// and "Erase && Crush" chosen for a run; then the machine is swapped, a
// record viewed, and "Resume" finds the new one.
void TestMainFormPanel::enableRulesPerMachineType()
{
    QFETCH(QByteArray, type);
    QFETCH(QList<bool>, enabled);
    QFETCH(QString, checked);

    WindowRig rig;
    EmulatedMachine& first = rig.addMachine("FTFIRST1");
    first.identity.type = "B";
    TMainForm& form = rig.build();
    form.show();
    // The clicks on the list below go to a place on the screen, so the window has to be shown and
    // laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    rig.click("ButtonFindFtdi");
    rig.click("RadioEraseAndCrush");
    // The run provides the record that is clicked in the list further down; without it "Resume"
    // would stay closed.
    rig.click("ButtonDestroy");
    QCOMPARE(rig.session().RecordLines().count(), 1);

    // The first machine goes before the second is attached, so the next search can find only the
    // new one.
    first.disconnect();
    rig.addMachine("FTSECOND").identity.type = type;
    auto* list = rig.control<QTableView>("ListBox");
    // A table takes its mouse clicks on the viewport and not on the frame around it. The click
    // goes to the middle of the cell in row 0, column 1.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 1)).center());
    QVERIFY(rig.enabled("ButtonRefresh"));
    // Leaves the viewed record and searches again, which is how the new machine's type reaches the
    // mode choices.
    rig.click("ButtonRefresh");

    QCOMPARE(rig.session().machine().MachineUsbSerial, QByteArray("FTSECOND"));
    // Asked in relation to the form, so the answer concerns the button's own state and not whether
    // the window happens to be on screen.
    QVERIFY(!rig.control("ButtonFindFtdi")->isVisibleTo(&form));
    QVERIFY(rig.enabled("ButtonDestroy"));
    QVERIFY(!rig.enabled("ButtonPrint"));
    QVERIFY(!rig.enabled("ButtonRefresh"));
    QCOMPARE(enabledStates(rig, Choices), enabled);
    QCOMPARE(checkedChoice(rig), checked);
    QCOMPARE(enabledStates(rig, Groups), QList<bool>(3, true));
    QVERIFY(rig.enabled("ListBox"));
}

// While a run is on, DESTROY, "Print", "Resume", the mode choices, the
// entries and the list are closed; the label buttons and "Find Machine" do
// not belong to the panel. Viewing a record closes the entries alone.
void TestMainFormPanel::aRunLocksThePanel()
{
    WindowRig rig;
    RecordingPrinter printer;
    platform::services().printer = &printer;
    // Type "B" opens all three mode choices, so a choice found closed during the run was closed by
    // the run.
    rig.addMachine().identity.type = "B";
    TMainForm& form = rig.build();
    rig.activate();
    QVERIFY(rig.enabled("ButtonPrintLabel"));
    rig.click("ButtonFindFtdi");

    QStringList offDuringTheRun;
    QList<bool> labelAndFindMachine;
    // The run takes place inside the click on DESTROY, in virtual time, so this hook is the only
    // way to look at the panel meanwhile. It looks once: at the first wait with the run on, after
    // which the list is no longer empty and further waits are passed over.
    rig.fakes.clock.onAdvance = [&](quint32) {
        if (rig.session().activity() != Activity::Running || !offDuringTheRun.isEmpty())
            return;
        for (const char* name : {"ButtonDestroy", "ButtonPrint", "ButtonRefresh", "RadioErase", "RadioCrush",
                                 "RadioEraseAndCrush", "GroupBoxCompany", "GroupBoxMediaOwner", "GroupBoxMediaInfo",
                                 "ListBox"}) {
            // Only closed controls are noted. One that stayed open would be missing from the list,
            // and the comparison below would name the difference.
            if (!rig.enabled(name))
                offDuringTheRun.append(QString::fromLatin1(name));
        }
        labelAndFindMachine = {rig.enabled("ButtonPrintLabel"), rig.enabled("ButtonFindFtdi")};
    };
    rig.click("ButtonDestroy");
    // The hook refers to local variables and is meant for the run alone, so it is taken off as
    // soon as the run is over.
    rig.fakes.clock.onAdvance = nullptr;

    QCOMPARE(offDuringTheRun, (QStringList{"ButtonDestroy", "ButtonPrint", "ButtonRefresh", "RadioErase", "RadioCrush",
                                           "RadioEraseAndCrush", "GroupBoxCompany", "GroupBoxMediaOwner",
                                           "GroupBoxMediaInfo", "ListBox"}));
    QCOMPARE(labelAndFindMachine, (QList<bool>{true, true}));

    // The entries are open again once the run has ended, which makes the next check a change and
    // not a leftover.
    QCOMPARE(enabledStates(rig, Groups), QList<bool>(3, true));
    auto* list = rig.control<QTableView>("ListBox");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 1)).center());
    // Viewing a record closes all three groups, though no run is on.
    QCOMPARE(enabledStates(rig, Groups), QList<bool>(3, false));
    QVERIFY(form.isVisible());
}

void TestMainFormPanel::machineFieldsSwitchTogether()
{
    WindowRig rig;
    rig.addMachine();
    TMainForm& form = rig.build();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    rig.click("ButtonFindFtdi");
    rig.click("ButtonDestroy");
    // Date, time and the five machine fields; the loops below would say little if the list lost
    // some of them.
    QCOMPARE(Machine.size(), 7);

    auto* list = rig.control<QTableView>("ListBox");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 1)).center());
    for (const QString& name : Machine) {
        QVERIFY2(rig.control(name)->isEnabled(), qPrintable(name));
        // Shown in normal text, but still not for the operator to change.
        QVERIFY(rig.control<QLineEdit>(name)->isReadOnly());
    }
    // "Resume" leaves the viewed record, and all seven fields go back to being disabled together.
    rig.click("ButtonRefresh");
    for (const QString& name : Machine)
        QVERIFY2(!rig.control(name)->isEnabled(), qPrintable(name));
}

void TestMainFormPanel::typedCommaNeverReachesAnEntryField_data()
{
    QTest::addColumn<QString>("field");
    // One row per entry field, eleven in all, each named after its control so that a failure tells
    // which field it was.
    for (const QString& name : Company + Owner + MediaInfo)
        QTest::newRow(qPrintable(name)) << name;
}

void TestMainFormPanel::typedCommaNeverReachesAnEntryField()
{
    QFETCH(QString, field);
    WindowRig rig;
    rig.build();
    auto* edit = rig.control<TCvLabeledEdit>(field);
    // Goes through single key presses, as typing does. Only the commas are dropped and the blank
    // stays, so "a,b, c" becomes "ab c".
    QTest::keyClicks(edit, QStringLiteral("a,b, c"));
    QCOMPARE(edit->text(), QStringLiteral("ab c"));
    // What the operator typed is what the station holds.
    for (const PanelField& panel : kPanelFields) {
        // Finds the session's field that belongs to this control through the panel's own table.
        if (QString::fromLatin1(panel.objectName) == field)
            QCOMPARE(rig.session().field(panel.field), QStringLiteral("ab c"));
    }
}

void TestMainFormPanel::clockShowsDateAndTime_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // The month is written in the language of the computer that runs the test, so the expected
    // text is built from the locale and not spelled out.
    const QLocale locale;
    QTest::newRow("afternoon") << QDateTime(QDate(2026, 12, 15), QTime(14, 30, 59))
                               << QStringLiteral("15 ") + locale.monthName(12, QLocale::ShortFormat)
            + QStringLiteral(" 2026")
                               << QStringLiteral("14:30:59");
    // Day 5 and 9:04:03 have to appear as "05" and "09:04:03".
    QTest::newRow("single digits are padded") << QDateTime(QDate(2027, 1, 5), QTime(9, 4, 3))
                                              << QStringLiteral("05 ") + locale.monthName(1, QLocale::ShortFormat)
            + QStringLiteral(" 2027")
                                              << QStringLiteral("09:04:03");
}

void TestMainFormPanel::clockShowsDateAndTime()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, date);
    QFETCH(QString, time);
    WindowRig rig;
    rig.build();
    // Until the clock first ticks, both fields show the placeholder and not an empty text.
    QCOMPARE(rig.control<QLineEdit>("EditDate")->text(), QStringLiteral("- - - -"));
    QCOMPARE(rig.control<QLineEdit>("EditTime")->text(), QStringLiteral("- - - -"));
    QVERIFY(rig.session().clockRunning());
    QCOMPARE(rig.session().clockInterval(), 1000);

    // The time is set on the fake clock and the timer's handler called directly, so the test need
    // not wait out the interval of 1000 milliseconds.
    rig.fakes.clock.setNow(now);
    rig.session().TimerTimeTimer();

    QCOMPARE(rig.control<QLineEdit>("EditDate")->text(), date);
    QCOMPARE(rig.control<QLineEdit>("EditTime")->text(), time);
}

QTEST_MAIN(TestMainFormPanel)
#include "tst_main_form_panel.moc"
