// The windows made at program start: the main window's regions, captions,
// names and keyboard use, and the windows of later work.

#include "app_fixture.h"

#include "app/font_substitutes.h"
#include "app/main_form.h"
#include "app/station_session.h"
#include "app/program_windows.h"
#include "app/splash_form.h"

#include "about/about_box.h"
#include "cvlib/cv_labeled_edit.h"
#include "cvlib/cv_version_info.h"
#include "cvlib/ini_profile.h"
#include "machine/ui/destroy_form.h"
#include "machine/ui/machine_form.h"
#include "printing/ui/form_label.h"
#include "printing/ui/print_form.h"
#include "records/ui/database_form.h"
#include "supervisor/ui/password_form.h"
#include "supervisor/ui/supervisor_form.h"

#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

using namespace app;

using cvlib::TCvLabeledEdit;

namespace {

// The red shared by the colour checks on the Destroy button, its panel and the notice windows. It
// is compared for exact equality, so a shade one step off fails.
const QColor destroyRed(227, 0, 19);

// A control of the main window by its object name.
template <typename T>
T* child(const QWidget& form, const char* name)
{
    // findChild searches the whole tree below the form, not just its direct children. A missing
    // control ends the entire test run through qFatal, because QVERIFY can only return from a void
    // function. In return, callers may use the result without a null check.
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("the main window has no control %s", name);
    return found;
}
template <typename T>
T* child(const QWidget* form, const char* name)
{
    return child<T>(*form, name);
}

// The focusable widgets of `window` in the order Tab visits them, from `first`.
QList<QWidget*> tabOrder(QWidget* first, const QList<QWidget*>& among)
{
    // The focus chain is a ring, so the walk starts at `first` and stops when it comes round to it
    // again. Widgets outside `among`, such as inner parts of a combo box or table, are passed
    // over. Neither focus policy nor enabled state is looked at, so disabled buttons keep their
    // place in the result.
    QList<QWidget*> order;
    QWidget* widget = first;
    // The body has to run once before the test, since `widget` equals `first` at the start and a
    // plain while loop would return an empty list.
    do {
        if (among.contains(widget) && !order.contains(widget))
            order.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return order;
}

} // namespace

// Qt Test runs the private slots as test functions, except for the specially named ones:
// initTestCase runs once at the start, init and cleanup run around every test function and every
// data row, and a slot ending in _data fills the table for the test of the same name. Each test
// builds its own windows as locals, so they are destroyed before cleanup takes the fakes away.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Font substitutions hold for the whole application, so installing them once before the first
    // test is enough.
    void initTestCase() { installFontSubstitutes(); }
    // New fakes for each test and data row keep settings written by one from reaching the next.
    // They must be in place before a window is constructed.
    void init() { m_fakes = std::make_unique<InstalledFakes>(); }
    void cleanup() { m_fakes.reset(); }

    void windowsFontsResolveToFreeFonts();
    void everyRegionShowsWithItsCaption();
    void labelledEditsAreNamedByTheirCaptions_data();
    void labelledEditsAreNamedByTheirCaptions();
    void buttonsCarryCaptionsHintsAndNames();
    void typeListOffersTheMediaTypes();
    void recordListIsReadyForTheRecords();
    void menusAndStatusBar();
    void destroyButtonIsRedOnRed();
    void tabFollowsTheReadingOrder();
    void programStartMakesTheNineWindows();
    void noticeWindowsAreRedWithTheirText();
    void printAndDatabaseWindowsKeepTheirPlace();
    void splashIsWhiteAndCentred();
    void debugBuildShowsItsBuildInTheCaption();
    void mainWindowPicture();

private:
    // Set only between init and cleanup. The placement test also asks it for the path of the
    // settings file.
    std::unique_ptr<InstalledFakes> m_fakes;
};

void TestMainWindow::windowsFontsResolveToFreeFonts()
{
    for (const char* family : {"Tahoma", "MS Sans Serif"}) {
        // QFontInfo tells which font was really matched, whereas QFont::family() would just give
        // back the requested name. The resolved name is the failure message, so a failing machine
        // shows what it picked.
        const QString resolved = QFontInfo(QFont(QString::fromLatin1(family))).family();
        QVERIFY2(resolved == QStringLiteral("Liberation Sans") || resolved == QStringLiteral("DejaVu Sans"),
                 qPrintable(resolved));
    }
    // Courier New has a single accepted replacement, unlike the two families above, where either
    // of two fonts will do.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Courier New"))).family(), QStringLiteral("Liberation Mono"));
}

void TestMainWindow::everyRegionShowsWithItsCaption()
{
    TMainForm form;
    // isVisible() is true only when the widget and all its ancestors are shown, so the visibility
    // checks below need the form on screen.
    form.show();
    QCOMPARE(form.objectName(), QStringLiteral("MainForm"));
    // The leading space belongs to the caption and is compared too.
    QCOMPARE(form.windowTitle(), QStringLiteral(" TOLM Logger"));
    QCOMPARE(form.minimumSize(), QSize(1000, 550));

    const QList<std::pair<const char*, const char*>> groups = {
        {"GroupBoxCompany", "Processing Company"},
        {"GroupBoxMediaOwner", "Media Owner"},
        {"GroupBoxMediaInfo", "Media Information"},
        {"GroupBoxMachine", "Degausser/Crusher Details"},
        {"GroupBoxMode", "Mode"},
        {"GroupBoxLabel", "Label"},
        {"GroupBoxReport", "Report"},
        {"GroupBoxMediaProcessed", "Media Processed"},
    };
    for (const auto& [name, caption] : groups) {
        // Looked up directly rather than through child(), so a missing group fails this test with
        // the group's name and the remaining tests still run.
        auto* group = form.findChild<QGroupBox*>(QString::fromLatin1(name));
        QVERIFY2(group, name);
        QCOMPARE(group->title(), QString::fromLatin1(caption));
        QVERIFY2(group->isVisible(), name);
        QVERIFY2(group->font().bold(), name);
    }
    // isHidden() means the box itself was hidden, not merely that its window is not shown yet. The
    // edits checked next are its children, so they stay out of sight with it.
    QVERIFY(child<QGroupBox>(form, "Debug1")->isHidden());
    QVERIFY(!child<QGroupBox>(form, "Debug1")->isEnabled());
    for (const char* name : {"EditCapacitorVoltage", "EditMagneticFieldGuass", "EditResult"})
        QCOMPARE(child<TCvLabeledEdit>(form, name)->parentWidget(), child<QGroupBox>(form, "Debug1"));
    // The text is compared character by character, including the space at its end.
    QCOMPARE(child<TCvLabeledEdit>(form, "EditResult")->text(), QStringLiteral("TEST Degauassed Crushed "));
    QCOMPARE(child<TCvLabeledEdit>(form, "EditMachineDestroyTime")->parentWidget(), child<QGroupBox>(form, "Debug1"));

    QCOMPARE(child<QLabel>(form, "LabelTitle")->text(), QStringLiteral("MEDIA MANAGEMENT INFORMATION REPORT"));
    QVERIFY(child<QLabel>(form, "LabelTitle")->font().bold());
    QVERIFY(child<QFrame>(form, "PanelTitle")->isVisible());
    QVERIFY(!child<QLabel>(form, "ImageLogo")->pixmap().isNull());
    // x() is relative to the parent widget, so this says "logo right of title" only while both
    // labels have the same parent.
    QVERIFY(child<QLabel>(form, "ImageLogo")->x() > child<QLabel>(form, "LabelTitle")->x() + child<QLabel>(form, "LabelTitle")->width());
    QCOMPARE(child<QFrame>(form, "PanelTitle")->palette().color(QPalette::Window), QColor(Qt::white));

    QCOMPARE(child<QTableView>(form, "ListBox")->parentWidget(), child<QGroupBox>(form, "GroupBoxMediaProcessed"));
    QCOMPARE(child<QPushButton>(form, "ButtonFindFtdi")->parentWidget(), child<QGroupBox>(form, "GroupBoxMachine"));
    QCOMPARE(child<QPushButton>(form, "ButtonDestroy")->parentWidget(), child<QFrame>(form, "PanelDestroy"));
    // The button must sit directly in the panel, but the panel may lie at any depth inside the
    // Mode group: isAncestorOf accepts containers in between.
    QVERIFY(child<QGroupBox>(form, "GroupBoxMode")->isAncestorOf(child<QFrame>(form, "PanelDestroy")));
}

void TestMainWindow::labelledEditsAreNamedByTheirCaptions_data()
{
    // The columns must match the values streamed into each row below in number, order and type.
    // The test fetches them by these names.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("entry"); // an operator entry field, else a machine or result field
    // Captions repeat, for example "Company Name" and "Serial No.", so the unique object name also
    // serves as the row's tag and tells in a failure which edit was meant.
    const QList<std::tuple<const char*, const char*, int, bool>> fields = {
        {"EditCompanyName", "Company Name", 200, true},
        {"EditCompanyOperator", "Operator", 200, true},
        {"EditCompanySupervisor", "Supervisor", 200, true},
        {"EditCompanySite", "Degaussing on Site", 200, true},
        {"EditMediaOwnerCompany", "Company Name", 200, true},
        {"EditMediaOwnerDepartment", "Department", 200, true},
        {"EditMediaInfoSN", "Serial No.", 200, true},
        {"EditMediaInfoCapacity", "Capacity", 100, true},
        {"EditMediaInfoPN", "Part Number", 100, true},
        {"EditMediaInfoClass", "Security Classification", 200, true},
        {"EditMediaInfoRemarks", "Remarks", 200, true},
        {"EditDate", "Date", 100, false},
        {"EditTime", "Time", 100, false},
        {"EditMachineType", "Degausser/Crusher", 100, false},
        {"EditMachineModel", "Model", 100, false},
        {"EditMachineSN", "Serial No.", 100, false},
        {"EditMachineFW", "Firmware Version", 100, false},
        {"EditMachineCycles", "Cycles", 100, false},
        {"EditCapacitorVoltage", "Volts", 100, false},
        {"EditMagneticFieldGuass", "Guass", 100, false},
        {"EditResult", "Result", 100, false},
        {"EditMachineDestroyTime", "Destroy Time", 100, false},
    };
    for (const auto& [name, caption, maxLength, entry] : fields)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << maxLength << entry;
}

void TestMainWindow::labelledEditsAreNamedByTheirCaptions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, maxLength);
    QFETCH(bool, entry);
    TMainForm form;
    form.show();
    // A missing edit fails just its own row here, where child() would end the whole run.
    auto* edit = form.findChild<TCvLabeledEdit*>(name);
    QVERIFY(edit);
    QCOMPARE(edit->EditLabel()->text(), caption);
    // The buddy link and the accessible name both tie the caption to the edit, so keyboard users
    // and screen readers get the same name that is seen on the form.
    QCOMPARE(edit->EditLabel()->buddy(), edit);
    QCOMPARE(edit->accessibleName(), caption);
    QCOMPARE(edit->maxLength(), maxLength);
    QVERIFY(!edit->Persistance());
    // The `entry` flag decides two things together. EditMediaInfoCapacity is an entry field, so it
    // must have fNoComma and be writable; EditMachineCycles is not, so it must have fDefault and
    // be read-only.
    QCOMPARE(edit->Format(), entry ? cvlib::fNoComma : cvlib::fDefault);
    QCOMPARE(edit->isReadOnly(), !entry);
    // A caption may not stay behind when its edit is hidden. For the edits inside Debug1 both
    // sides are false.
    QCOMPARE(edit->EditLabel()->isVisible(), edit->isVisible());

    // Entry captions stand above their edits, machine captions at the left.
    if (edit->isVisible()) {
        // Both rectangles are in the parent's coordinates. QRect::bottom() is top + height - 1, so
        // a label at y 0 with height 16 ends at 15, and an edit starting at 16 touches it without
        // overlapping. Hidden edits are left out because a layout need not have placed them.
        const QRect label = edit->EditLabel()->geometry();
        if (entry)
            QVERIFY2(label.bottom() <= edit->geometry().top(), qPrintable(name));
        else
            QVERIFY2(label.right() <= edit->geometry().left(), qPrintable(name));
    }
}

void TestMainWindow::buttonsCarryCaptionsHintsAndNames()
{
    TMainForm form;
    // One row of the table below. The button pointers belong to the form, which therefore has to
    // be declared before the table and outlive it.
    struct Expected {
        QPushButton* button;
        const char* caption;
        const char* hint;
        bool enabled;
    };
    // The `enabled` column is the state straight after construction, before a machine is looked
    // for or a record exists.
    const QList<Expected> buttons = {
        {child<QPushButton>(form, "ButtonClearCompany"), "Clear", "Click to clear Procesing Company Data", true},
        {child<QPushButton>(form, "ButtonClearMedia"), "Clear", "Click to clear Media Owner Data", true},
        {child<QPushButton>(form, "ButtonFindFtdi"), "Find Machine", "Click to locate the Deguasser or Crusher Machine", true},
        {child<QPushButton>(form, "ButtonDestroy"), "DESTROY", "", false},
        // The label buttons wait for an activation to find the label printer.
        {child<QPushButton>(form, "ButtonPrintLabel"), "Reprint", "", false},
        {child<QPushButton>(form, "ButtonPrintTestlabel"), "Test", "", false},
        {child<QPushButton>(form, "ButtonLabelPrintEnable"), "Disable", "", false},
        {child<QPushButton>(form, "ButtonPrint"), "Print", "Highlight record or records to be printed\r\nand click to print", false},
        {child<QPushButton>(form, "ButtonRefresh"), "Resume", "Clcik to resume after printing", false},
    };
    for (const Expected& expected : buttons) {
        QCOMPARE(expected.button->text(), QString::fromLatin1(expected.caption));
        QCOMPARE(expected.button->accessibleName(), QString::fromLatin1(expected.caption));
        QCOMPARE(expected.button->toolTip(), QString::fromLatin1(expected.hint));
        QCOMPARE(expected.button->isEnabled(), expected.enabled);
        // The focus policy is independent of the enabled state, so the buttons that start disabled
        // must also be reachable by Tab once they are enabled.
        QVERIFY(expected.button->focusPolicy() & Qt::TabFocus);
    }

    QCOMPARE(child<QRadioButton>(form, "RadioErase")->text(), QStringLiteral("Erase"));
    QCOMPARE(child<QRadioButton>(form, "RadioCrush")->text(), QStringLiteral("Crush"));
    // In button text a single "&" marks the shortcut letter, so a visible ampersand is written
    // twice. The accessible name is plain text and carries just one.
    QCOMPARE(child<QRadioButton>(form, "RadioEraseAndCrush")->text(), QStringLiteral("Erase && Crush"));
    QCOMPARE(child<QRadioButton>(form, "RadioEraseAndCrush")->accessibleName(), QStringLiteral("Erase & Crush"));
}

void TestMainWindow::typeListOffersTheMediaTypes()
{
    TMainForm form;
    QComboBox* types = child<QComboBox>(form, "ComboMediaInfoType");
    QVERIFY(types->isEditable());
    QCOMPARE(types->count(), 3);
    QCOMPARE(types->itemText(0), QStringLiteral("HDD"));
    QCOMPARE(types->itemText(1), QStringLiteral("SSD"));
    QCOMPARE(types->itemText(2), QStringLiteral("Tape"));
    QCOMPARE(types->currentIndex(), 0);
    // Qt gives an editable combo box a completer by default, so a null pointer here shows that it
    // has been taken away.
    QCOMPARE(types->completer(), nullptr);
    QCOMPARE(child<QLabel>(form, "LabelMediaInfoType")->text(), QStringLiteral("Type"));
    QCOMPARE(child<QLabel>(form, "LabelMediaInfoType")->buddy(), types);
    QCOMPARE(types->accessibleName(), QStringLiteral("Type"));

    // Typing "S" leaves "S": nothing is completed from the entries.
    types->lineEdit()->clear();
    // The key goes straight to the line edit, so the form need not be shown or have focus. The
    // edit was cleared first because it starts with the current entry, and the result would
    // otherwise contain "HDD" as well. With inline completion the "S" could turn into "SSD".
    QTest::keyClicks(types->lineEdit(), QStringLiteral("S"));
    QCOMPARE(types->currentText(), QStringLiteral("S"));
    // Typing alone must not add an entry to the list.
    QCOMPARE(types->count(), 3);
    // What is typed is the Media Type the station holds.
    QCOMPARE(form.session().field(records::RecordField::MediaType), QStringLiteral("S"));
}

void TestMainWindow::recordListIsReadyForTheRecords()
{
    TMainForm form;
    QTableView* list = child<QTableView>(form, "ListBox");
    QCOMPARE(list->objectName(), QStringLiteral("ListBox"));
    // Extended selection of whole rows lets the operator mark several records with Ctrl or Shift,
    // which the Print button's hint asks for.
    QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(list->showGrid());
    QCOMPARE(list->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(list->verticalHeader()->defaultSectionSize(), 24);
    QCOMPARE(list->horizontalHeader()->height(), 24);
    QVERIFY(list->horizontalHeader()->font().bold());
    // With no edit triggers, neither a double click nor a key opens a cell for editing, so records
    // cannot be changed in the list.
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(list->model());
    QCOMPARE(list->model()->columnCount(), 8);
    // Section numbers start at 0, so 7 is the last of the eight columns.
    QCOMPARE(list->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Degaussed/Destroyed"));
    QCOMPARE(list->columnWidth(0), 70);
    QCOMPARE(list->columnWidth(5), 140);
    // Date and Time are at least as designed and wide enough for their text.
    const QFontMetrics items(list->font());
    // The needed width depends on the font that was matched, so it is measured instead of fixed.
    // If the text measures 84 pixels, the column must be at least 100; if it measures 120, at
    // least 120.
    QVERIFY(list->columnWidth(1) >= std::max(100, items.horizontalAdvance(QStringLiteral(" 28 Sep 2026"))));
    QVERIFY(list->columnWidth(2) >= std::max(100, items.horizontalAdvance(QStringLiteral(" 23:59:59"))));
}

void TestMainWindow::menusAndStatusBar()
{
    TMainForm form;
    const QList<QAction*> menus = form.menuBar()->actions();
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0]->text(), QStringLiteral("&File"));
    QCOMPARE(menus[1]->text(), QStringLiteral("&Help"));
    const QList<QAction*> file = menus[0]->menu()->actions();
    // The action pointers are compared as whole lists, so the order counts and an extra entry
    // fails. A separator is an action as well and would fail too.
    QCOMPARE(file, QList<QAction*>({child<QAction>(form, "Supervisor1"), child<QAction>(form, "Exit1")}));
    QCOMPARE(child<QAction>(form, "Supervisor1")->text(), QStringLiteral("&Supervisor"));
    QCOMPARE(child<QAction>(form, "Exit1")->text(), QStringLiteral("&Exit"));
    const QList<QAction*> help = menus[1]->menu()->actions();
    QCOMPARE(help, QList<QAction*>({child<QAction>(form, "HelpFile1"), child<QAction>(form, "About1")}));
    QCOMPARE(child<QAction>(form, "HelpFile1")->text(), QStringLiteral("&Help File"));
    QCOMPARE(child<QAction>(form, "About1")->text(), QStringLiteral("&About"));

    QCOMPARE(form.statusBar(), child<QStatusBar>(form, "StatusBar1"));
    QVERIFY(child<QStatusBar>(form, "StatusBar1")->currentMessage().isEmpty());
    // Only labels placed directly in the status bar are looked for. The message text itself is no
    // child widget and is checked on the line before.
    QVERIFY(child<QStatusBar>(form, "StatusBar1")->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).isEmpty());

    // The session's notes: a medium destroyed before, on its own line above
    // the panel, and the central database's line, which only a station with
    // one has.
    auto* note = child<QLabel>(form, "LabelDestroyedBefore");
    // This form is never shown, so isVisible() would be false for everything in it.
    // isVisibleTo(&form) asks instead whether the label would appear if the form were shown.
    QVERIFY(!note->isVisibleTo(&form));
    form.session().setDestroyedBeforeNote(QStringLiteral("Media S/N X1 was destroyed before: record 3, 01 Dec 2026"));
    QCOMPARE(note->text(), QStringLiteral("Media S/N X1 was destroyed before: record 3, 01 Dec 2026"));
    QVERIFY(note->isVisibleTo(&form));
    // The note has a label of its own and must not also turn up as a status bar message.
    QVERIFY(child<QStatusBar>(form, "StatusBar1")->currentMessage().isEmpty());
    // An empty text takes the label away again, as it does for the central status line further
    // down.
    form.session().setDestroyedBeforeNote(QString());
    QVERIFY(!note->isVisibleTo(&form));
    form.session().setCentralStatus(QStringLiteral("Central database: up to date"));
    // The label is looked up only after a status has been set; the test makes no claim about it
    // before that.
    auto* central = child<QLabel>(form, "CentralStatusLabel");
    QCOMPARE(central->text(), QStringLiteral("Central database: up to date"));
    QVERIFY(central->isVisibleTo(&form));
    // A server's words in the line are shown, never read as markup.
    QCOMPARE(central->textFormat(), Qt::PlainText);
    form.session().setCentralStatus(QString());
    QVERIFY(!central->isVisibleTo(&form));
}

void TestMainWindow::destroyButtonIsRedOnRed()
{
    TMainForm form;
    auto* button = child<QPushButton>(form, "ButtonDestroy");
    auto* panel = child<QFrame>(form, "PanelDestroy");
    QVERIFY(button->font().bold());
    QVERIFY(panel->autoFillBackground());
    // Qt keeps separate colours for the active and the inactive window, so both are checked: the
    // red must not change when another window gets the focus. The Disabled group is checked at the
    // end.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        QCOMPARE(button->palette().color(group, QPalette::ButtonText), destroyRed);
        QCOMPARE(panel->palette().color(group, QPalette::Window), destroyRed);
    }

    // Before "Find Machine" it cannot be pressed, and does not look as if it
    // could: no red in the panel or on the button.
    QVERIFY(!button->isEnabled());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The palette says which colours are set, but only a rendered picture shows which of them are
    // drawn. grab() paints the panel together with the button inside it.
    const QImage seen = panel->grab().toImage();
    int redPixels = 0;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            if (seen.pixelColor(x, y) == destroyRed)
                ++redPixels;
    QCOMPARE(redPixels, 0);
    QVERIFY(button->palette().color(QPalette::Disabled, QPalette::ButtonText) != destroyRed);
}

void TestMainWindow::tabFollowsTheReadingOrder()
{
    TMainForm form;
    // The list is used twice: as the set of widgets to look for and as the order expected. A
    // widget missing from the focus chain therefore fails the comparison, just like one in the
    // wrong place.
    const QList<QWidget*> reading = {
        child<TCvLabeledEdit>(form, "EditCompanyName"), child<TCvLabeledEdit>(form, "EditCompanyOperator"), child<TCvLabeledEdit>(form, "EditCompanySupervisor"), child<TCvLabeledEdit>(form, "EditCompanySite"),
        child<QPushButton>(form, "ButtonClearCompany"), child<TCvLabeledEdit>(form, "EditMediaOwnerCompany"), child<TCvLabeledEdit>(form, "EditMediaOwnerDepartment"), child<QPushButton>(form, "ButtonClearMedia"),
        child<QComboBox>(form, "ComboMediaInfoType"), child<TCvLabeledEdit>(form, "EditMediaInfoSN"), child<TCvLabeledEdit>(form, "EditMediaInfoCapacity"), child<TCvLabeledEdit>(form, "EditMediaInfoPN"),
        child<TCvLabeledEdit>(form, "EditMediaInfoClass"), child<TCvLabeledEdit>(form, "EditMediaInfoRemarks"), child<TCvLabeledEdit>(form, "EditDate"), child<TCvLabeledEdit>(form, "EditTime"), child<TCvLabeledEdit>(form, "EditMachineType"),
        child<TCvLabeledEdit>(form, "EditMachineModel"), child<TCvLabeledEdit>(form, "EditMachineSN"), child<TCvLabeledEdit>(form, "EditMachineFW"), child<TCvLabeledEdit>(form, "EditMachineCycles"), child<QPushButton>(form, "ButtonFindFtdi"),
        child<QRadioButton>(form, "RadioErase"), child<QRadioButton>(form, "RadioCrush"), child<QRadioButton>(form, "RadioEraseAndCrush"), child<QPushButton>(form, "ButtonDestroy"), child<QPushButton>(form, "ButtonPrintLabel"),
        child<QPushButton>(form, "ButtonPrintTestlabel"), child<QPushButton>(form, "ButtonLabelPrintEnable"), child<QPushButton>(form, "ButtonPrint"), child<QPushButton>(form, "ButtonRefresh"), child<QTableView>(form, "ListBox"),
    };
    QCOMPARE(tabOrder(child<TCvLabeledEdit>(form, "EditCompanyName"), reading), reading);

    // With the keyboard alone: Tab from the last company field reaches "Clear".
    form.show();
    form.activateWindow();
    // Keyboard focus is only given in an active window, so without this wait
    // QApplication::focusWidget() might not yet be the company field.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    child<TCvLabeledEdit>(form, "EditCompanySite")->setFocus();
    // The key is sent to the window itself, which moves the focus on from the widget that has it,
    // here EditCompanySite.
    QTest::keyClick(&form, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(form, "ButtonClearCompany"));
    // Text is put into a company field first, since an empty field would pass the last check even
    // if "Clear" did nothing.
    QTest::keyClicks(child<TCvLabeledEdit>(form, "EditCompanyName"), QStringLiteral("x"));
    // Space presses the focused kind of button without a mouse. keyClick sends both press and
    // release, and the release is what sets off the click.
    QTest::keyClick(child<QPushButton>(form, "ButtonClearCompany"), Qt::Key_Space);
    QVERIFY(child<TCvLabeledEdit>(form, "EditCompanyName")->text().isEmpty());
}

void TestMainWindow::programStartMakesTheNineWindows()
{
    ProgramWindows windows;
    // The windows have different classes, so they are held as QWidget pointers and one loop can
    // check them all.
    const QList<std::tuple<QWidget*, const char*, const char*>> expected = {
        {windows.MainForm(), "MainForm", " TOLM Logger"},
        {windows.AboutBox(), "AboutBox", "About"},
        {windows.DestroyForm(), "DestroyForm", " Destroying....."},
        {windows.SupervisorForm(), "SupervisorForm", " TOLM Logger - Supervisor"},
        {windows.PasswordForm(), "PasswordForm", " Supervisor Password"},
        {windows.PrintForm(), "PrintForm", " Print"},
        {windows.MachineForm(), "MachineForm", "MachineInfo"},
        {windows.FormLabel(), "FormLabel", " Label Printer Set Up"},
        {windows.DatabaseForm(), "DatabaseForm", " Database"},
    };
    for (const auto& [window, name, caption] : expected) {
        QVERIFY(window);
        QCOMPARE(window->objectName(), QString::fromLatin1(name));
        QCOMPARE(window->windowTitle(), QString::fromLatin1(caption));
        // Constructing the set must not put a window on the screen.
        QVERIFY2(!window->isVisible(), name);
    }
    // The main window has to refer to the same objects as the set. A second instance with equal
    // name and caption would pass the loop above but not this comparison.
    QCOMPARE(windows.MainForm()->otherWindows().DestroyForm, windows.DestroyForm());
    QCOMPARE(windows.MainForm()->otherWindows().AboutBox, windows.AboutBox());
    QCOMPARE(windows.MainForm()->otherWindows().DatabaseForm, windows.DatabaseForm());
}

void TestMainWindow::printAndDatabaseWindowsKeepTheirPlace()
{
    {
        // First start: no section yet.
        TPrintForm print;
        TDatabaseForm database;
        QCOMPARE(print.pos(), QPoint(100, 100));
        QCOMPARE(database.pos(), QPoint(100, 100));
        QVERIFY(database.width() >= 615 && database.height() >= 366);
    }
    // Both stored their placement when they went; a width below the
    // database window's own limit is raised to it.
    cvlib::IniProfile ini(m_fakes->settingsPath());
    QVERIFY(ini.sectionExists(QStringLiteral("Window_PrintForm")));
    QVERIFY(ini.writeInteger(QStringLiteral("Window_DatabaseForm"), QStringLiteral("Left"), -2000));
    QVERIFY(ini.writeInteger(QStringLiteral("Window_DatabaseForm"), QStringLiteral("Width"), 100));
    // The changed values must be written out before the next window is constructed, since it takes
    // its placement while it is being made.
    QVERIFY(ini.flush());

    TDatabaseForm database;
    // A negative position is kept as stored and not moved back to the default; such a value is
    // normal for a monitor to the left of the main one. Only the width of 100 is corrected, to
    // 615.
    QCOMPARE(database.x(), -2000);
    QCOMPARE(database.width(), 615);
}

void TestMainWindow::noticeWindowsAreRedWithTheirText()
{
    TMachineForm machine;
    TDestroyForm destroy;
    // The casts to the common base give the list one element type, which the range loop needs. The
    // checks inside cover what both windows share; their texts differ and follow after the loop.
    for (NoticeWindow* notice : {static_cast<NoticeWindow*>(&machine), static_cast<NoticeWindow*>(&destroy)}) {
        QVERIFY(notice->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(notice->palette().color(QPalette::Window), destroyRed);
        QVERIFY(notice->PanelText->font().bold());
        QCOMPARE(notice->PanelText->parentWidget()->palette().color(QPalette::Window), QColor(Qt::white));
    }
    QCOMPARE(machine.PanelText->text(), QStringLiteral("Please wait whilst the\nmachine is being detected"));
    QCOMPARE(destroy.PanelText->text(), QStringLiteral("Please wait whilst the\nitem is being destroyed."));
    QCOMPARE(destroy.ProgressBar->objectName(), QStringLiteral("ProgressBar"));
    QCOMPARE(destroy.ProgressBar->minimum(), 0);
    QCOMPARE(destroy.ProgressBar->maximum(), 80);
}

void TestMainWindow::splashIsWhiteAndCentred()
{
    TSplashForm splash;
    QCOMPARE(splash.size(), QSize(455, 158));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash.palette().color(QPalette::Window), QColor(Qt::white));
    // The available area leaves out space reserved for task bars and docks, so the window is
    // centred in what remains.
    const QRect screen = splash.screen()->availableGeometry();
    // QRect::center() rounds to whole pixels, so one pixel of difference is allowed. On a screen
    // 1920 wide the centre is at 959; a window 455 wide placed at 732 has its centre at 959, and
    // placed at 733 at 960. Both pass.
    QVERIFY(qAbs(splash.geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(splash.geometry().center().y() - screen.center().y()) <= 1);
    auto* picture = splash.findChild<QLabel*>(QStringLiteral("SplashPicture"));
    QVERIFY(picture);
    // A null pixmap would mean that the label is there but its picture was not loaded.
    QVERIFY(!picture->pixmap().isNull());
}

void TestMainWindow::debugBuildShowsItsBuildInTheCaption()
{
    ProgramWindows windows;
    TMainForm* form = windows.MainForm();
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    // The plain caption is checked first, so the longer one at the end must come from the version
    // data set in between.
    QCOMPARE(form->windowTitle(), QStringLiteral(" TOLM Logger"));

    cvlib::VersionRecord debugBuild;
    debugBuild.strings.insert(QStringLiteral("FileVersion"), QStringLiteral("2.1.0.1215"));
    // The debug flag is given for both values of the fixed part, in addition to the version text.
    debugBuild.fixedPart = cvlib::VersionFixedPart{cvlib::versionFlagDebug, cvlib::versionFlagDebug};
    // The data is fed into the About box's version component, and the result is then read from the
    // main window's caption, so the test covers the link between the two windows.
    windows.AboutBox()->CvVersionInfo->GetInfo(debugBuild);
    // The operator goes to another window and comes back.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));

    // Only the last of the four numbers in "2.1.0.1215" appears in the caption, and the original
    // caption stays in front of it.
    QCOMPARE(form->windowTitle(), QStringLiteral(" TOLM Logger - Debug Version: 1215"));
}

void TestMainWindow::mainWindowPicture()
{
    TMainForm form;
    // A maximized or full-screen state is dropped first, so that the size set next is the one the
    // window really gets.
    form.setWindowState(Qt::WindowNoState);
    form.resize(1280, 800);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QPixmap picture = form.grab();
    // A grabbed pixmap is measured in device pixels: at a ratio of 2 the picture is 2560 by 1600.
    QCOMPARE(picture.size(), QSize(1280, 800) * picture.devicePixelRatio());
    // Look at the layout with TOLM_MAINWINDOW_PNG=/tmp/mainwindow.png.
    const QString path = qEnvironmentVariable("TOLM_MAINWINDOW_PNG");
    // An unset variable gives an empty string, so a normal run writes no file. If a path is given,
    // a failed save fails the test.
    if (!path.isEmpty())
        QVERIFY(picture.save(path));
    // Everything fits: the record list keeps a useful height.
    const int listHeight = child<QTableView>(form, "ListBox")->height();
    // The list's height depends on how much room the other regions take at 1280 by 800, so a
    // taller group elsewhere can break this check. The message gives the height that was reached.
    QVERIFY2(listHeight >= 200, qPrintable(QString::number(listHeight)));
}

// Supplies main() with an application object, which widgets need. The include after it brings in
// the generated meta-object code, required because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
