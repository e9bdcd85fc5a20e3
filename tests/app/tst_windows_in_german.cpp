// The program as a German operator meets it, with LANGUAGE=de as the test
// runs: the windows, their boxes, the status bar and the record list in
// German with no English left, every caption whole although German words run
// longer, and the records as English as ever.

#include "language_check.h"
#include "window_rig.h"

#include "app/bridge_choice.h"
#include "app/certificate_messages.h"
#include "app/font_substitutes.h"
#include "app/program_language.h"
#include "app/program_windows.h"
#include "app/startup_messages.h"
#include "app/station_messages.h"
#include "about/about_messages.h"
#include "machine/destroy_results.h"
#include "machine/machine_messages.h"
#include "printing/printing_messages.h"
#include "records/central/central_messages.h"
#include "records/central/ui/central_database_form.h"
#include "records/central/ui/central_database_messages.h"
#include "records/database_messages.h"
#include "records/record_messages.h"
#include "supervisor/sanitization_rules.h"
#include "supervisor/supervisor_messages.h"
#include "supervisor/supervisor_password.h"
#include "supervisor/ui/first_password_form.h"
#include "supervisor/ui/supervisor_form.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace app;

namespace {

// The word list is built from the translation file at the first call and kept for the rest of the
// run, so the many checks share one copy. TOLM_TRANSLATION_FILE has to be defined by the build as
// a string literal, since QStringLiteral accepts nothing else.
const EnglishWords& english()
{
    static const EnglishWords words(QStringLiteral(TOLM_TRANSLATION_FILE));
    return words;
}

// The texts among `texts` that hold English, each with the words found; an
// empty text when none does.
QString withEnglish(const QStringList& texts)
{
    // Each offending text gets its own line, with the words that gave it away, so one failure
    // lists everything still to be translated. An empty text yields no words and passes, which is
    // why some tests also compare captions with their exact German wording.
    QStringList found;
    for (const QString& text : texts) {
        const QStringList words = english().in(text);
        if (!words.isEmpty())
            found.append(QStringLiteral("\"%1\": %2").arg(text, words.join(QStringLiteral(", "))));
    }
    return found.join(u'\n');
}

// This is a macro and not a function because QVERIFY2 leaves the function it stands in with a
// plain return: inside a helper it would end the helper alone and the test would run on. The
// do-while makes it one statement. The argument must not be a variable called found, as the macro
// declares that name itself.
#define VERIFY_NO_ENGLISH(texts)                                                                                       \
    do {                                                                                                               \
        const QString found = withEnglish(texts);                                                                      \
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("English left:\n") + found));                              \
    } while (false)

} // namespace

// Qt Test calls initTestCase before the other slots, and the translation it installs stays in
// m_translations for all of them. captionsAreSeenWhole is the one test that exchanges it, and it
// puts German back at its end. Apart from that, each test builds its own fakes and windows and
// leaves nothing for the next.
class TestWindowsInGerman : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWindowSpeaksGerman();
    void aRunInGermanKeepsItsRecordInEnglish();
    void boxesOfTheWindowsSpeakGerman();
    void everyBoxTextIsGerman();
    void captionsAreSeenWhole_data();
    void captionsAreSeenWhole();

private:
    // Owned through a pointer because captionsAreSeenWhole has to destroy one set of translations
    // before it loads another. The object must stay alive as long as windows are to be built in
    // its language.
    std::unique_ptr<ProgramTranslations> m_translations;
};

// A failure here stops the whole run: Qt Test skips the remaining slots when initTestCase fails.
// The tests that follow can therefore take for granted that German is loaded.
void TestWindowsInGerman::initTestCase()
{
    installFontSubstitutes();
    // The test runs with LANGUAGE=de and the C locale otherwise, as a German
    // user of an English system would.
    const QString language = chooseLanguage(QString(), LanguageVariables::fromEnvironment());
    // The first argument is empty, so the choice falls to the environment. Started by hand without
    // LANGUAGE=de, the test ends at this comparison and not later with a long list of English
    // captions.
    QCOMPARE(language, QStringLiteral("de"));
    m_translations = std::make_unique<ProgramTranslations>(language, QStringLiteral(TOLM_LOGGER_PATH));
    // Comparing with an empty list makes a failure print the problems themselves, where a check
    // for emptiness would only say that there were some.
    QCOMPARE(m_translations->problems(), QStringList());
    QCOMPARE(m_translations->language(), QStringLiteral("de"));
}

// Walks through the program's windows and searches whatever text each one carries. Only the main
// window is put on screen; the others are searched without being shown.
void TestWindowsInGerman::everyWindowSpeaksGerman()
{
    // Must stand before the windows. Locals are destroyed in reverse order, so the fakes are still
    // installed while the windows are being built and while they are taken down.
    InstalledFakes fakes;
    ProgramWindows windows;
    TMainForm* mainForm = windows.MainForm();
    mainForm->resize(1280, 800);
    mainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainForm));

    const QList<const QWidget*> all = {mainForm,
                                       reinterpret_cast<const QWidget*>(windows.SupervisorForm()),
                                       reinterpret_cast<const QWidget*>(windows.PasswordForm()),
                                       reinterpret_cast<const QWidget*>(windows.FormLabel()),
                                       reinterpret_cast<const QWidget*>(windows.DatabaseForm()),
                                       reinterpret_cast<const QWidget*>(windows.AboutBox()),
                                       reinterpret_cast<const QWidget*>(windows.DestroyForm()),
                                       reinterpret_cast<const QWidget*>(windows.MachineForm()),
                                       reinterpret_cast<const QWidget*>(windows.PrintForm())};
    for (const QWidget* window : all) {
        // A null window is caught here, before it is dereferenced on the next line.
        QVERIFY(window);
        const QStringList texts = shownTexts(*window);
        VERIFY_NO_ENGLISH(texts);
    }
    // The search for English cannot notice a caption that has become empty or that belongs
    // elsewhere, so one button and the title are compared word for word. The space in front of the
    // title is part of the expected text.
    QCOMPARE(mainForm->findChild<QPushButton*>(QStringLiteral("ButtonDestroy"))->text(), QStringLiteral("VERNICHTEN"));
    QCOMPARE(mainForm->windowTitle(), QStringLiteral(" TOLM Logger"));

    // These two windows are not in the list above and are built directly. The password object is
    // declared before its form so that it outlives it.
    TCentralDatabaseForm central;
    VERIFY_NO_ENGLISH(shownTexts(central));

    const supervisor::SupervisorPassword password;
    TFirstPasswordForm firstPassword(password);
    VERIFY_NO_ENGLISH(shownTexts(firstPassword));
    QCOMPARE(firstPassword.windowTitle(), QStringLiteral(" Neues Aufsichtspasswort"));
}

// Plays one complete run in the demo mode, then looks at it from two sides: what the operator sees
// has to be German, while the session and the database file have to hold the English terms.
// Translation therefore belongs to display alone, and a translated word in a record would fail
// here.
void TestWindowsInGerman::aRunInGermanKeepsItsRecordInEnglish()
{
    InstalledFakes fakes;
    // The choice owns the demo driver and the services get a bare pointer to it, so the choice has
    // to outlive the form. It does, being declared first. The bridge is also set before the form
    // is built, so the form never meets a different one.
    const BridgeChoice choice = ChooseBridge(ParseBridgeOptions({"TOLM_Logger", "--demo"}), fakes.clock);
    platform::services().bridge = choice.driver.get();
    TMainForm form;
    form.resize(1280, 800);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The order follows the operator's: find the machine, fill in company and serial number, then
    // destroy.
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("ButtonFindFtdi")), Qt::LeftButton);
    QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("EditCompanyName")), QStringLiteral("Acme Shredding"));
    QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("EditMediaInfoSN")), QStringLiteral("WD-123"));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("ButtonDestroy")), Qt::LeftButton);

    // No box may have come up on the way. An empty list rules out that the run was stopped by a
    // message, for example about a missing machine or a mandatory field, and that the checks below
    // look at an unfinished record.
    QCOMPARE(fakes.boxes.texts(), QStringList());
    // The window shows the machine and the run in German...
    QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditMachineType"))->text(), QStringLiteral("Entmagnetisierer"));
    const QAbstractItemModel* list = form.findChild<QTableView*>(QStringLiteral("ListBox"))->model();
    // Row 0 is the first record in the list and column 7 its result. The leading space belongs to
    // the value, as it does in the file.
    QCOMPARE(list->data(list->index(0, 7)).toString(), QStringLiteral(" Entmagnetisiert"));
    VERIFY_NO_ENGLISH(shownTexts(form));
    // ...and stores them as the record has them in every language.
    QCOMPARE(form.session().field(records::RecordField::Machine), QStringLiteral("Degausser"));
    // The whole file is split at commas, so these positions are right for the first record only,
    // and only while no field before them contains a comma. value() gives an empty array for a
    // position that does not exist, so a missing or short file fails the comparison and does not
    // crash the test.
    const QList<QByteArray> fields = readFile(fakes.defaultDatabasePath()).split(',');
    QCOMPARE(fields.value(3), QByteArray(" Degausser"));
    QCOMPARE(fields.value(22), QByteArray(" Degaussed"));
    // The expected date comes from the fake clock, so midnight cannot fall between run and check.
    // The C locale gives English month names, as in " 28 Sep 2026", whatever language the windows
    // use.
    QCOMPARE(fields.value(1), " " + QLocale::c().toString(fakes.clock.now().date(), "dd MMM yyyy").toLatin1());
}

// Brings up real boxes by working the windows, in contrast to everyBoxTextIsGerman, which asks for
// the texts directly. The fakes collect what would have been shown, so nothing waits for a click.
void TestWindowsInGerman::boxesOfTheWindowsSpeakGerman()
{
    {
        // "Find Machine" with no machine attached.
        WindowRig rig;
        // The rig brings its own fakes and lives only in this block. They are gone before the next
        // InstalledFakes is made, so the two sets never overlap and the boxes of the second part
        // are counted from none.
        rig.build();
        rig.click("ButtonFindFtdi");
        // The size is checked first because first() must not be called on an empty list. It also
        // shows that one click brings one box and not several.
        QCOMPARE(rig.fakes.boxes.texts().size(), 1);
        QVERIFY2(rig.fakes.boxes.texts().first().startsWith(QStringLiteral("Kein Entmagnetisierer oder Vernichter")),
                 qPrintable(rig.fakes.boxes.texts().first()));
        VERIFY_NO_ENGLISH(rig.fakes.boxes.texts());
    }

    // The supervisor's new password, typed twice and differently, then too
    // short; a line spacing the report's page cannot take.
    InstalledFakes fakes;
    TSupervisorForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* password = form.findChild<QLineEdit*>(QStringLiteral("EditNewPassword"));
    auto* again = form.findChild<QLineEdit*>(QStringLiteral("EditNewPasswordAgain"));
    auto* set = form.findChild<QPushButton*>(QStringLiteral("ButtonSetNewPassword"));
    // "abcdef" and "abcdeg" both have 6 characters, enough for the minimum, so nothing but the
    // difference between them can be refused. The second pair is equal but has 3 characters, so
    // there it can only be the length.
    QTest::keyClicks(password, QStringLiteral("abcdef"));
    QTest::keyClicks(again, QStringLiteral("abcdeg"));
    QTest::mouseClick(set, Qt::LeftButton);
    // keyClicks adds to what a field already holds, so both are emptied first. Otherwise leftovers
    // of the first attempt could make the second one long enough.
    password->clear();
    again->clear();
    QTest::keyClicks(password, QStringLiteral("abc"));
    QTest::keyClicks(again, QStringLiteral("abc"));
    QTest::mouseClick(set, Qt::LeftButton);
    auto* spacing = form.findChild<QLineEdit*>(QStringLiteral("CvEditLineSpacing"));
    spacing->setFocus();
    // With everything selected, the typed digits replace the old value and are not appended to it.
    // 500 lies well above the upper limit of 100, and Return commits the entry so that it is
    // checked.
    spacing->selectAll();
    QTest::keyClicks(spacing, QStringLiteral("500"));
    QTest::keyClick(spacing, Qt::Key_Return);

    // Compares number, order and exact wording of the boxes in one step: first the difference,
    // then the length, then the line spacing. The last text also states that the spacing stays at
    // 100, so the refused 500 must not have replaced it.
    QCOMPARE(fakes.boxes.texts(),
             (QStringList{QStringLiteral("Die beiden eingegebenen Passwörter stimmen nicht überein.\r\n\r\nBitte geben "
                                         "Sie das neue Passwort zweimal gleich ein."),
                          QStringLiteral("Das Passwort muss mindestens 6 Zeichen lang sein.\r\n\r\nBitte geben Sie "
                                         "ein Passwort mit 6 oder mehr Zeichen ein."),
                          QStringLiteral("Der Zeilenabstand für den Drucker muss zwischen 70 und 100 liegen; mit 500 "
                                         "passt ein Bericht nicht auf seine Seite.\r\n\r\nDer Zeilenabstand bleibt "
                                         "bei 100.")}));
    VERIFY_NO_ENGLISH(fakes.boxes.texts());
}

// Sets just the three members that the certificate texts are tried with here; whatever else the
// type has keeps its default.
static app::CertificateFile certificateFile(const QString& path, int records, int pages)
{
    app::CertificateFile file;
    file.path = path;
    file.records = records;
    file.pages = pages;
    return file;
}

// Asks the message functions for their texts without bringing about the situations in which they
// appear, such as a damaged chain or an unreachable server. A new message is covered only once it
// has been added to this list.
void TestWindowsInGerman::everyBoxTextIsGerman()
{
    const QString path = QStringLiteral("/var/lib/station/tolm_log.csv");
    const QString other = QStringLiteral("/var/lib/station/other.csv");
    // The reason is given in German because it is inserted into messages that are then searched
    // for English; an English sample could be reported although the message around it is
    // translated.
    const QString error = QStringLiteral("Keine Berechtigung");
    namespace central = records::central::messages;
    // This minimum of 5000 for HDD serves the shortfallNote calls below: 4200 falls short of it by
    // 800, and another call passes no field value at all. The SSD call gets default settings
    // instead, so its note cannot come from this minimum.
    supervisor::SanitizationSettings hddMinimum;
    hddMinimum.minimumFields = {{QStringLiteral("HDD"), 5000}};
    // Functions that take a count are called with 1 and with a larger number, because singular and
    // plural are separate translations and one can be missing while the other is there. Ranges are
    // tried the same way: 4 to 4 names one record, 4 to 6 several. Placeholders are filled in so
    // that the texts are searched as an operator would read them.
    const QStringList texts = {
        startup_messages::databaseInUse(path),
        startup_messages::databaseMissing(path),
        startup_messages::databaseCannotBeCreated(path),
        startup_messages::closingMissingDatabase(path),
        station_messages::MandatoryFieldMessage(),
        station_messages::RecordIndexError(),
        station_messages::DestroyedBeforeNote().arg(QStringLiteral("WD-1"), QStringLiteral("7"),
                                                    QStringLiteral("28 Sep 2026")),
        station_messages::ViewingRecordLine().arg(7),
        station_messages::SanitizationSettingsNotSaved().arg(path),
        station_messages::ClosingAfterRunNote(),
        station_messages::ClosingAfterSearchNote(),
        station_messages::NoRecordMatchesNote().arg(QStringLiteral("WD20")),
        station_messages::ListColumnWidthsNotSaved().arg(path),
        about::HelpFileMissingMessage() + path,
        about::HelpFileNotOpenedMessage() + path,
        about::WebPageNotOpenedMessage() + QStringLiteral("https://www.tolm.example"),
        machine::NoMachineMessage(),
        machine::UsbInterfaceErrorMessage(),
        machine::NotReadyMessage(),
        machine::AdviceText('B'),
        machine::AdviceText('D'),
        machine::ResultCodeTextsFor(5).boxText,
        machine::ResultCodeTextsFor(99).boxText,
        printing::messages::NoRecordsSelected(),
        printing::messages::LogoFileNotFound(),
        printing::messages::LogoBitmapLoadError(),
        printing::messages::NoDestructionData(),
        printing::messages::PrinterListError(),
        printing::messages::printerNotLocated(QStringLiteral("Brother QL-700")),
        printing::messages::jobNotStarted(QString()),
        printing::messages::jobNotStarted(QStringLiteral("Brother QL-700")),
        printing::messages::jobFailed(QStringLiteral("Brother QL-700")),
        printing::messages::reportOnLabelPrinter(QStringLiteral("Brother QL-700")),
        printing::messages::logoOffsetOffTheLabel(QStringLiteral("900"), QStringLiteral("1")),
        printing::messages::RecordKeptReprint(),
        records::csvWriteErrorText(path) + records::recordKeptText(),
        records::chainBehindText(path, error, 1),
        records::chainBehindText(path, error, 3),
        records::chainDamagedText(path, error),
        records::chainLostStatusText(path),
        records::chainMemoryFailedText(path, error),
        records::chainLateText(4, 4),
        records::chainLateText(4, 6),
        records::chainLostText(path, other, 9, -1),
        records::chainLostText(path, other, 9, 4),
        records::chainLostText(path, other, 9, 9),
        records::databaseReadOnlyText(path),
        records::recordsSpooledText(1, path, other),
        records::recordsSpooledText(2, path, other),
        records::recordsNotSpooledText(1, path, other, error),
        records::recordsNotSpooledText(2, path, other, error),
        records::spoolWrittenText(1, 8, 8, path),
        records::spoolWrittenText(2, 8, 9, path),
        records::spoolNotWrittenText(1, path, other, error),
        records::spoolNotWrittenText(2, path, other, error),
        records::spoolNotRemovedText(path, other, error),
        records::spoolForOtherDatabaseText(1, other, path),
        records::spoolForOtherDatabaseText(2, other, path),
        records::database_messages::ArchiveQuestion(),
        records::database_messages::MoveQuestion(),
        records::database_messages::SelectArchiveFile(),
        records::database_messages::SelectNewCsvFile(),
        records::database_messages::ArchiveWriteError(),
        records::database_messages::cannotRecreateCsvFile(path),
        records::database_messages::cannotCreateCsvFile(path),
        records::database_messages::newCsvFileCreated(path),
        records::database_messages::newCsvFileFailed(path),
        records::database_messages::archiveIsDatabase(path),
        records::database_messages::archiveIsBesideDatabase(path),
        records::database_messages::archiveCompanionNotInPlace(path, other, error),
        records::database_messages::newCsvFileIsArchive(path),
        records::database_messages::keptAtOldLocation(path),
        supervisor::PasswordIncorrectMessage(),
        supervisor::NewPasswordSetMessage(),
        supervisor::NewPasswordTooShortMessage(),
        supervisor::NewPasswordsDifferMessage(),
        supervisor::FirstPasswordKeptMessage(),
        supervisor::NewPasswordTooLongMessage(),
        supervisor::lineSpacingOutOfRangeText(QString(), QStringLiteral("85")),
        supervisor::minimumFieldEntriesRefusedText({QStringLiteral("HDD:5000")}, QString()),
        supervisor::phoneNumberRefusedText(QStringLiteral("+49 (0)30 A"), QString()),
        supervisor::installationErrorText(supervisor::installationFileMissing({path, other})),
        supervisor::installationErrorText(supervisor::installationFileUnreadable(path)),
        supervisor::installationErrorText(supervisor::installationKeyInvalid(path)),
        supervisor::installationErrorText(supervisor::installationInitialPasswordInvalid(path)),
        supervisor::supervisorClosedInstallationText(supervisor::installationKeyInvalid(path)),
        supervisor::noPasswordStoredText(path),
        supervisor::passwordUnreadableText(path, error),
        supervisor::passwordDamagedText(path),
        supervisor::passwordNotStoredText(path, error),
        // The main window's "Certificate".
        app::certificate_messages::NoRecordsHighlighted(),
        app::certificate_messages::SaveCaption(),
        app::certificate_messages::savedAskPrint({certificateFile(path, 1, 1)}),
        app::certificate_messages::savedAskPrint({certificateFile(path, 12, 3), certificateFile(other, 2, 1)}),
        app::certificate_messages::folderCaption(2),
        app::certificate_messages::keptBefore({certificateFile(path, 3, 1)}),
        app::certificate_messages::keyMade(path),
        app::certificate_messages::notPrinted(QStringLiteral("Brother QL-700"), path),
        supervisor::flashDegaussQuestion(QStringLiteral("SSD"), 'B'),
        supervisor::flashDegaussQuestion(QStringLiteral("SSD"), 'D'),
        supervisor::flashDegaussRefusal(QStringLiteral("SSD"), 'B'),
        supervisor::belowMinimumWarning(QStringLiteral("HDD"), QStringLiteral("4200"), 5000),
        supervisor::shortfallNote({}, QStringLiteral("7"), QStringLiteral("SSD"), QStringLiteral("Degaussed"),
                                  QStringLiteral("9000")),
        supervisor::shortfallNote(hddMinimum, QStringLiteral("7"), QStringLiteral("HDD"), QStringLiteral("Degaussed"),
                                  QStringLiteral("4200")),
        supervisor::shortfallNote(hddMinimum, QStringLiteral("7"), QStringLiteral("HDD"), QStringLiteral("Degaussed"),
                                  QString()),
        // The central database, in the status bar and its window.
        central::waitingText(1),
        central::waitingText(12),
        central::UpToDate(),
        central::NotUpToDate(),
        central::waitingElsewhereText(QStringLiteral("db2.example.org:5432"), 1),
        central::waitingElsewhereText(QStringLiteral("db2.example.org:5432"), 12),
        central::UpToDateElsewhere().arg(QStringLiteral("db2.example.org:5432")),
        central::NotUpToDateElsewhere().arg(QStringLiteral("db2.example.org:5432")),
        central::LastErrorPrefix() + central::NoAnswer(),
        central::BadPort(),
        central::NoDatabaseName(),
        central::NoUserName(),
        central::NoStationName(),
        central::NoCaFile(),
        central::PasswordRefused(),
        central::Unreachable().arg(QStringLiteral("db.example.org"), QStringLiteral("5432")),
        central::NoneReachable().arg(QStringLiteral("db1:5432, db2:5432")),
        central::NoneWritable().arg(QStringLiteral("db1:5432, db2:5432")),
        central::EmptyServerEntry().arg(QStringLiteral("db1,,db2")),
        central::BadServerEntry().arg(QStringLiteral("[db1]")),
        central::BadServerPort().arg(QStringLiteral("db1:x")),
        central::TlsFailed().arg(error),
        central::NoSuchDatabase().arg(QStringLiteral("tolm_records")),
        central::NoRecordFile().arg(path),
        central::ConnectionWorked().arg(QStringLiteral("db.example.org"), QStringLiteral("tolm_records"),
                                        QStringLiteral("12")),
        central::NoPassword(),
        central::BrokenOff(),
        central::NotConnected(),
        central::NoMemory(),
        central::OutOfTurn(),
        central::RolledBack(),
        central::NoChannelBinding(),
        central::NoTables(),
        central::TablesTooOld().arg(QStringLiteral("3"), QStringLiteral("5")),
        central::StationNotAllowed().arg(QStringLiteral("tolm_line1"), QStringLiteral("Linie 1")),
        central::RecordDiffers().arg(7),
        central::ServerAhead().arg(QStringLiteral("12"), QStringLiteral("9")),
        central::ChainRefused().arg(QStringLiteral("8"), QStringLiteral("9")),
        central::NoChain().arg(path),
        central::ChainMismatch().arg(7),
        central::ArchiveUnreadable().arg(path),
        central::StationKeyUnreadable().arg(error),
        central::StationKeyNotStored().arg(error),
        central::CentralMatches().arg(QStringLiteral("12"), QStringLiteral("2")),
        central::CentralDiffers().arg(QStringLiteral("2"), QStringLiteral("7")),
        central::CentralDifferentRecord().arg(7),
        central::CentralOnlyRecord().arg(7),
        central::CentralUnchained().arg(7),
        central::NoCentralDatabase(),
        central_window::Testing(),
        central_window::Saved(),
        central_window::SavedOff(),
        central_window::SaveFailed().arg(error),
        central_window::Searching(),
        central_window::SearchNeedsSettings(),
        central_window::Found().arg(3),
        central_window::NothingFound(),
        central_window::UnsavedChanges(),
        central_window::TlsDisableNote(),
        central_window::TlsRequireNote(),
        central_window::TlsVerifyFullNote(),
    };
    // One check for the whole list, so a failure names every text that still holds English and not
    // just the first.
    VERIFY_NO_ENGLISH(texts);
}

// Supplies the rows for captionsAreSeenWhole, which Qt Test runs once for each. English is
// included because a layout widened for German could still cut an English caption.
void TestWindowsInGerman::captionsAreSeenWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("German") << QStringLiteral("de");
}

// Builds the main and the supervisor window in the row's language and looks for captions that do
// not fit their place. The windows are made after the translation is exchanged, so they take their
// texts from the new one from the start.
void TestWindowsInGerman::captionsAreSeenWhole()
{
    QFETCH(QString, language);
    // The German translation stays in place; English is the program's own.
    m_translations.reset();
    // The old translations are destroyed by the reset above before the new ones are loaded.
    // Assigning directly would create the new object first, and both would exist for a moment.
    m_translations = std::make_unique<ProgramTranslations>(language, QStringLiteral(TOLM_LOGGER_PATH));
    // Without this check a language that failed to load would go unnoticed, and the row would
    // measure the captions of another one.
    QCOMPARE(m_translations->language(), language);
    InstalledFakes fakes;

    TMainForm form;
    // Clears a maximized or full-screen state, in which the window would take its size from the
    // screen and not from the next line.
    form.setWindowState(Qt::WindowNoState);
    form.resize(1280, 800);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A widget cannot be made smaller than its minimum size. If longer captions pushed that beyond
    // 1280 by 800, the window would come out larger and fail here, so this also proves that the
    // layout fits such a screen.
    QCOMPARE(form.size(), QSize(1280, 800));
    // Compared with an empty list so that a failure prints the captions that were cut.
    QCOMPARE(cutTexts(form), QStringList());
    // The record list keeps a useful height.
    QVERIFY(form.findChild<QTableView*>(QStringLiteral("ListBox"))->height() >= 200);

    // Not resized, unlike the main window: its own size is what is being tested, and it has to fit
    // within 1280 by 1024. The message gives the real size when it does not.
    TSupervisorForm supervisorForm;
    supervisorForm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&supervisorForm));
    QVERIFY2(supervisorForm.width() <= 1280 && supervisorForm.height() <= 1024,
             qPrintable(QStringLiteral("%1x%2").arg(supervisorForm.width()).arg(supervisorForm.height())));
    QCOMPARE(cutTexts(supervisorForm), QStringList());

    // Puts German back after the English row, since the other tests count on it. The German row
    // has it loaded already and needs nothing.
    if (language != QLatin1String("de")) {
        m_translations.reset();
        m_translations = std::make_unique<ProgramTranslations>(QStringLiteral("de"), QStringLiteral(TOLM_LOGGER_PATH));
    }
}

// Supplies main() and the application object that widgets need. The moc file has to be included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestWindowsInGerman)
#include "tst_windows_in_german.moc"
