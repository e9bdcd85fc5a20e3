// "&Supervisor" through the real windows: the password at start-up, the
// password window, the supervisor window and what its choices do to the main
// window and to the records DESTROY stores. The machine is the in-process
// emulator on the fake clock. The enciphered digits come from a separate
// reference of the cipher (Python) under the test key.

#include "window_rig.h"
#include "modal_helpers.h"
#include "support/window_controls.h"

#include "fakes/fake_password_store.h"

#include "cvlib/cv_checkbox.h"
#include "cvlib/cv_labeled_edit.h"
#include "cvlib/cv_pass_edit.h"
#include "machine/emulator/emulated_bridge_driver.h"
#include "machine/emulator/machine_emulator.h"
#include "machine/ui/destroy_form.h"
#include "records/record_fields.h"
#include "records/record_list_model.h"
#include "records/record_split.h"
#include "app/panel_fields.h"
#include "app/station_messages.h"
#include "supervisor/supervisor_messages.h"
#include "supervisor/ui/password_form.h"
#include "supervisor/certificate_settings.h"
#include "supervisor/sanitization_settings.h"
#include "supervisor/ui/supervisor_form.h"
#include "app/certificate_command.h"
#include "app/certificate_maker.h"
#include "fakes/fake_file_dialogs.h"
#include "records/station_key.h"

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace app;

using machine::emulator::EmulatedMachine;
using records::RecordField;
using Activity = StationSession::Activity;

namespace {

// Upper case matters: wrongPasswordIsRefused() stores the same digits in lower case and expects a
// refusal. Nine characters give 32 digits and six give 16.
const QByteArray firstpassHex = "DD3C66FF6A9ED158D633DA243CE3D899"; // "firstpass"
const QByteArray abcdefHex = "FD10439956A2B548";                   // "abcdef"
// The password the supervisor chooses in place of the first one.
const QString sitePassword = QStringLiteral("abcdef");
// Must stay the enciphered form of sitePassword, since openSupervisorWindow() types the one and
// then compares the store with the other.
const QByteArray sitePasswordHex = abcdefHex;
const QString incorrect = QStringLiteral("The password entered is incorrect.");
const QString mandatoryMessage =
    QStringLiteral("A mandatory field has no data.\r\n\r\nPlease enter data into the mandatory field.");

// The fakes, the emulated machine, an installation settings file beside a
// made-up executable, and the real windows built in the program's order.
class Station {
public:
    // Sets up everything start-up reads, but builds no window yet. Tests use the gap before
    // build() to plant a stored password or to remove the installation file.
    Station()
    {
        platform::services().passwordStore = &store;
        // No such executable is created; the path matters because the installation file is looked
        // for beside it.
        fakes.folders.setExecutablePath(installation.path() + QStringLiteral("/TOLM_Logger"));
        writeFile(installationFile(),
                  "[Supervisor]\nPasswordKey=01234567 89ABCDEF FEDCBA98 76543210\n"
                  "InitialSupervisorPassword=firstpass\n");
    }
    // The main window goes first because it was given plain pointers to the other two. Left to the
    // members' own order, which is the reverse of their declaration, both of those and the store
    // would be gone before it.
    ~Station()
    {
        rig.form.reset();
        passwordForm.reset();
        supervisorForm.reset();
    }

    QString installationFile() const { return installation.path() + QStringLiteral("/tolm-logger-installation.ini"); }

    // The supervisor and password windows must exist before the main window, which receives their
    // addresses while Station keeps ownership. `form` is a shortcut to the window rig.form owns
    // and is valid only until that is reset.
    void build()
    {
        supervisorForm = std::make_unique<TSupervisorForm>();
        passwordForm = std::make_unique<TPasswordForm>();
        rig.build({.SupervisorForm = supervisorForm.get(), .PasswordForm = passwordForm.get()});
        form = rig.form.get();
    }

    // Gives null when the window has no box of that name; displayedAndMandatoryAtDestroy() checks
    // for that.
    cvlib::TCvCheckbox* box(const QString& name) const
    {
        return supervisorForm->findChild<cvlib::TCvCheckbox*>(name);
    }

    // "&Supervisor" with the right password typed and Enter pressed; `inside`
    // runs in the supervisor window, which "Close" then closes. While the
    // installation's first password is stored, the window that asks for a
    // new one comes first: `sitePassword` is typed twice there, and the box
    // saying it was set is taken off the boxes shown.
    void openSupervisorWindow(const std::function<void()>& inside = {})
    {
        // Decided before the menu is triggered, because the login itself replaces the stored
        // password and the question could not be answered afterwards.
        const bool firstPassword = store.stored.value == firstpassHex;
        // What to do in each window is set up before the trigger: trigger() returns only after the
        // windows it opened are closed, so nothing could be typed after it.
        whenShown(passwordForm.get(), [this] {
            QTest::keyClicks(passwordForm->CvEditPassword, password);
            QTest::keyClick(passwordForm->CvEditPassword, Qt::Key_Return);
        });
        if (firstPassword) {
            // Station holds no pointer to this window, so it is recognised by its object name when
            // it appears.
            whenModalShown(QStringLiteral("FirstPasswordForm"), [](QWidget* window) {
                for (const char* name : {"CvEditNewPassword", "CvEditNewPasswordAgain"})
                    QTest::keyClicks(window->findChild<QLineEdit*>(QString::fromLatin1(name)), sitePassword);
                QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("ButtonNewPasswordOk")),
                                  Qt::LeftButton);
            });
        }
        // Marks the place of the box about the new password. With none shown before, it is box 0,
        // and a box that `inside` causes is box 1; removing box 0 leaves the test with its own
        // boxes only.
        const qsizetype boxesBefore = fakes.boxes.shown.size();
        whenShown(supervisorForm.get(), [this, inside] {
            supervisorShown = true;
            supervisorShownAt = supervisorForm->pos();
            if (inside)
                inside();
            // Reached even when a check in `inside` fails, because QVERIFY there returns from that
            // function alone. Without this click the window would stay open and trigger() would
            // not return.
            QTest::mouseClick(controlOf<QPushButton>(*supervisorForm, "ButtonSave"), Qt::LeftButton);
        });
        rig.trigger("Supervisor1");
        if (firstPassword) {
            // The size is checked before at() is used, which must not be given an index past the
            // end.
            QCOMPARE_GT(fakes.boxes.shown.size(), boxesBefore);
            QCOMPARE(fakes.boxes.shown.at(boxesBefore).text, supervisor::NewPasswordSetMessage());
            fakes.boxes.shown.removeAt(boxesBefore);
            QCOMPARE(store.stored.value, sitePasswordHex);
            // The next call types the new password, and as the store no longer holds the first
            // one, it expects the supervisor window directly.
            password = sitePassword;
        }
    }

    // Stored records, newest last.
    qsizetype recordCount() const { return rig.session().RecordLines().count(); }
    // Needs at least one stored record, since the line asked for is recordCount() - 1.
    records::RecordFields lastRecord() const
    {
        return records::viewerFields(rig.session().RecordLines().line(recordCount() - 1));
    }

    // Declared before the members that refer to it: `fakes` is a reference into it and `machine`
    // is added through it, so it has to be constructed first and destroyed last.
    WindowRig rig;
    InstalledFakes& fakes = rig.fakes;
    FakePasswordStore store;
    QTemporaryDir installation;
    EmulatedMachine& machine = rig.addMachine();
    std::unique_ptr<TSupervisorForm> supervisorForm;
    std::unique_ptr<TPasswordForm> passwordForm;
    TMainForm* form = nullptr;

    // Set by openSupervisorWindow() and not reset there, so a test that looks at a second opening
    // clears it first.
    bool supervisorShown = false;
    QPoint supervisorShownAt;
    // The password that opens the supervisor window now.
    QString password = QStringLiteral("firstpass");
};

// Types into a main-window control by its name: an entry edit or the Type
// list; an empty text empties it.
void typeInto(const WindowRig& rig, const QString& name, const QString& text)
{
    // Lets the data rows, which hold names as QString, use the rig's typing function, which takes
    // a plain character string.
    rig.type(qPrintable(name), text);
}

QWidget* control(const WindowRig& rig, const QString& name)
{
    return rig.control(name);
}

} // namespace

class TestSupervisorMenu : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test and data row. A modal window left open would take the input meant for
    // the next one, so it is reported where it was left.
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    void initialPasswordAtStartUp_data();
    void initialPasswordAtStartUp();
    void missingInstallationFile();
    void rightPasswordOpensTheSupervisorWindow();
    void wrongPasswordIsRefused_data();
    void wrongPasswordIsRefused();
    void refusedDuringARun();
    void firstPasswordIsReplacedBeforeTheSupervisorWindow();
    void firstPasswordReplacementRefused_data();
    void firstPasswordReplacementRefused();
    void newPasswordTakesEffect();
    void hiddenFieldIsEmptiedWhenTheWindowCloses();
    void displayedAndMandatoryAtDestroy_data();
    void displayedAndMandatoryAtDestroy();
    void emptyMandatoryFieldsAreMarkedUntilFilled();
    void closingReadiesOnlyAPanelThatIsReady_data();
    void closingReadiesOnlyAPanelThatIsReady();
    void sanitizationSettingsAreCheckedAndKept();
    void sanitizationSettingsThatCannotBeWrittenAreSaid();
    void certificateSettingsAreCheckedAndKept();
    void publicKeyIsExportedFromTheSupervisorWindow_data();
    void publicKeyIsExportedFromTheSupervisorWindow();
};

// An empty `stored` stands for a store in which nothing was planted.
void TestSupervisorMenu::initialPasswordAtStartUp_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("none stored: the initial one is") << QByteArray() << firstpassHex;
    QTest::newRow("one stored: kept") << abcdefHex << abcdefHex;
    // A value that is not even hexadecimal still counts as stored: the initial password is written
    // only when there is none.
    QTest::newRow("a damaged one: kept") << QByteArray("garbage") << QByteArray("garbage");
}

// Plants a password, or none, and checks what building the windows does to the store.
void TestSupervisorMenu::initialPasswordAtStartUp()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, after);

    Station station;
    // Has to come before build(), where start-up looks into the store. Planting is not counted in
    // `writes`, which the count checked below relies on.
    if (!stored.isEmpty())
        station.store.plant(stored);
    station.build();

    QCOMPARE(station.store.stored.state, platform::PasswordStore::State::Present);
    QCOMPARE(station.store.stored.value, after);
    // The value alone could not tell a password that was kept from one written again unchanged;
    // the count can.
    QCOMPARE(station.store.writes, stored.isEmpty() ? 1 : 0);
    QCOMPARE(station.fakes.boxes.texts(), QStringList());
}

// Without the installation file the program starts and says so once, and the menu later refuses
// with the same explanation instead of asking for a password.
void TestSupervisorMenu::missingInstallationFile()
{
    Station station;
    // The constructor wrote the file, so it is removed again before start-up looks for it.
    QVERIFY(QFile::remove(station.installationFile()));
    station.build();

    // The three places in the order they are listed: the system settings folder, beside the
    // executable, and the share folder next to the executable's folder. The last is shown cleaned:
    // from /tmp/abc it becomes /tmp/share/tolm-logger/tolm-logger-installation.ini.
    const QString problem =
        QStringLiteral("The installation settings file tolm-logger-installation.ini was not found. It was looked "
                       "for as:\r\n")
        + station.fakes.folders.systemSettingsPath() + QStringLiteral("/tolm-logger-installation.ini\r\n")
        + station.installationFile() + QStringLiteral("\r\n")
        + QDir::cleanPath(station.installation.path() + QStringLiteral("/../share/tolm-logger/"
                                                                      "tolm-logger-installation.ini"));
    QCOMPARE(station.fakes.boxes.texts(),
             QStringList{problem + QStringLiteral("\r\n\r\nThe supervisor password cannot be checked or set until "
                                                  "this is put right. Everything else works as usual.")});
    QCOMPARE(station.fakes.boxes.shown.first().kind, platform::MessageBoxes::Kind::Error);
    // With no file there is no initial password to store, so the store stays untouched.
    QCOMPARE(station.store.writes, 0);
    // The operator's work goes on.
    QVERIFY(!station.rig.session().DatabaseUnavailable());

    // Drops the start-up box, so the last comparison sees only what the menu shows.
    station.fakes.boxes.shown.clear();
    bool asked = false;
    // The password window is not expected. If it does open, it is closed at once, so the test
    // fails at the check of `asked` rather than waiting for input.
    whenShown(station.passwordForm.get(), [&] {
        asked = true;
        station.passwordForm->close();
    });
    station.rig.trigger("Supervisor1");
    QVERIFY(!asked);
    QCOMPARE(station.fakes.boxes.texts(),
             QStringList{QStringLiteral("The supervisor settings cannot be opened.\r\n\r\n") + problem});
}

// Follows the whole path from the menu to the supervisor window and back, and checks where the
// windows appear and what is left in them.
void TestSupervisorMenu::rightPasswordOpensTheSupervisorWindow()
{
    Station station;
    station.build();
    QPoint passwordShownAt;
    bool focusInField = false;
    // Looks at the window in the same showing in which openSupervisorWindow() types the password;
    // position and focus can only be judged while it is up.
    whenShown(station.passwordForm.get(), [&] {
        passwordShownAt = station.passwordForm->pos();
        focusInField = station.passwordForm->focusWidget() == station.passwordForm->CvEditPassword;
    });
    station.openSupervisorWindow();

    QVERIFY(station.supervisorShown);
    QCOMPARE(station.fakes.boxes.texts(), QStringList());
    QVERIFY(focusInField);
    // The same window serves every login, so the password must not be left in its field.
    QVERIFY(station.passwordForm->CvEditPassword->text().isEmpty());
    // The offset counts from the corner of the main window's frame: a frame at (50, 40) puts the
    // password window at (150, 140).
    QCOMPARE(passwordShownAt, station.form->frameGeometry().topLeft() + QPoint(100, 100));
    // Opened beside the main window, the supervisor window then moves itself.
    QCOMPARE(station.supervisorShownAt, station.supervisorForm->screen()->geometry().topLeft() + QPoint(100, 10));
    // Closing only hides the supervisor window. The object lives on for the next opening, and the
    // main window stays up.
    QVERIFY(!station.supervisorForm->isVisible());
    QVERIFY(station.form->isVisible());
}

// Each row must end in the same refusal, whether the typed or the stored side is at fault.
void TestSupervisorMenu::wrongPasswordIsRefused_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("typed");

    // Only the last of nine characters is wrong. The enciphered form is twice as long as that of a
    // six-character password, so a comparison of its first half alone would miss the difference.
    QTest::newRow("wrong ninth character") << firstpassHex << QStringLiteral("firstpasS");
    QTest::newRow("nothing typed") << firstpassHex << QString();
    // Here the typed password is right, and the case of the stored digits alone makes it fail: the
    // stored form is compared exactly.
    QTest::newRow("stored in lower case") << firstpassHex.toLower() << QStringLiteral("firstpass");
}

// Types a password that must fail, then looks at the password window while it is still open and at
// the boxes after it was closed.
void TestSupervisorMenu::wrongPasswordIsRefused()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);

    Station station;
    station.store.plant(stored);
    station.build();

    bool stillOpen = false;
    // Differs from the empty text expected at the end, so the test also fails if the password
    // window never appears.
    QString fieldAfter = QStringLiteral("<not shown>");
    whenShown(station.passwordForm.get(), [&] {
        QTest::keyClicks(station.passwordForm->CvEditPassword, typed);
        station.passwordForm->ButtonCheckPassword->click();
        // click() returns after the button's work is done, so the state can be read at once: the
        // window stays for another try and its field is emptied.
        stillOpen = station.passwordForm->isVisible();
        fieldAfter = station.passwordForm->CvEditPassword->text();
        // The close box.
        station.passwordForm->close();
    });
    bool supervisorShown = false;
    // Set up although the window must not open: if it does, it is closed again and the check of
    // `supervisorShown` reports it.
    whenShown(station.supervisorForm.get(), [&] {
        supervisorShown = true;
        station.supervisorForm->close();
    });
    station.rig.trigger("Supervisor1");

    QCOMPARE(station.fakes.boxes.texts(), QStringList{incorrect});
    QCOMPARE(station.fakes.boxes.shown.first().kind, platform::MessageBoxes::Kind::Error);
    QVERIFY(stillOpen);
    QCOMPARE(fieldAfter, QString());
    QVERIFY(!supervisorShown);
}

// Tries the menu from within a run. The click on DESTROY returns only when the run is over, so the
// test gets its turn through the fake clock's callback.
void TestSupervisorMenu::refusedDuringARun()
{
    Station station;
    station.build();
    // The machine has to be found first, and every mandatory entry filled, or DESTROY would not
    // start a run.
    station.rig.click("ButtonFindFtdi");
    // Every field is mandatory until the supervisor says otherwise.
    for (const RecordField field : UserFields() + MediaInfoFields())
        station.rig.type(panelField(field).objectName, QStringLiteral("x"));
    bool asked = false;
    whenShown(station.passwordForm.get(), [&] {
        asked = true;
        station.passwordForm->close();
    });
    bool triedDuringTheRun = false;
    station.fakes.clock.onAdvance = [&](quint32) {
        // The clock also advances outside the running state and many times within it; only the
        // first advance while running counts.
        if (station.rig.session().activity() != Activity::Running || triedDuringTheRun)
            return;
        // Set before the menu is triggered, so an advance of the clock during the trigger cannot
        // start a second try.
        triedDuringTheRun = true;
        station.rig.trigger("Supervisor1");
    };
    station.rig.click("ButtonDestroy");
    // The callback refers to local variables of this test, so it is taken off the clock before
    // they go out of scope.
    station.fakes.clock.onAdvance = nullptr;
    // Without this check the test would pass even if the clock never advanced during a run and the
    // menu was never tried.
    QVERIFY(triedDuringTheRun);
    QVERIFY(!asked);
    QCOMPARE(station.fakes.boxes.texts(), QStringList());
    // The password window that was never asked for must not come up later.
    station.passwordForm->close();
}

// Goes through the replacement step by step instead of through openSupervisorWindow(), because the
// window that asks for the new password is itself under test here.
void TestSupervisorMenu::firstPasswordIsReplacedBeforeTheSupervisorWindow()
{
    Station station;
    station.build();
    QCOMPARE(station.store.stored.value, firstpassHex);

    whenShown(station.passwordForm.get(), [&] {
        QTest::keyClicks(station.passwordForm->CvEditPassword, QStringLiteral("firstpass"));
        QTest::keyClick(station.passwordForm->CvEditPassword, Qt::Key_Return);
    });
    QString caption;
    bool masked = false;
    // Starts as true, the failing value, so the handler must really have run and found the
    // supervisor window closed.
    bool supervisorAlreadyShown = true;
    QPoint shownAt;
    whenModalShown(QStringLiteral("FirstPasswordForm"), [&](QWidget* window) {
        caption = window->windowTitle();
        shownAt = window->pos();
        supervisorAlreadyShown = station.supervisorForm->isVisible();
        auto* first = window->findChild<QLineEdit*>(QStringLiteral("CvEditNewPassword"));
        auto* again = window->findChild<QLineEdit*>(QStringLiteral("CvEditNewPasswordAgain"));
        masked = first->echoMode() == QLineEdit::Password && again->echoMode() == QLineEdit::Password;
        // Typed and Enter, twice: the first Enter goes on to the second field.
        QTest::keyClicks(window->focusWidget(), QStringLiteral("abcdef"));
        // Keys go to whichever field has the focus, so this Enter must move it on. If it did not,
        // the second "abcdef" would land in the first field.
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        QTest::keyClicks(window->focusWidget(), QStringLiteral("abcdef"));
        // The second Enter confirms the window, in place of a click on its button.
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    });
    bool supervisorShown = false;
    whenShown(station.supervisorForm.get(), [&] {
        supervisorShown = true;
        station.supervisorForm->close();
    });
    station.rig.trigger("Supervisor1");

    // The leading blank belongs to the caption.
    QCOMPARE(caption, QStringLiteral(" New Supervisor Password"));
    QCOMPARE(shownAt, station.form->frameGeometry().topLeft() + QPoint(100, 100));
    QVERIFY(masked);
    QVERIFY(!supervisorAlreadyShown);
    QVERIFY(supervisorShown);
    QCOMPARE(station.store.stored.value, abcdefHex);
    QCOMPARE(station.fakes.boxes.texts(), QStringList{supervisor::NewPasswordSetMessage()});

    // From now on the new password opens the supervisor window directly.
    station.fakes.boxes.shown.clear();
    station.supervisorShown = false;
    // The password was changed outside openSupervisorWindow(), so its record of what to type is
    // brought up to date by hand.
    station.password = QStringLiteral("abcdef");
    station.openSupervisorWindow();
    QVERIFY(station.supervisorShown);
    QCOMPARE(station.fakes.boxes.texts(), QStringList());
}

// Each row breaks one rule only, so the box shown names the rule that refused it.
void TestSupervisorMenu::firstPasswordReplacementRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("box");

    QTest::newRow("typed differently") << QStringLiteral("abcdef") << QStringLiteral("abcdeg")
                                       << supervisor::NewPasswordsDifferMessage();
    // Both fields agree and nine characters are long enough, so only being the first password
    // stands against it.
    QTest::newRow("the first password again") << QStringLiteral("firstpass") << QStringLiteral("firstpass")
                                              << QStringLiteral("The new password must differ from the "
                                                                "installation's first password.\r\n\r\n"
                                                                "Please choose a password of your own.");
    // Five characters, one fewer than "abcdef", which other tests set successfully.
    QTest::newRow("too short") << QStringLiteral("abcde") << QStringLiteral("abcde")
                               << supervisor::NewPasswordTooShortMessage();
}

// Has a new password refused and then leaves the window, once by "Cancel" and once by the close
// box. Either way the first password stays and the supervisor window remains shut.
void TestSupervisorMenu::firstPasswordReplacementRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, again);
    QFETCH(QString, box);

    Station station;
    station.build();
    bool supervisorShown = false;
    // Set up once for both rounds, as it must not fire in either.
    whenShown(station.supervisorForm.get(), [&] {
        supervisorShown = true;
        station.supervisorForm->close();
    });
    // The second round runs on the same station, so it also shows that leaving by "Cancel" makes
    // the next login ask for a new password again.
    for (const bool cancelled : {true, false}) {
        whenShown(station.passwordForm.get(), [&] {
            QTest::keyClicks(station.passwordForm->CvEditPassword, QStringLiteral("firstpass"));
            QTest::keyClick(station.passwordForm->CvEditPassword, Qt::Key_Return);
        });
        bool stillOpen = false;
        QString fieldsAfter = QStringLiteral("<not shown>");
        whenModalShown(QStringLiteral("FirstPasswordForm"), [&](QWidget* window) {
            auto* first = window->findChild<QLineEdit*>(QStringLiteral("CvEditNewPassword"));
            auto* second = window->findChild<QLineEdit*>(QStringLiteral("CvEditNewPasswordAgain"));
            QTest::keyClicks(first, typed);
            QTest::keyClicks(second, again);
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("ButtonNewPasswordOk")), Qt::LeftButton);
            stillOpen = window->isVisible();
            // Joined, so one comparison with an empty text covers both fields: a refusal empties
            // them.
            fieldsAfter = first->text() + second->text();
            // "Cancel", or the close box.
            if (cancelled)
                QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("ButtonNewPasswordCancel")),
                                  Qt::LeftButton);
            else
                window->close();
        });
        station.rig.trigger("Supervisor1");

        QVERIFY(stillOpen);
        QCOMPARE(fieldsAfter, QString());
        QCOMPARE(station.fakes.boxes.texts(), QStringList{box});
        QCOMPARE(station.fakes.boxes.shown.first().kind, platform::MessageBoxes::Kind::Error);
        // Nothing opened, and the next login asks again.
        QVERIFY(!supervisorShown);
        QCOMPARE(station.store.stored.value, firstpassHex);
        // Each round compares the full list of boxes, so the first round's box must not remain.
        station.fakes.boxes.shown.clear();
    }
}

// Changes the password inside the supervisor window, then checks at the next login that the old
// one is refused and the new one accepted.
void TestSupervisorMenu::newPasswordTakesEffect()
{
    Station station;
    station.build();
    station.openSupervisorWindow([&] {
        const TSupervisorForm& window = *station.supervisorForm;
        auto* newPassword = controlOf<QLineEdit>(window, "EditNewPassword");
        auto* newPasswordAgain = controlOf<QLineEdit>(window, "EditNewPasswordAgain");
        auto* setPassword = controlOf<QPushButton>(window, "ButtonSetNewPassword");
        QTest::keyClicks(newPassword, QStringLiteral("abcde"));
        QTest::keyClicks(newPasswordAgain, QStringLiteral("abcde"));
        setPassword->click();
        // One more letter turns "abcde" into "abcdef" in both fields. That works only because this
        // window keeps what was typed after a refusal, while the window for the first password
        // empties its fields.
        QTest::keyClick(newPassword, Qt::Key_F);
        QTest::keyClick(newPasswordAgain, Qt::Key_F);
        setPassword->click();
    });
    // The box about the first password's replacement is not in this list; openSupervisorWindow()
    // has already removed it.
    QCOMPARE(station.fakes.boxes.texts(),
             (QStringList{supervisor::NewPasswordTooShortMessage(), supervisor::NewPasswordSetMessage()}));
    QCOMPARE(station.store.stored.value, abcdefHex);

    // The old password no longer opens the window; the new one does.
    station.fakes.boxes.shown.clear();
    // One showing covers both tries: the refusal leaves the window open with an empty field, so
    // "abcdef" is not appended to the wrong password.
    whenShown(station.passwordForm.get(), [&] {
        QTest::keyClicks(station.passwordForm->CvEditPassword, QStringLiteral("firstpass"));
        QTest::keyClick(station.passwordForm->CvEditPassword, Qt::Key_Return);
        QTest::keyClicks(station.passwordForm->CvEditPassword, QStringLiteral("abcdef"));
        station.passwordForm->ButtonCheckPassword->click();
    });
    bool reopened = false;
    whenShown(station.supervisorForm.get(), [&] {
        reopened = true;
        station.supervisorForm->close();
    });
    station.rig.trigger("Supervisor1");
    QCOMPARE(station.fakes.boxes.texts(), QStringList{incorrect});
    QVERIFY(reopened);
}

// Taking a field off the main window also drops its text, so a remark the operator can no longer
// see does not stay behind.
void TestSupervisorMenu::hiddenFieldIsEmptiedWhenTheWindowCloses()
{
    Station station;
    station.build();
    station.rig.type("EditMediaInfoRemarks", QStringLiteral("typed before"));
    // Only the box changes here; the main window is examined after the supervisor window has
    // closed.
    station.openSupervisorWindow([&] { station.box(QStringLiteral("CvCheckMediaInfoRemarks"))->setChecked(false); });

    auto* remarks = station.rig.control<cvlib::TCvLabeledEdit>("EditMediaInfoRemarks");
    QVERIFY(remarks->isHidden());
    QVERIFY(remarks->EditLabel()->isHidden());
    QCOMPARE(remarks->text(), QString());
    // The session holds its own value of the field, so it is checked as well as the edit.
    QCOMPARE(station.rig.session().field(RecordField::MediaRemarks), QString());

    station.openSupervisorWindow([&] { station.box(QStringLiteral("CvCheckMediaInfoRemarks"))->setChecked(true); });
    QVERIFY(!remarks->isHidden());
}

// Each row sets one field's two choices and its text, then says what DESTROY must store or that it
// must refuse.
void TestSupervisorMenu::displayedAndMandatoryAtDestroy_data()
{
    QTest::addColumn<QString>("boxName");     // Displayed box; + "Mandatory" for the other
    QTest::addColumn<QString>("controlName"); // main-window control
    QTest::addColumn<bool>("displayed");
    QTest::addColumn<bool>("mandatory");
    QTest::addColumn<QString>("text");        // typed before the choices apply
    QTest::addColumn<int>("recordField");
    QTest::addColumn<QString>("stored");      // the record's field; null when the run is refused

    // Takes the field as RecordField and passes it as int, the type of the column; the test
    // converts it back.
    const auto row = [](const char* name, const char* box, const char* controlName, bool displayed, bool mandatory,
                        const QString& text, RecordField field, const QString& stored) {
        QTest::newRow(name) << QString::fromLatin1(box) << QString::fromLatin1(controlName) << displayed
                            << mandatory << text << int(field) << stored;
    };
    // A null string, while QStringLiteral("") is empty but not null. The test uses isNull() to
    // tell a refused run from a record whose field is stored empty.
    const QString refused;
    row("Remarks hidden: emptied, empty in the record", "CvCheckMediaInfoRemarks", "EditMediaInfoRemarks", false,
        false, QStringLiteral("typed before"), RecordField::MediaRemarks, QStringLiteral(""));
    row("Remarks hidden and mandatory: never blocks", "CvCheckMediaInfoRemarks", "EditMediaInfoRemarks", false, true,
        QString(), RecordField::MediaRemarks, QStringLiteral(""));
    // Blanks do not count as data, so a mandatory field holding three of them is as good as empty.
    row("Company Name shown and mandatory, three blanks: refused", "CvCheckCompanyName", "EditCompanyName", true,
        true, QStringLiteral("   "), RecordField::Company, refused);
    row("Company Name shown and mandatory, filled", "CvCheckCompanyName", "EditCompanyName", true, true,
        QStringLiteral("Acme"), RecordField::Company, QStringLiteral("Acme"));
    row("Serial Number shown, not mandatory, empty", "CvCheckMediaInfoSN", "EditMediaInfoSN", true, false, QString(),
        RecordField::MediaSN, QStringLiteral(""));
    row("Department shown and mandatory, empty: refused", "CvCheckMediaOwnerDepartment", "EditMediaOwnerDepartment",
        true, true, QString(), RecordField::MediaDepartment, refused);
    row("Type shown and mandatory, empty: refused", "CvCheckMediaInfoType", "ComboMediaInfoType", true, true,
        QString(), RecordField::MediaType, refused);
    // An emptied Type list is no entry of the list.
    row("Type hidden: emptied", "CvCheckMediaInfoType", "ComboMediaInfoType", false, true, QStringLiteral("Tape"),
        RecordField::MediaType, QStringLiteral("Unknown"));
    // This text belongs to the machine rather than to the operator's entries; hiding its field
    // empties it in the record too.
    row("Degausser/Crusher hidden: emptied after discovery", "CvCheckEquipmentType", "EditMachineType", false, false,
        QStringLiteral("Degausser"), RecordField::Machine, QStringLiteral(""));
}

// Brings the panel to a state where only the row's own field can stop the run, applies the
// supervisor's choices and presses DESTROY.
void TestSupervisorMenu::displayedAndMandatoryAtDestroy()
{
    QFETCH(QString, boxName);
    QFETCH(QString, controlName);
    QFETCH(bool, displayed);
    QFETCH(bool, mandatory);
    QFETCH(QString, text);
    QFETCH(int, recordField);
    QFETCH(QString, stored);

    Station station;
    station.build();
    WindowRig& form = station.rig;
    form.click("ButtonFindFtdi");
    QVERIFY(form.enabled("ButtonDestroy"));
    // All entries start out mandatory, so each gets some text: its control's name without the
    // first four characters, as "CompanyName" for "EditCompanyName".
    for (const RecordField field : UserFields() + MediaInfoFields())
        form.type(panelField(field).objectName, QString::fromLatin1(panelField(field).objectName).mid(4));
    form.type("ComboMediaInfoType", QStringLiteral("HDD"));
    // Comes after the general filling so that the row's own text, possibly empty, is the one that
    // stands.
    typeInto(form, controlName, text);

    // The boxes are set directly, without opening the supervisor window, so no password is
    // involved.
    station.box(boxName)->setChecked(displayed);
    // A box without a "Mandatory" partner gives null here and the choice is skipped.
    if (auto* mandatoryBox = station.box(boxName + QStringLiteral("Mandatory")))
        mandatoryBox->setChecked(mandatory);
    // The choices apply as the main window becomes active.
    form.activate();
    QCOMPARE(control(form, controlName)->isHidden(), !displayed);

    form.session().TimerTimeTimer();
    // Boxes and machine commands so far belong to the preparation. Clearing both means that what
    // is found below comes from DESTROY.
    station.fakes.boxes.shown.clear();
    station.machine.clearCommands();
    const qsizetype before = station.recordCount();
    form.click("ButtonDestroy");

    // A refused run shows the one box, stores no record and sends the machine nothing.
    if (stored.isNull()) {
        QCOMPARE(station.fakes.boxes.texts(), QStringList{mandatoryMessage});
        QCOMPARE(station.recordCount(), before);
        QVERIFY(station.machine.commands().isEmpty());
        return;
    }
    QCOMPARE(station.fakes.boxes.texts(), QStringList());
    QCOMPARE(station.recordCount(), before + 1);
    // The newest record is the one just made, as the count above has grown by exactly one.
    QCOMPARE(station.lastRecord()[RecordField(recordField)], stored);
    // Shows that the run went through to its result and did not merely store a line.
    QCOMPARE(station.lastRecord()[RecordField::Result], QStringLiteral("Degaussed"));
}

// A refused DESTROY marks every empty mandatory entry, not just the first, and each mark goes when
// its own field is filled.
void TestSupervisorMenu::emptyMandatoryFieldsAreMarkedUntilFilled()
{
    Station station;
    station.build();
    WindowRig& form = station.rig;
    form.click("ButtonFindFtdi");
    form.activate();
    // Every entry is mandatory until the supervisor says otherwise; two are
    // filled, one holds blanks only.
    form.type("EditCompanyName", QStringLiteral("Acme"));
    form.type("EditCompanyOperator", QStringLiteral("   "));
    form.type("EditMediaInfoSN", QStringLiteral("WD-1"));
    form.session().TimerTimeTimer();
    station.fakes.boxes.shown.clear();

    form.click("ButtonDestroy");

    QCOMPARE(station.fakes.boxes.texts(), QStringList{mandatoryMessage});
    QStringList marked;
    // Collects the marks in the order of the panel's field lists, so the comparison below checks
    // the order as well as the set.
    for (const RecordField field : UserFields() + MediaInfoFields())
        if (control(form, QString::fromLatin1(panelField(field).objectName))->property("mandatoryMissing").toBool())
            marked.append(QString::fromLatin1(panelField(field).objectName));
    // Eleven entries less the two filled ones, company name and serial number, leaves nine. The
    // operator's name is among them because it holds blanks only.
    QCOMPARE(marked, QStringList({"EditCompanyOperator", "EditCompanySupervisor", "EditCompanySite",
                                  "EditMediaOwnerCompany", "EditMediaOwnerDepartment", "EditMediaInfoCapacity",
                                  "EditMediaInfoPN", "EditMediaInfoClass", "EditMediaInfoRemarks"}));
    // The first empty one, in the panel's order, is ready for typing.
    QCOMPARE(QApplication::focusWidget(), control(form, QStringLiteral("EditCompanyOperator")));

    // A field loses its mark as it is filled; blanks do not count.
    form.type("EditCompanyOperator", QStringLiteral(" "));
    QVERIFY(control(form, QStringLiteral("EditCompanyOperator"))->property("mandatoryMissing").toBool());
    form.type("EditCompanyOperator", QStringLiteral("Ann"));
    QVERIFY(!control(form, QStringLiteral("EditCompanyOperator"))->property("mandatoryMissing").toBool());
    // Filling one field must leave the marks of the others alone.
    QVERIFY(control(form, QStringLiteral("EditCompanySupervisor"))->property("mandatoryMissing").toBool());
}

// Only the machine that has been found and is free for a run may have DESTROY enabled after the
// supervisor window closes.
void TestSupervisorMenu::closingReadiesOnlyAPanelThatIsReady_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("destroyAfter");

    QTest::newRow("no machine found: left as it was") << QStringLiteral("no machine") << false;
    QTest::newRow("machine found: ready for its run") << QStringLiteral("found") << true;
    QTest::newRow("stored record shown: stays a viewing") << QStringLiteral("viewing") << false;
    QTest::newRow("link failed: Find Machine first") << QStringLiteral("link failed") << false;
}

// Brings the main window into one of four states, opens and closes the supervisor window, and
// checks which controls are enabled afterwards.
void TestSupervisorMenu::closingReadiesOnlyAPanelThatIsReady()
{
    QFETCH(QString, state);
    QFETCH(bool, destroyAfter);

    Station station;
    station.build();
    WindowRig& form = station.rig;
    // The window is really shown and exposed, because one state is reached by a mouse click at a
    // place in its list.
    form.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.form.get()));
    if (state != QStringLiteral("no machine")) {
        form.click("ButtonFindFtdi");
        QVERIFY(form.enabled("ButtonDestroy"));
        for (const RecordField field : UserFields() + MediaInfoFields())
            form.type(panelField(field).objectName, QString::fromLatin1(panelField(field).objectName).mid(4));
        // Set after the machine was found and before DESTROY, so the search succeeds and the
        // failure hits the run.
        if (state == QStringLiteral("link failed"))
            station.machine.faults.openStatus = 3;
        form.click("ButtonDestroy");
        // Confirms that the intended state was reached: the search button comes back only after
        // the failed link and stays hidden after a good run.
        QCOMPARE(form.control("ButtonFindFtdi")->isHidden(), state != QStringLiteral("link failed"));
        if (state == QStringLiteral("viewing")) {
            auto* list = form.control<QTableView>("ListBox");
            // Clicks the first row of the list. The run just made has stored a record, so there is
            // one to view.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(0, 0)).center());
        }
    }
    // Taken before the supervisor window opens, because in most states the expectation is that
    // nothing changes.
    const bool resumeBefore = form.enabled("ButtonRefresh");
    const bool entriesBefore = form.enabled("GroupBoxCompany");
    station.fakes.boxes.shown.clear();

    station.openSupervisorWindow();

    QVERIFY(station.supervisorShown);
    QCOMPARE(form.enabled("ButtonDestroy"), destroyAfter);
    // The entries must be enabled when the panel is ready for a run; otherwise they stay as they
    // were.
    QCOMPARE(form.enabled("GroupBoxCompany"), destroyAfter || entriesBefore);
    QCOMPARE(form.enabled("ButtonRefresh"), resumeBefore);
}

// Types the settings as a supervisor would, with one faulty entry last, and follows them into the
// session, the settings file and the state after the windows are gone.
void TestSupervisorMenu::sanitizationSettingsAreCheckedAndKept()
{
    Station station;
    station.build();
    const auto edit = [&](const char* name) {
        auto* found = station.supervisorForm->findChild<QLineEdit*>(QString::fromLatin1(name));
        // Stops the program with the name of the missing edit, which says more than a crash on a
        // null pointer would.
        if (!found)
            qFatal("the supervisor window has no edit %s", name);
        return found;
    };
    // Replaces the whole text of an edit and presses Enter, which makes the window check and take
    // over the entry.
    const auto enter = [&](const char* name, const QString& text) {
        QLineEdit* target = edit(name);
        target->selectAll();
        QTest::keyClick(target, Qt::Key_Delete);
        QTest::keyClicks(target, text);
        QTest::keyClick(target, Qt::Key_Return);
    };
    QString refusedMinimum;
    QString refusedEntry;
    QString refusedReason;
    station.openSupervisorWindow([&] {
        enter("CvEditFlashMediaTypes", QStringLiteral("USB Stick; SD Card"));
        enter("CvEditMagneticMediaTypes", QStringLiteral("Floppy Disk"));
        // Clicks near the left edge, where the box itself is; the middle of a wide check box can
        // lie beyond its text and have no effect.
        QTest::mouseClick(station.box(QStringLiteral("CvCheckRefuseFlashDegauss")), Qt::LeftButton,
                          Qt::KeyboardModifiers(), QPoint(4, 4));
        // A valid entry goes first, so there is a setting in force that the faulty entry after it
        // must not replace.
        enter("CvEditMinimumGauss", QStringLiteral("HDD=5000"));
        enter("CvEditMinimumGauss", QStringLiteral("HDD=5000; Tape=lots"));
        // Read while the window is open, since closing it puts the setting in force back into the
        // edit and removes the tool tip.
        refusedMinimum = edit("CvEditMinimumGauss")->text();
        refusedEntry = edit("CvEditMinimumGauss")->selectedText();
        refusedReason = edit("CvEditMinimumGauss")->toolTip();
    });

    const QString reason = QStringLiteral("The minimum field entry \"Tape=lots\" is not a media type, \"=\" and a "
                                          "number of gauss, such as HDD=5000; Tape=3000.\r\n\r\nThe setting stays as "
                                          "it was: HDD=5000");
    QCOMPARE(station.fakes.boxes.texts(), QStringList{reason});
    // Kept for correcting, the wrong entry selected and the reason beside it.
    QCOMPARE(refusedMinimum, QStringLiteral("HDD=5000; Tape=lots"));
    QCOMPARE(refusedEntry, QStringLiteral("Tape=lots"));
    QCOMPARE(refusedReason, reason);
    // Left uncorrected, it is not kept: the setting in force is.
    QCOMPARE(edit("CvEditMinimumGauss")->text(), QStringLiteral("HDD=5000"));
    QCOMPARE(edit("CvEditMinimumGauss")->toolTip(), QString());

    supervisor::SanitizationSettings expected;
    // "USB Stick; SD Card" is split at the semicolon, and the blank after it does not become part
    // of the second type.
    expected.flashMediaTypes = {QStringLiteral("USB Stick"), QStringLiteral("SD Card")};
    expected.magneticMediaTypes = {QStringLiteral("Floppy Disk")};
    expected.flashDegauss = supervisor::FlashDegaussChoice::Refuse;
    expected.minimumFields = {{QStringLiteral("HDD"), 5000}};
    // The next run follows them at once, and the certificate command...
    QCOMPARE(station.rig.session().sanitizationSettings(), expected);
    // Already in the file while the windows still exist, read through a separate IniProfile.
    QCOMPARE(supervisor::loadSanitizationSettings(cvlib::IniProfile(station.fakes.settingsPath())), expected);
    // ...and they are kept in the settings file like the window's other settings.
    station.rig.form.reset();
    // Destroys the windows in the order ~Station() uses, so the next comparison also covers
    // anything they write on their way out. The destructor's own reset() then finds empty pointers
    // and does nothing.
    station.supervisorForm.reset();
    QCOMPARE(supervisor::loadSanitizationSettings(cvlib::IniProfile(station.fakes.settingsPath())), expected);
}

// A settings file that cannot be written must lead to a message, while the session still follows
// the new setting.
void TestSupervisorMenu::sanitizationSettingsThatCannotBeWrittenAreSaid()
{
    Station station;
    station.build();
    // A folder where the settings file should be: nothing can be written.
    const QString settings = station.fakes.settingsPath();
    // The file is there by now and must go first, or no folder of the same name could be made.
    QVERIFY(QFile::remove(settings));
    QVERIFY(QDir().mkpath(settings));
    station.openSupervisorWindow([&] {
        auto* types = station.supervisorForm->findChild<QLineEdit*>(QStringLiteral("CvEditFlashMediaTypes"));
        QVERIFY(types);
        QTest::keyClicks(types, QStringLiteral("USB Stick"));
        QTest::keyClick(types, Qt::Key_Return);
    });
    QCOMPARE(station.fakes.boxes.texts(), QStringList{app::station_messages::SanitizationSettingsNotSaved().arg(settings)});
    // Not saved does not mean not used: the setting holds for this session.
    QCOMPARE(station.rig.session().sanitizationSettings().flashMediaTypes, QStringList{QStringLiteral("USB Stick")});
    // rmdir() removes only an empty folder, so its success also shows that nothing was written
    // into it.
    QVERIFY(QDir().rmdir(settings));
}

// "Certificates" of the supervisor window: every entry is checked when
// saved; one refused keeps everything as typed and saves nothing.
void TestSupervisorMenu::certificateSettingsAreCheckedAndKept()
{
    Station station;
    station.build();
    // Replaces a field's text through mouse and keys alone. A line break in the text becomes a
    // press of Return, so one helper serves the single-line edits and the list of people.
    const auto typeInto = [&](QWidget* window, const char* name, const QString& text) {
        QWidget* field = window->findChild<QWidget*>(QString::fromLatin1(name));
        if (!field)
            qFatal("the certificate settings window has no field %s", name);
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClicks(field, lines[i]);
        }
    };
    const auto clickButton = [](QWidget* window, const char* name) {
        QTest::mouseClick(window->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    };
    QString typedAfterRefusal;
    station.openSupervisorWindow([&] {
        auto* window = station.supervisorForm->findChild<QDialog*>(QStringLiteral("CertificateSettingsForm"));
        auto* menu = station.supervisorForm->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
        auto* action = station.supervisorForm->findChild<QAction*>(QStringLiteral("Certificates1"));
        QVERIFY(window && menu && action);
        whenShown(window, [&] {
            // The second person is at fault: "call me" stands where a phone number belongs, and
            // that refuses the whole form.
            typeInto(window, "EditPeople", QStringLiteral("J Bloggs | Technician | +44 113 496 0000 | Shred Co\n"
                                                          "A Smith | Supervisor | call me"));
            // Typed before the refused save and not again, so finding it in the saved settings
            // shows that a refusal keeps the other fields too.
            typeInto(window, "EditDestination", QStringLiteral("Recycling Facility"));
            clickButton(window, "ButtonSave");
            // Read between the two saves, before the corrected text replaces it.
            typedAfterRefusal = window->findChild<QPlainTextEdit*>(QStringLiteral("EditPeople"))->toPlainText();
            typeInto(window, "EditPeople", QStringLiteral("J Bloggs | Technician | +44 113 496 0000 | Shred Co\n"
                                                          "A Smith | Supervisor | +44 113 496 0001"));
            typeInto(window, "EditLocation", QStringLiteral("Unit 4, Leeds"));
            auto* paper = window->findChild<QComboBox*>(QStringLiteral("ComboPaper"));
            // Opens the drop-down list. The keys then go to its view, where End selects the last
            // paper, expected below to be Letter.
            QTest::mouseClick(paper, Qt::LeftButton);
            QTest::keyClick(paper->view(), Qt::Key_End);
            QTest::keyClick(paper->view(), Qt::Key_Return);
            clickButton(window, "ButtonSave");
        });
        // The handler for the settings window is already in place, so this click can open it.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    });
    QCOMPARE(station.fakes.boxes.texts(),
             QStringList{QStringLiteral("The certificate settings were not saved:\r\n\r\nThe person \"A Smith | "
                                        "Supervisor | call me\" is not a name, then at most a title, a phone number and "
                                        "an organization, each after \"|\", or the name is there twice.\r\n\r\nWhat "
                                        "you typed stays for correcting.")});
    QCOMPARE(typedAfterRefusal, QStringLiteral("J Bloggs | Technician | +44 113 496 0000 | Shred Co\n"
                                               "A Smith | Supervisor | call me"));
    const supervisor::CertificateSettings kept =
        supervisor::loadCertificateSettings(cvlib::IniProfile(station.fakes.settingsPath()));
    // The second person was typed without an organization, which is kept as an empty text rather
    // than refused.
    QCOMPARE(kept.people, (QList<supervisor::CertificatePerson>{
                              {"J Bloggs", "Technician", "+44 113 496 0000", "Shred Co"},
                              {"A Smith", "Supervisor", "+44 113 496 0001", ""}}));
    QCOMPARE(kept.location, QStringLiteral("Unit 4, Leeds"));
    QCOMPARE(kept.destination, QStringLiteral("Recycling Facility"));
    QCOMPARE(kept.paper, supervisor::CertificatePaperChoice::Letter);
}

// The rows cover the three endings: a file written, a file that cannot be written, and no file
// chosen.
void TestSupervisorMenu::publicKeyIsExportedFromTheSupervisorWindow_data()
{
    QTest::addColumn<QString>("fileName"); // in a folder of the test's; empty: the dialog is cancelled
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved") << QStringLiteral("station.pem") << true;
    QTest::newRow("a folder that does not exist") << QStringLiteral("no such folder/station.pem") << false;
    QTest::newRow("cancelled") << QString() << false;
}

// "Export Public Key…" writes what --public-key prints into the file the
// supervisor chooses, and says where and which key.
void TestSupervisorMenu::publicKeyIsExportedFromTheSupervisorWindow()
{
    QFETCH(QString, fileName);
    QFETCH(bool, saved);
    Station station;
    station.build();
    FakeFileDialogs dialogs;
    // Put in place before the menu is used, so the export asks this fake rather than opening a
    // real file dialog.
    platform::services().fileDialogs = &dialogs;
    QTemporaryDir folder;
    // A null path is the answer the fake gives for a cancelled dialog.
    const QString path = fileName.isEmpty() ? QString() : folder.filePath(fileName);
    // The answer is queued beforehand, because the question comes while openSupervisorWindow() is
    // still running.
    dialogs.answers.enqueue(path);
    station.openSupervisorWindow([&] {
        auto* menu = station.supervisorForm->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
        auto* action = station.supervisorForm->findChild<QAction*>(QStringLiteral("ExportPublicKey1"));
        QVERIFY(menu && action);
        QCOMPARE(action->text(), QStringLiteral("Export &Public Key…"));
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    });

    // Exactly one dialog, even when saving fails: the supervisor is not asked a second time.
    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(dialogs.asked[0].caption, QStringLiteral("Export Public Key"));
    QCOMPARE(dialogs.asked[0].filter, QStringLiteral("PEM File (*.pem)"));
    QCOMPARE(dialogs.asked[0].suggestedPath,
             station.fakes.folders.root() + QStringLiteral("/Documents/tolm-station-public-key.pem"));
    // The expected text is built from the station's own key file, not from the exported one, so
    // the two can be compared.
    const records::StationKey::Result key = records::StationKey::load(stationKeyPath());
    // Reports why the key could not be loaded if there is none.
    QVERIFY2(!key.key.isNull(), qPrintable(key.problem));
    const QByteArray expected = publicKeyFileText(key.key.publicKey());
    QVERIFY(expected.startsWith("# TOLM Logger station "));
    QVERIFY(expected.contains("-----BEGIN PUBLIC KEY-----"));
    const QStringList boxes = station.fakes.boxes.texts();
    if (saved) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The whole file is compared byte for byte with the text built from the key.
        QCOMPARE(file.readAll(), expected);
        QCOMPARE(boxes, QStringList{QStringLiteral("The station's public key was saved to\r\n%1\r\n\r\nIts SHA-256 "
                                                   "fingerprint is\r\n%2\r\n\r\nGive it to your customers so they "
                                                   "can check this station's certificates (TOLM_Logger "
                                                   "--check-certificate).")
                                        .arg(path, QString::fromLatin1(key.key.publicKey().fingerprint()))});
    } else if (path.isEmpty()) {
        // Cancelling is the supervisor's choice, so it passes without a box.
        QCOMPARE(boxes, QStringList());
    } else {
        // The missing folder is not created for the export, so no file may be there.
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(boxes.size(), 1);
        // Only the beginning is compared; after the colon comes a reason whose wording this test
        // leaves open.
        QVERIFY2(boxes[0].startsWith(QStringLiteral("The public key could not be saved to %1: ").arg(path)),
                 qPrintable(boxes[0]));
    }
}

// Runs with a full QApplication, since these tests show real widgets.
QTEST_MAIN(TestSupervisorMenu)
#include "tst_supervisor_menu.moc"
