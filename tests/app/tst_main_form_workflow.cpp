// "Find Machine" and DESTROY as the operator works them in the real main
// window: what the window shows while the machine is busy, and what it
// refuses meanwhile. The workflows themselves are the session's tests.

#include "window_rig.h"

#include "app/bridge_choice.h"
#include "app/font_substitutes.h"
#include "records/record_fields.h"
#include "records/record_list_model.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QtTest>

using namespace app;
using records::RecordField;
using Activity = StationSession::Activity;

namespace {

// The record line's 23 fields, without the blank after each comma.
QStringList storedFields(const QByteArray& line)
{
    // A record line ends in a comma, so the split leaves an empty last piece, which is dropped:
    // "1, Acme, X," gives "1", " Acme", " X" and "".
    QStringList pieces = QString::fromUtf8(line).split(u',');
    pieces.removeLast();
    // The loop starts at 1 because the first field has no comma, and so no blank, before it.
    // Exactly one character goes, so blanks that belong to a value stay and an empty field " "
    // becomes "".
    for (qsizetype i = 1; i < pieces.size(); ++i)
        pieces[i].remove(0, 1);
    return pieces;
}

QByteArrayList fileLines(const QString& path)
{
    QByteArrayList lines = readFile(path).split('\n');
    // The line end after the last record leaves an empty piece: "a\r\nb\r\n" splits into "a\r",
    // "b\r" and "". Dropping it makes the size of the list the number of records.
    lines.removeAll(QByteArray());
    for (QByteArray& line : lines)
        line.chop(line.endsWith('\r') ? 1 : 0);
    return lines;
}

} // namespace

// A click on Find Machine or DESTROY returns only when the work has ended. To look at the window
// in between, the tests hang a function on the fake clock's onAdvance, which is called as virtual
// time passes. Such a function runs many times, so actions in it need a flag that lets them happen
// once.
class TestMainFormWorkflow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test. The override cursor belongs to the whole application, so
    // one left behind would also spoil the tests that follow.
    void cleanup() { QVERIFY(!QApplication::overrideCursor()); }

    void demoDegausserIsFoundAndDestroys();
    void noticeAndBusyCursorWhileAsking();
    void closeWaitsForTheEndOfDiscovery();
    void nothingElseStartsDuringARun();
    void closeWaitsForTheHandOver();
    void afterARunTheSerialNumberHasTheFocus();
    void findMachineAndResumeLeaveTheFocusOnTheSerialNumber_data();
    void findMachineAndResumeLeaveTheFocusOnTheSerialNumber();
    void aClickOnTheListDuringFindMachineChangesNothing();
};

void TestMainFormWorkflow::demoDegausserIsFoundAndDestroys()
{
    InstalledFakes fakes;
    const BridgeChoice choice = ChooseBridge(ParseBridgeOptions({"TOLM_Logger", "--demo"}), fakes.clock);
    QCOMPARE(choice.kind, BridgeChoice::Kind::Demo);
    // Only a bare pointer is handed over, while the choice keeps the driver. The choice is
    // therefore declared before the window and outlives it.
    platform::services().bridge = choice.driver.get();
    TMainForm form;
    const StationSession& session = form.session();

    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("ButtonFindFtdi")), Qt::LeftButton);

    QCOMPARE(fakes.boxes.texts(), QStringList());
    QCOMPARE(session.machine().MachineUsbSerial, DemoBridgeSerial);
    QCOMPARE(session.machine().MachineTypeCode, 'D');
    QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditMachineType"))->text(), QStringLiteral("Degausser"));
    QCOMPARE(session.machine().MachineDestroyTime, 8);
    // These four only have to be filled. Passing the name to QVERIFY2 shows which one was empty.
    for (const char* name : {"EditMachineModel", "EditMachineSN", "EditMachineFW", "EditMachineCycles"})
        QVERIFY2(!form.findChild<QLineEdit*>(QString::fromLatin1(name))->text().isEmpty(), name);
    QCOMPARE(choice.emulator->machine(DemoBridgeSerial)->result.code, QByteArray("0"));

    // The newcomer's first run: the record lands on top of the list and in
    // the file.
    QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("EditCompanyName")), QStringLiteral("Acme Shredding"));
    QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("EditMediaInfoSN")), QStringLiteral("WD-123"));
    auto* destroy = form.findChild<QPushButton*>(QStringLiteral("ButtonDestroy"));
    QTest::mouseClick(destroy, Qt::LeftButton);

    QCOMPARE(fakes.boxes.texts(), QStringList());
    QCOMPARE(session.RecordLines().count(), 1);
    QFile database(fakes.defaultDatabasePath());
    QVERIFY(database.open(QIODevice::ReadOnly));
    // The file holds a single record, so splitting all of it at the commas gives that record's
    // fields. The blank after each comma stays, hence " WD-123", while field 0 has none.
    const QList<QByteArray> fields = database.readAll().split(',');
    QCOMPARE(fields.value(0), QByteArray("1"));
    QCOMPARE(fields.value(8), QByteArray(" Acme Shredding"));
    QCOMPARE(fields.value(15), QByteArray(" WD-123"));
    QCOMPARE(fields.value(22), QByteArray(" Degaussed"));
    const QAbstractItemModel* list = form.findChild<QTableView*>(QStringLiteral("ListBox"))->model();
    // Row 0 is the top of the list, and column 7 holds the same text as field 22 in the file.
    QCOMPARE(list->data(list->index(0, 7)).toString(), QStringLiteral(" Degaussed"));
    QVERIFY(destroy->isEnabled());

    // Look at the filled panel with TOLM_FIND_MACHINE_PNG=/tmp/find-machine.png.
    const QString picturePath = qEnvironmentVariable("TOLM_FIND_MACHINE_PNG");
    if (!picturePath.isEmpty()) {
        installFontSubstitutes();
        // A maximised window would not keep the size of 1280 by 800, so it is put back to its
        // normal state first.
        form.setWindowState(Qt::WindowNoState);
        form.resize(1280, 800);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.grab().save(picturePath));
    }
}

void TestMainFormWorkflow::noticeAndBusyCursorWhileAsking()
{
    WindowRig rig;
    // A device that never answers makes the search wait out its time, which gives the clock
    // function many moments to look at the window before the second device is found.
    rig.addMachine("FTSILENT").faults.silent = true;
    rig.addMachine("FT5XK2QA");
    TMainForm& form = rig.build();

    int moments = 0;
    // The flags start as true and are combined at each advance of the clock, so one wrong moment
    // leaves them false for good. They would also stay true if the function never ran, which is
    // why the moments are counted as well.
    bool noticeAlwaysShown = true;
    bool busyAlways = true;
    bool findMachineLocked = true;
    QPoint noticeAt;
    rig.fakes.clock.onAdvance = [&](quint32) {
        ++moments;
        noticeAt = rig.notice->pos();
        noticeAlwaysShown = noticeAlwaysShown && rig.notice->isVisible();
        // No override cursor gives a null pointer, so the pointer is tested before its shape is
        // read.
        const QCursor* cursor = QApplication::overrideCursor();
        busyAlways = busyAlways && cursor && cursor->shape() == Qt::WaitCursor;
        findMachineLocked = findMachineLocked && !rig.enabled("ButtonFindFtdi") && !rig.enabled("ButtonRefresh")
                            && !rig.enabled("ButtonPrint");
    };

    rig.click("ButtonFindFtdi");
    // The function refers to local variables and is meant for the search alone, so it is taken off
    // before the checks.
    rig.fakes.clock.onAdvance = nullptr;

    QVERIFY(rig.session().machine().MachineFound);
    // Two devices asked, each waited for in virtual time.
    QVERIFY2(moments >= 2000, qPrintable(QString::number(moments)));
    QVERIFY(noticeAlwaysShown);
    QVERIFY(busyAlways);
    QVERIFY(findMachineLocked);
    // The notice is placed from the corner of the screen, not of the main window. Its position was
    // noted during the search because it is hidden again by now.
    QCOMPARE(noticeAt, form.screen()->geometry().topLeft() + QPoint(230, 150));
    QVERIFY(!rig.notice->isVisible());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestMainFormWorkflow::closeWaitsForTheEndOfDiscovery()
{
    WindowRig rig;
    rig.addMachine("FTSILENT").faults.silent = true;
    rig.addMachine("FT5XK2QA");
    TMainForm& form = rig.build();
    form.show();
    QSignalSpy closed(&form, &TMainForm::closed);
    bool asked = false;
    QString told;
    rig.fakes.clock.onAdvance = [&](quint32) {
        // The close is asked for once, at the first advance of the clock. The status text is read
        // at once, before a later message can replace it.
        if (!asked) {
            asked = true;
            form.close();
            told = form.statusBar()->currentMessage();
        }
    };

    rig.click("ButtonFindFtdi");
    rig.fakes.clock.onAdvance = nullptr;

    // Discovery ran to its end with the window still open, as it said...
    QVERIFY(asked);
    QCOMPARE(told, QStringLiteral("TOLM Logger will close when the search for the machine has ended."));
    QVERIFY(rig.session().machine().MachineFound);
    // The close was put off, not carried out: the window is still open when the click returns. It
    // follows through the event loop, so the last checks have to wait for it.
    QCOMPARE(closed.count(), 0);
    QVERIFY(form.isVisible());
    // ...and the close follows once it is over.
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(!form.isVisible());
}

void TestMainFormWorkflow::nothingElseStartsDuringARun()
{
    WindowRig rig;
    rig.addMachine();
    TMainForm& form = rig.build();
    rig.click("ButtonFindFtdi");
    QVERIFY(rig.enabled("ButtonDestroy"));
    const QPoint mainWindowAt = form.pos();

    QStringList seen;
    bool pressedAgain = false;
    rig.fakes.clock.onAdvance = [&](quint32) {
        // The flag is set before the clicks below. If one of them did start something that moved
        // the clock, this function would be entered again and would click without end.
        if (rig.session().activity() != Activity::Running || pressedAgain)
            return;
        pressedAgain = true;
        rig.click("ButtonDestroy");
        rig.click("ButtonFindFtdi");
        rig.trigger("Supervisor1");
        const QCursor* cursor = QApplication::overrideCursor();
        // The four states are gathered as words, so a failed comparison shows them together. If
        // the run was never observed, the list stays empty and the comparison fails as well.
        seen = {rig.control<QAction>("Supervisor1")->isEnabled() ? QStringLiteral("supervisor enabled")
                                                                  : QStringLiteral("supervisor disabled"),
                cursor && cursor->shape() == Qt::WaitCursor ? QStringLiteral("busy") : QStringLiteral("not busy"),
                rig.destroyForm->isVisible() ? QStringLiteral("destruction window up")
                                             : QStringLiteral("no destruction window"),
                rig.enabled("ButtonDestroy") ? QStringLiteral("DESTROY enabled") : QStringLiteral("DESTROY disabled")};
        // Unlike the search notice, this window is placed from the main window: with that at (100,
        // 50) it would stand at (330, 200).
        QCOMPARE(rig.destroyForm->pos() - mainWindowAt, QPoint(230, 150));
    };

    rig.click("ButtonDestroy");

    QCOMPARE(seen, (QStringList{"supervisor disabled", "busy", "destruction window up", "DESTROY disabled"}));
    // The machine's own count shows that the second press did not reach it, and the single record
    // further down shows that nothing was logged twice.
    QCOMPARE(rig.emulator.machine("FT5NB2X1")->runs(), 1);
    QCOMPARE(rig.fakes.boxes.texts(), QStringList());
    QCOMPARE(rig.session().RecordLines().count(), 1);
    // Ready again: DESTROY and the menu back, the window gone.
    QVERIFY(rig.enabled("ButtonDestroy"));
    QVERIFY(rig.control<QAction>("Supervisor1")->isEnabled());
    QVERIFY(!rig.destroyForm->isVisible());
}

void TestMainFormWorkflow::closeWaitsForTheHandOver()
{
    WindowRig rig;
    rig.addMachine();
    TMainForm& form = rig.build();
    rig.click("ButtonFindFtdi");
    form.show();
    QSignalSpy closed(&form, &TMainForm::closed);

    bool asked = false;
    QString told;
    rig.fakes.clock.onAdvance = [&](quint32) {
        // Only a close asked for during the run itself is of interest, so other advances of the
        // clock are let pass.
        if (rig.session().activity() == Activity::Running && !asked) {
            asked = true;
            form.close();
            told = form.statusBar()->currentMessage();
        }
    };

    rig.click("ButtonDestroy");

    QVERIFY(asked);
    QCOMPARE(told, QStringLiteral("TOLM Logger will close when this run has ended."));
    // By now the run is over and its record stored, but the close is still waiting for the event
    // loop.
    QCOMPARE(closed.count(), 0);
    QCOMPARE(rig.session().RecordLines().count(), 1);
    QCOMPARE(rig.session().field(RecordField::Result), QStringLiteral("Degaussed"));
    QTRY_COMPARE(closed.count(), 1);
    // The close releases the lines in memory, so the file is what shows that the record was kept.
    QCOMPARE(fileLines(rig.fakes.defaultDatabasePath()).size(), 1);
}

void TestMainFormWorkflow::afterARunTheSerialNumberHasTheFocus()
{
    WindowRig rig;
    rig.addMachine();
    rig.build();
    rig.activate();
    rig.click("ButtonFindFtdi");
    rig.activate();
    rig.type("EditMediaInfoSN", QStringLiteral("WD-1"));
    rig.control("ButtonDestroy")->setFocus();
    // The space bar presses a button that has the focus, so the run starts from the keyboard with
    // the focus on DESTROY and has to move it away by itself.
    QTest::keyClick(rig.control("ButtonDestroy"), Qt::Key_Space);

    QCOMPARE(rig.session().RecordLines().count(), 1);
    // The main window's focus, which it has again as soon as it is active.
    QCOMPARE(rig.form->focusWidget(), rig.control("EditMediaInfoSN"));
    rig.activate();
    QCOMPARE(QApplication::focusWidget(), rig.control("EditMediaInfoSN"));
    // Ready for the next medium straight from the keyboard.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("WD-2"));
    // The field must hold "WD-2" alone. If the earlier "WD-1" were neither cleared nor replaced,
    // the typed text would be joined to it.
    QCOMPARE(rig.session().field(RecordField::MediaSN), QStringLiteral("WD-2"));
}

void TestMainFormWorkflow::findMachineAndResumeLeaveTheFocusOnTheSerialNumber_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Find Machine clicked") << "find click";
    QTest::newRow("Find Machine pressed from the keyboard") << "find key";
    QTest::newRow("Resume clicked") << "resume click";
    QTest::newRow("Escape while viewing") << "escape";
}

// "Find Machine" hides itself once it has found the machine, and "Resume"
// disables itself: the focus must go where the next medium is typed, not
// pass on to "Reprint".
void TestMainFormWorkflow::findMachineAndResumeLeaveTheFocusOnTheSerialNumber()
{
    QFETCH(QString, how);
    WindowRig rig;
    rig.addMachine();
    // The record has to be in the file before build(), because the list is filled from it at
    // start-up.
    QVERIFY(writeOneOldRecord(rig.fakes));
    rig.build();
    rig.activate();
    rig.type("EditCompanyName", QStringLiteral("Acme"));

    if (how == QLatin1String("find key")) {
        rig.control("ButtonFindFtdi")->setFocus();
        QTest::keyClick(rig.control("ButtonFindFtdi"), Qt::Key_Space);
    } else {
        rig.click("ButtonFindFtdi");
    }
    // The resume and escape rows first find the machine with a click like the first row, then open
    // the old record and leave it again.
    if (how.startsWith(QLatin1String("resume")) || how == QLatin1String("escape")) {
        auto* list = rig.control<QTableView>("ListBox");
        // The click goes to the viewport because visualRect() gives its coordinates. index(0, 1)
        // is the second column of the top row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 1)).center());
        QCOMPARE(rig.session().activity(), Activity::ViewingRecord);
        rig.activate();
        if (how == QLatin1String("escape"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            rig.click("ButtonRefresh");
        QCOMPARE(rig.session().activity(), Activity::Idle);
        QVERIFY(list->selectionModel()->selectedRows().isEmpty());
        // Viewing the old record fills the fields with its values, so the operator's own entry has
        // to come back afterwards.
        QCOMPARE(rig.control<QLineEdit>("EditCompanyName")->text(), QStringLiteral("Acme"));
    }

    QVERIFY(rig.session().machineIdentified());
    QCOMPARE(rig.form->focusWidget(), rig.control("EditMediaInfoSN"));
    QTest::keyClicks(rig.form->focusWidget(), QStringLiteral("WD-2"));
    QCOMPARE(rig.session().field(RecordField::MediaSN), QStringLiteral("WD-2"));
}

void TestMainFormWorkflow::aClickOnTheListDuringFindMachineChangesNothing()
{
    WindowRig rig;
    rig.addMachine();
    QVERIFY(writeOneOldRecord(rig.fakes));
    TMainForm& form = rig.build();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QStringList userFields = {"EditCompanyName", "EditCompanyOperator", "EditCompanySupervisor",
                                    "EditCompanySite", "EditMediaOwnerCompany", "EditMediaOwnerDepartment"};
    QStringList myEntries;
    for (const QString& name : userFields) {
        // Each field gets a text of its own: mid(4) drops "Edit", so "EditCompanyName" receives
        // "my CompanyName". A swapped or overwritten field can then be told apart.
        rig.type(qPrintable(name), QStringLiteral("my ") + name.mid(4));
        myEntries.append(QStringLiteral("my ") + name.mid(4));
    }

    // The operator clicks the old record while the machine is being asked,
    // with the mouse and from the keyboard.
    bool clicked = false;
    auto* list = rig.control<QTableView>("ListBox");
    rig.fakes.clock.onAdvance = [&](quint32) {
        if (rig.session().activity() != Activity::FindingMachine || clicked)
            return;
        // Set before the clicks, so that they happen once even if they move the clock themselves.
        clicked = true;
        const QRect row = list->visualRect(list->model()->index(0, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        // The mouse, a change of the current row and the Return key are separate ways into the
        // list, and each must leave the fields alone.
        list->setCurrentIndex(list->model()->index(0, 1));
        QTest::keyClick(list, Qt::Key_Return);
    };
    rig.click("ButtonFindFtdi");
    rig.fakes.clock.onAdvance = nullptr;

    // Without this the test would also pass if the search had ended before the list was ever
    // clicked.
    QVERIFY(clicked);
    QVERIFY(rig.enabled("ButtonDestroy"));
    QVERIFY(!rig.enabled("ButtonRefresh"));
    QVERIFY(rig.enabled("ButtonClearCompany"));
    QStringList shown;
    for (const QString& name : userFields)
        shown.append(rig.control<QLineEdit>(name)->text());
    QCOMPARE(shown, myEntries);
    for (const char* name : {"EditMediaInfoSN", "EditMediaInfoCapacity", "EditMediaInfoPN", "EditMediaInfoClass",
                             "EditMediaInfoRemarks"})
        QCOMPARE(rig.control<QLineEdit>(name)->text(), QString());

    // The next run stores the operator's entries, not the old record's
    // (its date and time are the session's test,
    // aRecordCannotBeViewedDuringFindMachine).
    rig.click("ButtonDestroy");
    // The new record is the last line of the file, after the old one that was there at the start.
    const QStringList stored = storedFields(fileLines(rig.fakes.defaultDatabasePath()).last());
    QCOMPARE(stored.size(), 23);
    // Fields 8 to 13 are the six entries in the order of userFields, so that list must keep the
    // order of the record line. Fields 15 to 19, the details of the medium, were never typed and
    // must be five empty texts.
    QCOMPARE(stored.mid(8, 6), myEntries);
    QCOMPARE(stored.mid(15, 5), QStringList(5));
}

QTEST_MAIN(TestMainFormWorkflow)
#include "tst_main_form_workflow.moc"
