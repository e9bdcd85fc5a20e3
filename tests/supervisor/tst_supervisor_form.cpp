// The supervisor window on its own, with a recording main window.

#include "modal_helpers.h"
#include "support/window_controls.h"

#include "fakes/fake_folders.h"
#include "fakes/fake_message_boxes.h"
#include "fakes/fake_password_store.h"

#include "cvlib/cv_checkbox.h"
#include "cvlib/cv_edit.h"
#include "cvlib/ini_profile.h"
#include "platform/services.h"
#include "supervisor/supervisor_host.h"
#include "supervisor/supervisor_password.h"
#include "supervisor/ui/supervisor_form.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <memory>

using supervisor::SupervisorField;

namespace {

// Counts what the supervisor window does to the main window.
class RecordingHost final : public supervisor::SupervisorHost {
public:
    // A count over the whole run is kept beside the latest state of the field, so one test can
    // check both how often the choices were applied and what the last application left.
    void setFieldDisplayed(SupervisorField field, bool displayed) override
    {
        ++fieldCalls;
        // The parameter hides the array of the same name, so the member has to be reached through
        // this->.
        this->displayed[size_t(supervisor::fieldIndex(field))] = displayed;
    }
    QString fieldText(SupervisorField field) const override { return texts[size_t(supervisor::fieldIndex(field))]; }
    // The test sets the answer before the window runs, which lets one set of rows cover both a
    // known machine and none.
    bool machineIdentified() const override { return identified; }
    // This is counted apart from the fields, because it is expected once per application with a
    // machine identified and not at all without one.
    void enableOperatorEntries() override { ++enables; }

    // Each application of the choices visits every field once.
    int applications() const { return fieldCalls / supervisor::SupervisorFieldCount; }

    // All entries start false, while the tests expect true for every field but the unticked one,
    // so a field that was passed over shows up in the comparison.
    std::array<bool, supervisor::SupervisorFieldCount> displayed{};
    supervisor::FieldTexts texts{};
    bool identified = false;
    // The division in applications() rounds down, so a pass that stops before the last field does
    // not add an application.
    int fieldCalls = 0;
    int enables = 0;
};

// One line of the window: the group box title, the caption, and the object names of its two tick
// boxes. The mandatory name is null where the row has just the displayed tick, as in the Equipment
// Records group.
struct Row {
    const char* group;
    const char* caption;
    const char* displayed;
    const char* mandatory;
};

// The window's rows as they must appear, written out again.
const Row expectedRows[] = {
    {"Degaussing Company Records", "Company Name", "CvCheckCompanyName", "CvCheckCompanyNameMandatory"},
    {"Degaussing Company Records", "Operator", "CvCheckCompanyOperator", "CvCheckCompanyOperatorMandatory"},
    {"Degaussing Company Records", "Supervisor", "CvCheckCompanySupervisor", "CvCheckCompanySupervisorMandatory"},
    {"Degaussing Company Records", "Degaussing on Site", "CvCheckCompanySite", "CvCheckCompanySiteMandatory"},
    {"Media Owner Records", "Company Name", "CvCheckMediaOwnerCompany", "CvCheckMediaOwnerCompanyMandatory"},
    {"Media Owner Records", "Department", "CvCheckMediaOwnerDepartment", "CvCheckMediaOwnerDepartmentMandatory"},
    {"Media Infomation Records", "Type", "CvCheckMediaInfoType", "CvCheckMediaInfoTypeMandatory"},
    {"Media Infomation Records", "Serial Number", "CvCheckMediaInfoSN", "CvCheckMediaInfoSNMandatory"},
    {"Media Infomation Records", "Capacity", "CvCheckMediaInfoCapacity", "CvCheckMediaInfoCapacityMandatory"},
    {"Media Infomation Records", "Part Number", "CvCheckMediaInfoPN", "CvCheckMediaInfoPNMandatory"},
    {"Media Infomation Records", "Security Classification", "CvCheckMediaInfoSecurity",
     "CvCheckMediaInfoSecurityMandatory"},
    {"Media Infomation Records", "Remarks", "CvCheckMediaInfoRemarks", "CvCheckMediaInfoRemarksMandatory"},
    {"Equipment Records", "Degausser/Crusher", "CvCheckEquipmentType", nullptr},
    {"Equipment Records", "Model", "CvCheckEquipmentModel", nullptr},
    {"Equipment Records", "Serial Number", "CvCheckEquipmentSN", nullptr},
    {"Equipment Records", "Firmware Version", "CvCheckEquipmentFW", nullptr},
    {"Equipment Records", "Cycles", "CvCheckEquipmentCycles", nullptr},
};

// The path is built from the fake root, so a test reads back the settings file written under the
// folders that init() installed.
QString settingsPath(const FakeFolders& folders)
{
    return folders.root() + QStringLiteral("/TOLM/TOLM_Logger/TOLM_Logger.ini");
}

} // namespace

// The tests share the fake folders and the recorded message boxes. The form itself is local to
// each test, so it is destroyed before cleanup() takes the services away.
class TestSupervisorForm : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this before each data row as well as before each plain test. The services have
    // to be in place before a TSupervisorForm is built, because its controls start from saved
    // settings.
    void init()
    {
        m_folders = std::make_unique<FakeFolders>();
        // The services hold a plain pointer; m_folders stays the owner and must live until
        // cleanup() has cleared it.
        platform::services().folders = m_folders.get();
        platform::services().messageBoxes = &m_boxes;
        // The recorder is a member and outlives the rows. Without this, the comparisons with the
        // full list of box texts would also see the boxes of earlier rows.
        m_boxes.shown.clear();
    }
    void cleanup()
    {
        // The services are cleared first, so they do not point at the folders destroyed on the
        // next line.
        platform::services() = {};
        m_folders.reset();
    }

    void controlsAsDesigned();
    void lineSpacingTakesThreeDigits();
    void choicesKeepThemselves();
    void everyCloseAppliesTheChoices_data();
    void everyCloseAppliesTheChoices();
    void menuOpensTheHandedWindows();
    void placedNearTheScreenCorner();
    void newPassword_data();
    void newPassword();
    void lineSpacingOutOfRangeIsRefused_data();
    void lineSpacingOutOfRangeIsRefused();

private:
    std::unique_ptr<FakeFolders> m_folders;
    FakeMessageBoxes m_boxes;
};

// The window is looked at without being shown. Controls are found by object name, so renaming one
// breaks this test even if the window looks the same.
void TestSupervisorForm::controlsAsDesigned()
{
    TSupervisorForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral(" TOLM Logger - Supervisor"));

    const auto* outer = form.findChild<QGroupBox*>(QStringLiteral("GroupBoxDisplayedAndMandatory"));
    QVERIFY(outer);
    // The title and the label below it read as one sentence to the user, so they are joined by a
    // line break and compared as one text.
    QCOMPARE(outer->title() + QStringLiteral("\r\n") + outer->findChild<QLabel*>()->text(),
             QStringLiteral("DISPLAYED and MANDATORY RECORDS - \r\nTick the box to cause the record to be "
                            "Displayed and/or to be Mandatory"));

    int boxes = 0;
    for (const Row& row : expectedRows) {
        // The captions of both boxes in a row are the same, so one pass checks the displayed and
        // the mandatory box against the same expectations.
        for (const char* name : {row.displayed, row.mandatory}) {
            // Rows without a mandatory box give a null name here, which must not reach the search
            // or the count.
            if (!name)
                continue;
            const auto* box = form.findChild<cvlib::TCvCheckbox*>(QString::fromLatin1(name));
            // The pointer is checked before use, and the name is passed as the message so that a
            // failure tells which box is missing.
            QVERIFY2(box, name);
            QCOMPARE(box->text(), QString::fromLatin1(row.caption));
            // Captions such as "Company Name" and "Serial Number" occur in two groups, so the
            // title of the direct parent is what tells those boxes apart.
            QCOMPARE(qobject_cast<QGroupBox*>(box->parentWidget())->title(), QString::fromLatin1(row.group));
            // With nothing changed yet, every field starts both displayed and, where it has the
            // second box, mandatory.
            QVERIFY(box->isChecked());
            // The flag is checked for each box here; choicesKeepThemselves checks what it leads to
            // for a few of them.
            QVERIFY(box->Persistance());
            QCOMPARE(box->IniFolder(), QStringLiteral("TOLM"));
            ++boxes;
        }
    }
    // Twelve rows have two boxes and the five equipment rows have one: 12 * 2 + 5 = 29. The count
    // guards against a row being dropped from the table unnoticed.
    QCOMPARE(boxes, 29);
    // The field ticks, and the one choice for runs on flash media.
    QCOMPARE(form.findChildren<cvlib::TCvCheckbox*>().size(), 30);
    // This box starts unticked, unlike the field ticks, and is not part of the table above.
    QVERIFY(!form.findChild<cvlib::TCvCheckbox*>(QStringLiteral("CvCheckRefuseFlashDegauss"))->isChecked());

    QCOMPARE(form.findChild<QGroupBox*>(QStringLiteral("GroupBoxPassword"))->title(), QStringLiteral("Password"));
    QCOMPARE(controlOf<QPushButton>(form, "ButtonSetNewPassword")->text(), QStringLiteral("Set Password"));
    QCOMPARE(controlOf<QLineEdit>(form, "EditNewPassword")->maxLength(), 40);
    QCOMPARE(form.findChild<QGroupBox*>(QStringLiteral("GroupBoxLineSpacing"))->title(),
             QStringLiteral("Printer Line Spacing"));
    // The starting value is the upper end of the range that lineSpacingOutOfRangeIsRefused
    // accepts.
    QCOMPARE(form.LineSpacing(), QStringLiteral("100"));
    QCOMPARE(controlOf<QPushButton>(form, "ButtonSave")->text(), QStringLiteral("Close"));

    QStringList menu;
    for (const QAction* action : controlOf<QMenuBar>(form, "MainMenu1")->actions())
        menu.append(action->text());
    // The whole list is compared, so the order of the entries and the position of each shortcut
    // letter count too.
    QCOMPARE(menu, (QStringList{"&Exit", "&Label Printer", "&Database", "&Central Database", "Ce&rtificates",
                                "Export &Public Key…"}));
}

// Of "8a-5. 79" the letter, sign, point and space are dropped, leaving 8, 5, 7 and 9; the fourth
// digit no longer fits, so 857 remains. That is outside the accepted range, yet it stays, because
// no Return is sent to enter it.
void TestSupervisorForm::lineSpacingTakesThreeDigits()
{
    TSupervisorForm form;
    auto* lineSpacing = controlOf<cvlib::TCvEdit>(form, "CvEditLineSpacing");
    // The edit starts with the three digits of 100, which would leave no room for the typed ones.
    lineSpacing->clear();
    QTest::keyClicks(lineSpacing, QStringLiteral("8a-5. 79"));
    QCOMPARE(form.LineSpacing(), QStringLiteral("857"));
}

// Choices are changed in one form, read from the settings file, and then read through a second
// form. The first form is never shown or closed, so saving must not depend on closing the window.
void TestSupervisorForm::choicesKeepThemselves()
{
    {
        // The inner block destroys this form before the file is read, so whatever it saves by then
        // is on disk.
        TSupervisorForm form;
        form.findChild<cvlib::TCvCheckbox*>(QStringLiteral("CvCheckMediaInfoRemarks"))->setChecked(false);
        form.findChild<cvlib::TCvCheckbox*>(QStringLiteral("CvCheckCompanySiteMandatory"))->setChecked(false);
        controlOf<cvlib::TCvEdit>(form, "CvEditLineSpacing")->setText(QStringLiteral("85"));
    }
    const cvlib::IniProfile ini(settingsPath(*m_folders));
    const QString boxes = QStringLiteral("Window_SupervisorForm_Check_Boxes");
    QCOMPARE(ini.readString(boxes, QStringLiteral("CvCheckMediaInfoRemarks"), {}), QStringLiteral("0"));
    // The mandatory box of the same field was not touched. It is saved as "1", which shows that
    // clearing the displayed tick leaves it alone.
    QCOMPARE(ini.readString(boxes, QStringLiteral("CvCheckMediaInfoRemarksMandatory"), {}), QStringLiteral("1"));
    // Edits are saved in a section of their own, apart from the boxes, under the control's object
    // name.
    QCOMPARE(ini.readString(QStringLiteral("Window_SupervisorForm_Edit_Boxes"), QStringLiteral("CvEditLineSpacing"),
                            {}),
             QStringLiteral("85"));

    // The second form starts from the same folders and gets its state from the file alone.
    TSupervisorForm again;
    const supervisor::FieldChoices choices = again.Choices();
    QVERIFY(!choices.displayed[size_t(supervisor::fieldIndex(SupervisorField::MediaInfoRemarks))]);
    QVERIFY(!choices.mandatory[size_t(supervisor::fieldIndex(SupervisorField::CompanySite))]);
    // For this field just the mandatory tick was cleared, so the displayed one must come back set.
    QVERIFY(choices.displayed[size_t(supervisor::fieldIndex(SupervisorField::CompanySite))]);
    QCOMPARE(again.LineSpacing(), QStringLiteral("85"));
}

// The rows name a way to close the window and whether a machine is identified. The last column is
// the number of times the choices must reach the host.
void TestSupervisorForm::everyCloseAppliesTheChoices_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("identified");
    QTest::addColumn<int>("applications");

    // "Close" applies the choices itself and once more as the window closes.
    QTest::newRow("Close, machine identified") << QStringLiteral("Close") << true << 2;
    QTest::newRow("Close, no machine") << QStringLiteral("Close") << false << 2;
    QTest::newRow("&Exit") << QStringLiteral("Exit") << true << 1;
    QTest::newRow("close box") << QStringLiteral("close box") << true << 1;
    QTest::newRow("Escape") << QStringLiteral("Escape") << false << 1;
}

// The window is run modally, closed in the way the row names, and judged by what the recording
// host received.
void TestSupervisorForm::everyCloseAppliesTheChoices()
{
    QFETCH(QString, how);
    QFETCH(bool, identified);
    QFETCH(int, applications);

    TSupervisorForm form;
    RecordingHost host;
    host.identified = identified;
    form.setHost(&host);
    // One field is unticked so that the expected result differs from the starting state of the
    // form and also from that of the host.
    form.findChild<cvlib::TCvCheckbox*>(QStringLiteral("CvCheckEquipmentFW"))->setChecked(false);

    // This has to be arranged before exec(), which does not return until the window is closed;
    // otherwise nothing would close it.
    whenShown(&form, [&] {
        if (how == QStringLiteral("Close"))
            controlOf<QPushButton>(form, "ButtonSave")->click();
        else if (how == QStringLiteral("Exit"))
            controlOf<QAction>(form, "Exit1")->trigger();
        else if (how == QStringLiteral("Escape"))
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            form.close();
    });
    form.exec();

    QVERIFY(!form.isVisible());
    QCOMPARE(host.applications(), applications);
    // The entries are enabled together with each application, so "Close" with a machine gives 2,
    // "Exit" with one gives 1, and the rows without a machine give 0.
    QCOMPARE(host.enables, identified ? applications : 0);
    // The array has no defined contents until fill() has run.
    std::array<bool, supervisor::SupervisorFieldCount> expected;
    expected.fill(true);
    expected[size_t(supervisor::fieldIndex(SupervisorField::EquipmentFW))] = false;
    // The host keeps the last state per field, so this holds for one application as well as for
    // two.
    QCOMPARE(host.displayed, expected);
}

// The form is given pointers to two plain dialogs that belong to the test, and each menu entry
// must show its own dialog as a modal window.
void TestSupervisorForm::menuOpensTheHandedWindows()
{
    TSupervisorForm form;
    QDialog labelPrinter;
    QDialog database;
    form.setLabelPrinterWindow(&labelPrinter);
    form.setDatabaseWindow(&database);

    // Both pairs hold a QAction pointer and a QDialog pointer. They must be of the same type for
    // the braced list to compile.
    for (auto [action, window] : {std::pair{controlOf<QAction>(form, "LabelPrinter1"), &labelPrinter},
                                 std::pair{controlOf<QAction>(form, "DataBaseLocation1"), &database}}) {
        bool shownModally = false;
        // A name from a structured binding cannot be captured directly before C++20, so the
        // pointer is copied into the lambda under the same name.
        whenShown(window, [&shownModally, window = window] {
            // The modal state is read while the window is up; closing it then lets the menu action
            // return.
            shownModally = window->isModal();
            window->close();
        });
        // The check below relies on this call returning after the dialog has been closed, when the
        // flag has been set.
        action->trigger();
        QVERIFY(shownModally);
    }
}

void TestSupervisorForm::placedNearTheScreenCorner()
{
    TSupervisorForm form;
    // The form is first moved elsewhere, so a match below shows that running it sets the position
    // itself. On a screen that starts at 0,0 it must move from 400,300 to 100,10.
    form.move(400, 300);
    QPoint shownAt;
    whenShown(&form, [&] {
        // The position is taken while the window is shown, before closing can affect it.
        shownAt = form.pos();
        form.close();
    });
    form.exec();
    QCOMPARE(shownAt, form.screen()->geometry().topLeft() + QPoint(100, 10));
}

// The first two rows sit on either side of the minimum length of six; the third is long enough but
// differs in its last letter.
void TestSupervisorForm::newPassword_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("typedAgain");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("box");

    QTest::newRow("6 characters") << QStringLiteral("abcdef") << QStringLiteral("abcdef") << true
                                  << QStringLiteral("The new password has been set.\r\n\r\n"
                                                    "Please make a note of the new password.");
    QTest::newRow("5 characters") << QStringLiteral("abcde") << QStringLiteral("abcde") << false
                                  << QStringLiteral("The password should be at least 6 characters.\r\n\r\n"
                                                    "Please enter a password of 6 or more characters.");
    QTest::newRow("typed differently the second time")
        << QStringLiteral("abcdef") << QStringLiteral("abcdeg") << false
        << QStringLiteral("The two passwords typed are not the same.\r\n\r\n"
                          "Please type the new password twice, the same each time.");
}

// This goes through the form's own edits and button, so it covers the box shown, the stored digits
// and what is left in the edits.
void TestSupervisorForm::newPassword()
{
    QFETCH(QString, typed);
    QFETCH(QString, typedAgain);
    QFETCH(bool, stored);
    QFETCH(QString, box);

    FakePasswordStore store;
    // The store begins with a password of two blocks, so a refused change can be told from a
    // successful one by the value.
    store.plant("DD3C66FF6A9ED158D633DA243CE3D899");
    // The password object keeps a pointer to the store and the form a pointer to the password
    // object. Declared in this order, each is destroyed before what it points to. The expected
    // digits hold under this key alone.
    const supervisor::SupervisorPassword password(
        {supervisor::InstallationSettings{{0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210}, QStringLiteral("x")},
         QString(), QString()},
        &store);
    TSupervisorForm form;
    form.setSupervisorPassword(&password);
    auto* newPassword = controlOf<QLineEdit>(form, "EditNewPassword");
    auto* newPasswordAgain = controlOf<QLineEdit>(form, "EditNewPasswordAgain");

    // Neither edit shows what is typed.
    QCOMPARE(newPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(newPasswordAgain->echoMode(), QLineEdit::Password);
    QTest::keyClicks(newPassword, typed);
    QTest::keyClicks(newPasswordAgain, typedAgain);
    controlOf<QPushButton>(form, "ButtonSetNewPassword")->click();

    // Exactly one box is expected, for success and refusal alike.
    QCOMPARE(m_boxes.texts(), QStringList{box});
    QCOMPARE(m_boxes.shown.first().kind,
             stored ? platform::MessageBoxes::Kind::Information : platform::MessageBoxes::Kind::Error);
    // Six characters fit in one block, so success leaves 16 digits. A refusal leaves the 32
    // planted ones.
    QCOMPARE(store.stored.value, stored ? QByteArray("FD10439956A2B548") : QByteArray("DD3C66FF6A9ED158D633DA243CE3D899"));
    // The first edit is emptied on success and otherwise keeps what was typed.
    QCOMPARE(newPassword->text(), stored ? QString() : typed);
    // The second edit is also emptied when the two differ: after "abcdef" and "abcdeg" the first
    // keeps its text and the second is blank. After "abcde" twice, both keep theirs.
    QCOMPARE(newPasswordAgain->text(), stored || typed != typedAgain ? QString() : typedAgain);
}

// The report's line spacing is refused outside the range its page is laid
// out for, as it is entered; the one before stays.
void TestSupervisorForm::lineSpacingOutOfRangeIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Both ends of the range, 70 and 100, are accepted; 69 is the first value below it. A refused
    // value falls back to the 85 set by the test.
    QTest::newRow("70") << "70" << "70";
    QTest::newRow("100") << "100" << "100";
    QTest::newRow("500") << "500" << "85";
    QTest::newRow("69") << "69" << "85";
    QTest::newRow("emptied") << "" << "85";
}

void TestSupervisorForm::lineSpacingOutOfRangeIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    TSupervisorForm form;
    auto* lineSpacing = controlOf<cvlib::TCvEdit>(form, "CvEditLineSpacing");
    // This becomes the value to fall back on, and it is named in the refusal.
    lineSpacing->setText(QStringLiteral("85"));
    form.show();
    // The key presses and the focus below need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    lineSpacing->setFocus();
    // With the old text selected, typing replaces it instead of adding to it.
    lineSpacing->selectAll();
    // An empty string sends no keys, so the selected text has to be deleted explicitly for the
    // "emptied" row.
    if (typed.isEmpty())
        QTest::keyClick(lineSpacing, Qt::Key_Delete);
    QTest::keyClicks(lineSpacing, typed);
    // Return enters the value, and that is when the range is checked.
    QTest::keyClick(lineSpacing, Qt::Key_Return);

    QCOMPARE(form.LineSpacing(), kept);
    // A row where the kept value equals the typed one expects no box. Otherwise one box names the
    // typed value, or "nothing" for an emptied edit.
    QCOMPARE(m_boxes.texts(),
             kept == typed ? QStringList()
                           : QStringList{QStringLiteral("The printer line spacing must be between 70 and 100; %1 would "
                                                        "not fit a report on its page.\r\n\r\nThe line spacing stays "
                                                        "at 85.")
                                             .arg(typed.isEmpty() ? QStringLiteral("nothing") : typed)});
}

// The form needs a QApplication, which this main creates.
QTEST_MAIN(TestSupervisorForm)
#include "tst_supervisor_form.moc"
