/*
 * Drives the edits and check boxes as an operator would, by keys, clipboard, drop and input
 * method, and checks which text gets through and what ends up in the settings file. Qt Test calls
 * init() and cleanup() around each test and each data row, so every one starts with a fresh fake
 * folder. The tests of stored values share one path: name a window, make components on it, give
 * them a name, a folder and a design value, then call LoadComponents. They compare the file only
 * after the window is destroyed.
 */
#include "cvlib/cv_checkbox.h"
#include "cvlib/cv_component.h"
#include "cvlib/cv_edit.h"
#include "cvlib/cv_labeled_edit.h"
#include "cvlib/cv_pass_edit.h"
#include "settings_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using namespace cvlib;

namespace {

// The window gets its name here, before any component is made on it, because components take their
// owner's name when they are constructed.
std::unique_ptr<QWidget> makeWindow(const QString& name)
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(name);
    return window;
}

// Lets one test body serve both classes. The casts are needed because the two branches of the
// conditional must have a common type.
CvLineEdit* makeEdit(QWidget* window, bool labeled, TFormat format)
{
    CvLineEdit* edit = labeled ? static_cast<CvLineEdit*>(new TCvLabeledEdit(window))
                               : static_cast<CvLineEdit*>(new TCvEdit(window));
    edit->setFormat(format);
    return edit;
}

// Types text key by key; characters QTest has no key for go as key events
// that carry just the character, as a keyboard layout would send them.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        // sendEvent returns only when the edit has dealt with the event, so the characters arrive
        // in order. Each event carries one QChar: enough for "€" (U+20AC), while a character
        // outside the basic plane would arrive as two halves.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

class TestCvEdits : public QObject {
    Q_OBJECT

private:
    // Qt Test runs all the tests on one object of this class, so the fixture is rebuilt in init()
    // rather than held as a plain member.
    std::unique_ptr<SettingsFixture> m_fixture;

private slots:
    void init() { m_fixture = std::make_unique<SettingsFixture>(); }
    // The windows are locals of the tests and are gone by now, so whatever they save on the way
    // out still goes to the fake folder.
    void cleanup() { m_fixture.reset(); }

    // Each row gives the class, the format, the keys typed and the text that must remain. The
    // format travels as int, which spares declaring TFormat to the meta-type system.
    void typedCharactersAreFiltered_data()
    {
        QTest::addColumn<bool>("labeled");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("labeled no comma") << true << int(fNoComma) << QStringLiteral("a,b") << QStringLiteral("ab");
        QTest::newRow("edit no comma") << false << int(fNoComma) << QStringLiteral("1,2;3") << QStringLiteral("12;3");
        QTest::newRow("default keeps comma") << true << int(fDefault) << QStringLiteral("a,b") << QStringLiteral("a,b");
        // The two classes differ on spaces in fHex. From "1a F g" the plain edit drops only the g
        // and keeps both spaces, the last one trailing; the labeled edit in the next row drops the
        // spaces as well.
        QTest::newRow("edit hex takes space") << false << int(fHex) << QStringLiteral("1a F g") << QStringLiteral("1a F ");
        QTest::newRow("labeled hex refuses space") << true << int(fHex) << QStringLiteral("1a F g") << QStringLiteral("1aF");
        // The filter judges single characters, not whether the text is a number: "-1-2.x" loses
        // the point and the x but keeps its second minus.
        QTest::newRow("numeric minus anywhere") << true << int(fNumeric) << QStringLiteral("-1-2.x") << QStringLiteral("-1-2");
        // Likewise a second decimal point stays, and only the comma goes.
        QTest::newRow("real second point") << false << int(fReal) << QStringLiteral("1.2.3,") << QStringLiteral("1.2.3");
        // The é is refused although it is a letter in Unicode.
        QTest::newRow("alpha") << true << int(fAlpha) << QStringLiteral("aé1 B") << QStringLiteral("aB");
        QTest::newRow("no comma above 255") << true << int(fNoComma) << QStringLiteral("€,ü") << QStringLiteral("€ü");
        QTest::newRow("alphanumeric") << false << int(fAlphaNumeric) << QStringLiteral("a-1_B") << QStringLiteral("a1B");
    }

    void typedCharactersAreFiltered()
    {
        QFETCH(bool, labeled);
        QFETCH(int, format);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        auto window = makeWindow(QStringLiteral("MainForm"));
        CvLineEdit* edit = makeEdit(window.get(), labeled, TFormat(format));
        typeText(edit, typed);
        QCOMPARE(edit->text(), expected);
    }

    // None of these keys types a digit, yet fNumeric has to let them through to the line edit. The
    // text goes from "123" to "12" by Backspace, is selected whole by Ctrl+A and emptied by
    // Delete.
    void editingKeysAndShortcutsKeepWorkingInClosedFormats()
    {
        auto window = makeWindow(QStringLiteral("MainForm"));
        CvLineEdit* edit = makeEdit(window.get(), true, fNumeric);
        QSignalSpy returns(edit, &QLineEdit::returnPressed);
        QTest::keyClicks(edit, QStringLiteral("123"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(returns.count(), 1);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edit->selectedText(), QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), QString());
    }

    // Formats limit what the operator enters, not what the program sets: even fNumeric holds "x,y"
    // after setText.
    void programTextIsTakenWhole()
    {
        auto window = makeWindow(QStringLiteral("MainForm"));
        CvLineEdit* edit = makeEdit(window.get(), true, fNoComma);
        edit->setText(QStringLiteral("a,b"));
        QCOMPARE(edit->text(), QStringLiteral("a,b"));
        CvLineEdit* numeric = makeEdit(window.get(), false, fNumeric);
        numeric->setText(QStringLiteral("x,y"));
        QCOMPARE(numeric->text(), QStringLiteral("x,y"));
    }

    void pastedCommasAreDroppedInNoComma()
    {
        auto window = makeWindow(QStringLiteral("MainForm"));
        CvLineEdit* edit = makeEdit(window.get(), true, fNoComma);
        QApplication::clipboard()->setText(QStringLiteral("a,b"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("ab"));

        // Other formats filter typed characters only.
        CvLineEdit* numeric = makeEdit(window.get(), true, fNumeric);
        // The clipboard still holds "a,b", and the numeric edit takes it whole, letters and comma
        // included.
        QTest::keyClick(numeric, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(numeric->text(), QStringLiteral("a,b"));
    }

    // The menu's Paste reaches the edit without the Ctrl+V key press, so it needs a test of its
    // own.
    void contextMenuPasteDropsCommas()
    {
        auto window = makeWindow(QStringLiteral("MainForm"));
        CvLineEdit* edit = makeEdit(window.get(), false, fNoComma);
        window->show();
        QApplication::clipboard()->setText(QStringLiteral("x,y,z"));
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(edit, &menuEvent);
        // This relies on the menu opening without blocking: sendEvent has to return while the menu
        // is still up.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            // Only the start is compared, as Qt may add the shortcut after the caption. Going
            // through QLineEdit::tr keeps the match working under a translation.
            if (action->text().startsWith(QLineEdit::tr("&Paste")))
                paste = action;
        }
        QVERIFY(paste);
        paste->trigger();
        menu->close();
        QCOMPARE(edit->text(), QStringLiteral("xyz"));
    }

    void droppedCommasAreDroppedInNoComma()
    {
        auto window = makeWindow(QStringLiteral("MainForm"));
        CvLineEdit* edit = makeEdit(window.get(), true, fNoComma);
        QMimeData data;
        data.setText(QStringLiteral("a,b"));
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The application delivers only drops that come from a real drag;
        // hand this one to the edit the way the window does.
        static_cast<QObject*>(edit)->event(&drop);
        QCOMPARE(edit->text(), QStringLiteral("ab"));
        QVERIFY(drop.isAccepted());
    }

    // An input method commits text without key presses, so a filter on keys alone would miss this
    // comma.
    void inputMethodTextIsFiltered()
    {
        auto window = makeWindow(QStringLiteral("MainForm"));
        CvLineEdit* edit = makeEdit(window.get(), true, fNoComma);
        QInputMethodEvent compose;
        compose.setCommitString(QStringLiteral("é,ü"));
        QApplication::sendEvent(edit, &compose);
        QCOMPARE(edit->text(), QStringLiteral("éü"));
    }

    void editKeepsItsTextAcrossRuns()
    {
        // Stands for one run of the program: same names and design text each time, with name,
        // folder and persistence set before the load. The edit sits in a group box, but is filed
        // under the window passed as its first argument.
        const auto supervisorWindow = [] {
            auto window = makeWindow(QStringLiteral("SupervisorForm"));
            auto* group = new QGroupBox(window.get());
            auto* edit = new TCvEdit(window.get(), group);
            edit->setObjectName(QStringLiteral("CvEditLineSpacing"));
            edit->setIniFolder(QStringLiteral("TOLM"));
            edit->setPersistance(true);
            edit->setText(QStringLiteral("100"));
            LoadComponents(window.get());
            return std::make_pair(std::move(window), edit);
        };
        auto [first, edit] = supervisorWindow();
        // No file exists yet, so the design text stands.
        QCOMPARE(edit->text(), QStringLiteral("100"));
        edit->setText(QStringLiteral("150"));
        // Destroying the window ends the first run; by then the file must hold the new text.
        first.reset();
        QCOMPARE(m_fixture->contents(),
                 QByteArray("[Info]\nApplication=TOLM_Logger\n[Window_SupervisorForm_Edit_Boxes]\nCvEditLineSpacing=150\n"));

        // The second run sets "100" again before loading, so "150" can only come from the file.
        auto [second, restored] = supervisorWindow();
        QCOMPARE(restored->text(), QStringLiteral("150"));
    }

    // A key with an empty value is not the same as a missing key. The margin loads the empty text
    // over its design "1", while the offset has no key and keeps "1".
    void labeledEditKeepsEmptyText()
    {
        m_fixture->plant("[Window_FormLabel_Labeled_Edit_Boxes]\nCvEditLabelTopMargin=\n");
        auto window = makeWindow(QStringLiteral("FormLabel"));
        auto* margin = new TCvLabeledEdit(window.get());
        margin->setObjectName(QStringLiteral("CvEditLabelTopMargin"));
        auto* offset = new TCvLabeledEdit(window.get());
        offset->setObjectName(QStringLiteral("CvEditLabelLogoOffset"));
        for (TCvLabeledEdit* edit : {margin, offset}) {
            edit->setIniFolder(QStringLiteral("TOLM"));
            edit->setPersistance(true);
            edit->setText(QStringLiteral("1"));
        }
        LoadComponents(window.get());
        QCOMPARE(margin->text(), QString());
        QCOMPARE(offset->text(), QStringLiteral("1"));
        window.reset();
        // The new key joins the section already there, and [Info], being a new section, goes to
        // the end.
        QCOMPARE(m_fixture->contents(), QByteArray("[Window_FormLabel_Labeled_Edit_Boxes]\nCvEditLabelTopMargin=\n"
                                                   "CvEditLabelLogoOffset=1\n[Info]\nApplication=TOLM_Logger\n"));
    }

    // Without setPersistance(true) an edit neither loads nor saves: the stored texts are ignored,
    // and the file stays the same byte for byte although a text was changed.
    void editWithoutPersistanceNeverTouchesTheFile()
    {
        const QByteArray planted = "[Window_MainForm_Labeled_Edit_Boxes]\nEditCompanyName=stored\n"
                                   "[Window_MainForm_Edit_Boxes]\nEditPlain=stored\n";
        m_fixture->plant(planted);
        auto window = makeWindow(QStringLiteral("MainForm"));
        auto* labeled = new TCvLabeledEdit(window.get());
        labeled->setObjectName(QStringLiteral("EditCompanyName"));
        auto* plain = new TCvEdit(window.get());
        plain->setObjectName(QStringLiteral("EditPlain"));
        for (CvLineEdit* edit : {static_cast<CvLineEdit*>(labeled), static_cast<CvLineEdit*>(plain)}) {
            edit->setIniFolder(QStringLiteral("TOLM"));
            edit->setText(QStringLiteral("design"));
        }
        LoadComponents(window.get());
        QCOMPARE(labeled->text(), QStringLiteral("design"));
        QCOMPARE(plain->text(), QStringLiteral("design"));
        labeled->setText(QStringLiteral("typed"));
        window.reset();
        QCOMPARE(m_fixture->contents(), planted);

        // With nothing to keep, not even the settings folder may be created.
        auto other = makeWindow(QStringLiteral("MainForm"));
        auto* edit = new TCvEdit(other.get());
        edit->setObjectName(QStringLiteral("EditOther"));
        edit->setIniFolder(QStringLiteral("Elsewhere"));
        LoadComponents(other.get());
        other.reset();
        QVERIFY(!QFileInfo::exists(m_fixture->root() + QStringLiteral("/Elsewhere")));
    }

    // Unlike the edits, a check box loads and saves although Persistance() is false. The stored 0
    // unchecks the first box; the second has no key and keeps its design state until the test
    // unchecks it.
    void checkBoxAlwaysKeepsItsState()
    {
        m_fixture->plant("[Window_FormLabel_Check_Boxes]\nCvCheckRecordNumber=0\n");
        auto window = makeWindow(QStringLiteral("FormLabel"));
        auto* recordNumber = new TCvCheckbox(window.get());
        recordNumber->setObjectName(QStringLiteral("CvCheckRecordNumber"));
        auto* remarks = new TCvCheckbox(window.get());
        remarks->setObjectName(QStringLiteral("CvCheckMediaInfoRemarks"));
        for (TCvCheckbox* box : {recordNumber, remarks}) {
            QVERIFY(!box->Persistance());
            box->setIniFolder(QStringLiteral("TOLM"));
            box->setChecked(true);
        }
        LoadComponents(window.get());
        QVERIFY(!recordNumber->isChecked());
        QVERIFY(remarks->isChecked());
        remarks->setChecked(false);
        window.reset();
        QCOMPARE(m_fixture->contents(), QByteArray("[Window_FormLabel_Check_Boxes]\nCvCheckRecordNumber=0\n"
                                                   "CvCheckMediaInfoRemarks=0\n[Info]\nApplication=TOLM_Logger\n"));
    }

    // The window's name is part of the section, so one component name can hold 1 for one window
    // and 0 for the other.
    void sameNameOnTwoWindowsStaysApart()
    {
        auto supervisor = makeWindow(QStringLiteral("SupervisorForm"));
        auto label = makeWindow(QStringLiteral("FormLabel"));
        TCvCheckbox* boxes[2];
        for (int i = 0; i < 2; ++i) {
            boxes[i] = new TCvCheckbox(i == 0 ? supervisor.get() : label.get());
            boxes[i]->setObjectName(QStringLiteral("CvCheckCompanyName"));
            boxes[i]->setIniFolder(QStringLiteral("TOLM"));
            boxes[i]->setChecked(true);
        }
        LoadComponents(supervisor.get());
        LoadComponents(label.get());
        boxes[1]->setChecked(false);
        supervisor.reset();
        label.reset();
        const QByteArray saved = m_fixture->contents();
        QVERIFY(saved.contains("[Window_SupervisorForm_Check_Boxes]\nCvCheckCompanyName=1\n"));
        QVERIFY(saved.contains("[Window_FormLabel_Check_Boxes]\nCvCheckCompanyName=0\n"));
    }

    // Loading goes down through plain containers such as the group box but stops at another
    // window, even one that is a child of the window being loaded.
    void loadComponentsLeavesAnotherWindowsComponentsAlone()
    {
        m_fixture->plant("[Window_MainForm_Check_Boxes]\nCvCheckMain=0\n[Window_ChildForm_Check_Boxes]\nCvCheckChild=0\n");
        auto main = makeWindow(QStringLiteral("MainForm"));
        // Qt::Dialog makes this a window in its own right despite its parent; without the flag it
        // would be just another container.
        auto* child = new QWidget(main.get(), Qt::Dialog);
        child->setObjectName(QStringLiteral("ChildForm"));
        auto* mainBox = new TCvCheckbox(main.get(), new QGroupBox(main.get()));
        mainBox->setObjectName(QStringLiteral("CvCheckMain"));
        auto* childBox = new TCvCheckbox(child);
        childBox->setObjectName(QStringLiteral("CvCheckChild"));
        for (TCvCheckbox* box : {mainBox, childBox}) {
            box->setIniFolder(QStringLiteral("TOLM"));
            box->setChecked(true);
        }
        LoadComponents(main.get());
        QVERIFY(!mainBox->isChecked());
        QVERIFY(childBox->isChecked());
        LoadComponents(child);
        QVERIFY(!childBox->isChecked());
    }

    // The section is fixed when the component is made, so renaming the window later does not move
    // its stored values.
    void ownerNameIsTakenAtConstruction()
    {
        auto window = makeWindow(QStringLiteral("SupervisorForm"));
        auto* edit = new TCvEdit(window.get());
        auto* labeled = new TCvLabeledEdit(window.get());
        auto* box = new TCvCheckbox(window.get());
        window->setObjectName(QStringLiteral("Renamed"));
        QCOMPARE(edit->persistenceSection(), QStringLiteral("Window_SupervisorForm_Edit_Boxes"));
        QCOMPARE(labeled->persistenceSection(), QStringLiteral("Window_SupervisorForm_Labeled_Edit_Boxes"));
        QCOMPARE(box->persistenceSection(), QStringLiteral("Window_SupervisorForm_Check_Boxes"));
        // The folder used when setIniFolder is not called.
        QCOMPARE(edit->IniFolder(), QStringLiteral("Corvane"));
    }

    // The label is a child of the window, not of the edit, so Qt alone would not hide, disable or
    // delete it along with the edit; the edit has to pass each of these on.
    void captionLabelBelongsToItsEdit()
    {
        auto window = makeWindow(QStringLiteral("MainForm"));
        auto* edit = new TCvLabeledEdit(window.get());
        edit->setCaption(QStringLiteral("&Serial No."));
        QLabel* label = edit->EditLabel();
        QVERIFY(label);
        QCOMPARE(label->buddy(), edit);
        QCOMPARE(label->text(), QStringLiteral("&Serial No."));
        // The ampersand marks the shortcut letter in the label and must not show up in the name
        // given to screen readers.
        QCOMPARE(edit->accessibleName(), QStringLiteral("Serial No."));
        QCOMPARE(label->parentWidget(), window.get());

        // isVisible() is false for any child of a hidden window, so the window has to be shown
        // before the label's visibility means anything.
        window->show();
        QVERIFY(label->isVisible());
        edit->hide();
        QVERIFY(!label->isVisible());
        edit->show();
        QVERIFY(label->isVisible());
        edit->setEnabled(false);
        QVERIFY(!label->isEnabled());
        edit->setEnabled(true);
        QVERIFY(label->isEnabled());

        // QPointer turns null when its object is destroyed, which shows that the label went with
        // the edit while the window lives on.
        QPointer<QLabel> watched(label);
        delete edit;
        QVERIFY(watched.isNull());
    }

    // The password edit has a name and is loaded like the others, but must leave no trace on disk.
    // The comma in the typed text stays, as no format filters it.
    void passwordEditMasksAndKeepsNothing()
    {
        auto window = makeWindow(QStringLiteral("PasswordForm"));
        auto* password = new TCvPassEdit(window.get());
        password->setObjectName(QStringLiteral("CvEditPassword"));
        password->setCaption(QStringLiteral("Password"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(password->EditLabel()->buddy(), password);
        QCOMPARE(password->accessibleName(), QStringLiteral("Password"));
        QTest::keyClicks(password, QStringLiteral("se,cret"));
        QCOMPARE(password->text(), QStringLiteral("se,cret"));
        LoadComponents(window.get());
        window.reset();
        // No folder was set, so the default one is where a file would have appeared.
        QVERIFY(!QFileInfo::exists(m_fixture->root() + QStringLiteral("/Corvane")));
    }

    // Checks both views of the alignment, the component's own value and Qt's flags. The flags are
    // tested with & because they can carry a vertical part too.
    void editAlignment()
    {
        auto window = makeWindow(QStringLiteral("MainForm"));
        auto* edit = new TCvEdit(window.get());
        QCOMPARE(edit->Alignment(), TCvEdit::eaLeft);
        QVERIFY(edit->alignment() & Qt::AlignLeft);
        edit->setAlignment(TCvEdit::eaRight);
        QVERIFY(edit->alignment() & Qt::AlignRight);
        edit->setAlignment(TCvEdit::eaCenter);
        QVERIFY(edit->alignment() & Qt::AlignHCenter);
        QCOMPARE(edit->Alignment(), TCvEdit::eaCenter);
    }
};

// Makes the QApplication that widgets and the clipboard need. The .moc file has to be included
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestCvEdits)
#include "tst_cv_edits.moc"
