/*
 * Drives the central database window as a user would, by typing and clicking, and checks what it
 * says, saves and asks. The window reaches passwords and message boxes through
 * platform::services(), where init() puts fakes before each test and cleanup() takes them out
 * again. A test creates the form, gives it the path of the settings file, shows it and often calls
 * fill() for a complete set of entries before changing the one that matters. A FakePgServer stands
 * in where the server's own words are needed.
 */
#include "fake_pg_server.h"
#include "fakes/fake_file_dialogs.h"
#include "fakes/fake_message_boxes.h"
#include "fakes/fake_password_store.h"

#include "cvlib/ini_profile.h"
#include "platform/services.h"
#include "records/central/central_messages.h"
#include "records/central/ui/central_database_form.h"
#include "records/central/ui/central_database_messages.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using records::central::CentralSettings;
namespace messages = records::central::messages;

// Qt Test runs the private slots as tests, with init() before and cleanup() after each run. A slot
// with a partner ending in _data runs once for each row that the partner adds.
class TestCentralDatabaseForm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savesSettingsToTheFileAndThePasswordToItsStore();
    void testConnectionSaysWhatFailed_data();
    void testConnectionSaysWhatFailed();
    void searchNeedsSavedSettings_data();
    void searchNeedsSavedSettings();
    void withNoServerSetTheWindowSaysTheCentralCopyIsOff();
    void messagesMoveNothingUnderThePointer();
    void caFileIsChosenWithBrowse_data();
    void caFileIsChosenWithBrowse();
    void resultColumnsFitTheirHeadings();
    void newSettingsCheckTheServerAndEachChoiceSaysWhatItMeans();
    void theServersWordsAreShownAsTheyAre();
    void closingAsksBeforeDroppingTypedSettings_data();
    void closingAsksBeforeDroppingTypedSettings();

private:
    void fill(TCentralDatabaseForm& form, int port);

    // Lives as long as the test object, so the tests share one settings path and init() has to
    // clear it.
    QTemporaryDir m_folder;
    QString m_settingsPath;
    FakePasswordStore m_store;
    FakeMessageBoxes m_boxes;
};

void TestCentralDatabaseForm::init()
{
    m_settingsPath = m_folder.path() + QStringLiteral("/TOLM_Logger.ini");
    // A file left by the test before would fill the form with its host and settings.
    QFile::remove(m_settingsPath);
    // Assigning a new store resets the password and the count of writes, while the address given
    // to the services stays the same.
    m_store = FakePasswordStore();
    m_boxes.shown.clear();
    m_boxes.answers.clear();
    platform::services().centralPasswordStore = &m_store;
    platform::services().messageBoxes = &m_boxes;
}

void TestCentralDatabaseForm::cleanup()
{
    // Drops the pointers to the fakes. One of them, the file dialogs, is a local variable of its
    // test and is gone by now.
    platform::services() = {};
}

// Enters what saving needs, but neither password nor CA file. TLS is set to disable, so that no CA
// file is asked for; tests that want another mode choose it after this call.
void TestCentralDatabaseForm::fill(TCentralDatabaseForm& form, int port)
{
    form.EditHost->setText(QStringLiteral("127.0.0.1"));
    form.EditPort->setValue(port);
    form.EditDatabase->setText(QStringLiteral("stations"));
    form.EditUser->setText(QStringLiteral("station"));
    form.EditStation->setText(QStringLiteral("Line 2"));
    form.ComboTls->setCurrentIndex(form.ComboTls->findText(QStringLiteral("disable")));
}

// Saves once with a typed password, then shows the window again and saves without one, to see that
// the settings go to the file, the password goes to the store alone, and the stored one is kept.
void TestCentralDatabaseForm::savesSettingsToTheFileAndThePasswordToItsStore()
{
    TCentralDatabaseForm form;
    form.setSettingsPath(m_settingsPath);
    form.show();
    // A new station is named after its computer.
    QVERIFY(!form.EditStation->text().isEmpty());
    fill(form, 6543);
    form.EditPassword->setText(QStringLiteral("Pass-Word-77"));
    // Has to exist before the click, since the signal is sent while the click is handled; there is
    // no waiting below.
    QSignalSpy saved(&form, &TCentralDatabaseForm::settingsSaved);
    QTest::mouseClick(form.ButtonSave, Qt::LeftButton);

    QCOMPARE(saved.size(), 1);
    QCOMPARE(form.LabelResult->text(), central_window::Saved());
    QCOMPARE(m_store.stored.value, QByteArray("Pass-Word-77"));
    QFile file(m_settingsPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("[CentralDatabase]"));
    QVERIFY(text.contains("Host=127.0.0.1"));
    // The password must not reach the settings file, which is plain text.
    QVERIFY(!text.contains("Pass-Word-77"));
    // Reading the file back and comparing it with the settings in the signal shows that listeners
    // get exactly what was saved.
    const CentralSettings loaded = records::central::loadCentralSettings(cvlib::IniProfile(m_settingsPath));
    QCOMPARE(loaded, saved.at(0).at(0).value<CentralSettings>());
    QCOMPARE(loaded.port, 6543);
    QCOMPARE(loaded.stationName, QStringLiteral("Line 2"));

    // Shown again: the password is not shown, and saving without typing it
    // keeps the stored one.
    form.hide();
    form.show();
    QCOMPARE(form.EditHost->text(), QStringLiteral("127.0.0.1"));
    QVERIFY(form.EditPassword->text().isEmpty());
    QCOMPARE(form.EditPassword->placeholderText(), central_window::PasswordKept());
    // With the field left empty, the form gives the stored password as the one entered.
    QCOMPARE(form.EnteredPassword(), QStringLiteral("Pass-Word-77"));
    QTest::mouseClick(form.ButtonSave, Qt::LeftButton);
    // Still the one write of the first save: the empty field did not overwrite the password.
    QCOMPARE(m_store.writes, 1);
}

void TestCentralDatabaseForm::testConnectionSaysWhatFailed_data()
{
    QTest::addColumn<QString>("tls");
    QTest::addColumn<QString>("caFile");
    QTest::addColumn<QString>("message");
    // Nothing listens on port 1.
    QTest::newRow("unreachable") << "disable" << "" << messages::Unreachable().arg("127.0.0.1").arg(1);
    // Expects the missing CA file to be named, although nothing listens on the port either.
    QTest::newRow("verify-full without a CA file") << "verify-full" << "" << messages::NoCaFile();
}

void TestCentralDatabaseForm::testConnectionSaysWhatFailed()
{
    QFETCH(QString, tls);
    QFETCH(QString, caFile);
    QFETCH(QString, message);
    TCentralDatabaseForm form;
    form.setSettingsPath(m_settingsPath);
    form.show();
    fill(form, 1);
    // Replaces the mode set by fill() with the row's.
    form.ComboTls->setCurrentIndex(form.ComboTls->findText(tls));
    form.EditCaFile->setText(caFile);
    form.EditPassword->setText(QStringLiteral("Secret-Typed-1"));
    QSignalSpy tested(&form, &TCentralDatabaseForm::connectionTested);
    QTest::mouseClick(form.ButtonTestConnection, Qt::LeftButton);
    // The signal may come during the click, when no connection is tried, or later. wait() looks
    // only for a new signal, so one that has already come must be checked for first.
    QVERIFY(tested.size() == 1 || tested.wait(15000));
    QCOMPARE(form.LabelResult->text(), message);
    // After a failed test the user must be able to try again.
    QVERIFY(form.ButtonTestConnection->isEnabled());
    // Testing stores nothing.
    QCOMPARE(m_store.writes, 0);
    QVERIFY(!QFile::exists(m_settingsPath) || !QFile(m_settingsPath).size());
}

// Two reasons not to search: no central database at all, and one typed in but not saved yet. Each
// has its own message.
void TestCentralDatabaseForm::searchNeedsSavedSettings_data()
{
    QTest::addColumn<QString>("typedHost");
    QTest::addColumn<QString>("said");
    QTest::newRow("nothing set") << QString() << central_window::NoCentralToSearch();
    QTest::newRow("typed, not saved") << QStringLiteral("db.example") << central_window::SearchNeedsSettings();
}

void TestCentralDatabaseForm::searchNeedsSavedSettings()
{
    QFETCH(QString, typedHost);
    QFETCH(QString, said);
    TCentralDatabaseForm form;
    form.setSettingsPath(m_settingsPath);
    form.show();
    // Key events, as from a user, so the form takes the host as typed. The empty text of the first
    // row sends none.
    QTest::keyClicks(form.EditHost, typedHost);
    form.EditSearch->setText(QStringLiteral("SN-1"));
    QSignalSpy shown(&form, &TCentralDatabaseForm::searchShown);
    QTest::mouseClick(form.ButtonSearch, Qt::LeftButton);
    // The answer is there as soon as the click returns, since no server is asked.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(form.LabelSearchResult->text(), said);
}

// A station without a central database: the window says so plainly.
void TestCentralDatabaseForm::withNoServerSetTheWindowSaysTheCentralCopyIsOff()
{
    TCentralDatabaseForm form;
    form.setSettingsPath(m_settingsPath);
    // An empty status means that the replication has nothing to report, and the window then puts
    // its own words in the line.
    form.showReplicationStatus(QString());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Written out here rather than taken from the messages, so that a change of the wording shows
    // up in this test.
    QCOMPARE(form.LabelReplication->text(),
             QStringLiteral("The central copy is off: no central database is set, so this station's records stay on "
                            "this station only. Enter the server's host and save to send them there."));

    QSignalSpy tested(&form, &TCentralDatabaseForm::connectionTested);
    QTest::mouseClick(form.ButtonTestConnection, Qt::LeftButton);
    QCOMPARE(tested.size(), 1);
    QCOMPARE(form.LabelResult->text(), QStringLiteral("No host is entered: there is no central database to test."));
    QTest::mouseClick(form.ButtonSearch, Qt::LeftButton);
    QCOMPARE(form.LabelSearchResult->text(),
             QStringLiteral("No central database is set: there is no other station's record to search."));

    // Once one is saved, the replication's own status takes the line.
    fill(form, 6543);
    QTest::mouseClick(form.ButtonSave, Qt::LeftButton);
    // Saving a host takes the "off" text away, and the line stays empty until a status is given.
    QCOMPARE(form.LabelReplication->text(), QString());
    form.showReplicationStatus(QStringLiteral("Central database: up to date"));
    QCOMPARE(form.LabelReplication->text(), QStringLiteral("Central database: up to date"));
}

// Whatever a message says, short or long, the controls stay where the
// pointer found them.
void TestCentralDatabaseForm::messagesMoveNothingUnderThePointer()
{
    TCentralDatabaseForm form;
    form.setSettingsPath(m_settingsPath);
    form.showReplicationStatus(QString());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Fields, buttons and the table, from both the settings and the search part of the window.
    const QList<QWidget*> controls = {form.EditCaFile, form.ButtonTestConnection, form.ButtonSave, form.EditSearch,
                                      form.ButtonSearch, form.TableFound};
    // Measured from the form's own corner, so that a move of the whole window does not count.
    const auto places = [&] {
        QList<QPoint> at;
        for (const QWidget* control : controls)
            at.append(control->mapTo(&form, QPoint(0, 0)));
        return at;
    };
    const QList<QPoint> before = places();

    QTest::mouseClick(form.ButtonTestConnection, Qt::LeftButton);
    QTest::mouseClick(form.ButtonSearch, Qt::LeftButton);
    // Lets a pending change of layout happen before measuring; without it, a move could go
    // unnoticed.
    QCoreApplication::processEvents();
    QCOMPARE(places(), before);

    // Six times the sentence makes a text far longer than the first one, which would push the
    // controls down if its label grew with it.
    form.showReplicationStatus(QStringLiteral("Central database: the server refused the records: ").repeated(6));
    QTest::keyClicks(form.EditHost, QStringLiteral("db.example"));
    QTest::mouseClick(form.ButtonTestConnection, Qt::LeftButton);
    // Changes the note on the TLS choice as well, one more text that must not move anything.
    form.ComboTls->setCurrentIndex(form.ComboTls->findText(QStringLiteral("disable")));
    QCoreApplication::processEvents();
    QVERIFY(!form.LabelResult->text().isEmpty());
    QCOMPARE(places(), before);
}

void TestCentralDatabaseForm::caFileIsChosenWithBrowse_data()
{
    QTest::addColumn<QString>("answer"); // empty: Cancel
    QTest::addColumn<QString>("shown");
    // The second row starts from the same old path: Cancel must leave it alone and not empty the
    // field.
    QTest::newRow("chosen") << "/etc/ssl/central-ca.pem" << "/etc/ssl/central-ca.pem";
    QTest::newRow("cancelled") << "" << "/old/ca.pem";
}

void TestCentralDatabaseForm::caFileIsChosenWithBrowse()
{
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    // Declared before the form, so that it is destroyed after it.
    FakeFileDialogs dialogs;
    platform::services().fileDialogs = &dialogs;
    // Queued before the click, as the fake dialog answers at once.
    dialogs.answers.enqueue(answer);
    TCentralDatabaseForm form;
    form.setSettingsPath(m_settingsPath);
    form.show();
    form.EditCaFile->setText(QStringLiteral("/old/ca.pem"));

    QTest::mouseClick(form.ButtonBrowseCaFile, Qt::LeftButton);

    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(dialogs.asked[0].caption, QStringLiteral("CA file"));
    QCOMPARE(dialogs.asked[0].filter, QStringLiteral("Certificates (*.pem *.crt *.cer);;All files (*)"));
    // The dialog is offered the path already in the field, so the user starts from there.
    QCOMPARE(dialogs.asked[0].suggestedPath, QStringLiteral("/old/ca.pem"));
    QCOMPARE(form.EditCaFile->text(), shown);
}

void TestCentralDatabaseForm::resultColumnsFitTheirHeadings()
{
    TCentralDatabaseForm form;
    form.setSettingsPath(m_settingsPath);
    form.show();
    // The column widths are settled only once the window is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QHeaderView* header = form.TableFound->horizontalHeader();
    int total = 0;
    for (int column = 0; column < header->count(); ++column) {
        const QString heading = form.TableFound->horizontalHeaderItem(column)->text();
        // Measured with the header's own font. A heading that does not fit is named in the
        // failure.
        QVERIFY2(header->sectionSize(column) >= header->fontMetrics().horizontalAdvance(heading), qPrintable(heading));
        total += header->sectionSize(column);
    }
    // All of them in the table's width: nothing to scroll to.
    QVERIFY2(total <= form.TableFound->viewport()->width(), qPrintable(QString::number(total)));
    // Asks the table itself as well, besides the sum of the widths.
    QVERIFY(!form.TableFound->horizontalScrollBar()->isVisible());
}


// init() has removed the settings file, so the first mode seen is the default: the one that checks
// both the certificate and the server's name. Each change of the choice must replace the note at
// once.
void TestCentralDatabaseForm::newSettingsCheckTheServerAndEachChoiceSaysWhatItMeans()
{
    TCentralDatabaseForm form;
    form.setSettingsPath(m_settingsPath);
    form.show();
    QCOMPARE(form.ComboTls->currentText(), QStringLiteral("verify-full"));
    QCOMPARE(form.LabelTlsNote->text(), central_window::TlsVerifyFullNote());
    form.ComboTls->setCurrentIndex(form.ComboTls->findText(QStringLiteral("require")));
    QCOMPARE(form.LabelTlsNote->text(), central_window::TlsRequireNote());
    form.ComboTls->setCurrentIndex(form.ComboTls->findText(QStringLiteral("disable")));
    QCOMPARE(form.LabelTlsNote->text(), central_window::TlsDisableNote());
}

// Lets a fake server refuse the login with markup as its message and checks that the label holds
// it character for character.
void TestCentralDatabaseForm::theServersWordsAreShownAsTheyAre()
{
    // A server's error may hold markup, links, pictures: shown, never obeyed.
    const QByteArray words = "<h1>Station banned</h1><a href='http://elsewhere.example/'>appeal</a>";
    FakePgServer server;
    server.setLoginError(words);
    QVERIFY(server.start());
    TCentralDatabaseForm form;
    form.setSettingsPath(m_settingsPath);
    form.show();
    // fill() chooses no TLS, which suits this server: it has no certificate set.
    fill(form, server.port());
    form.EditPassword->setText(QStringLiteral("Secret-Typed-1"));
    QSignalSpy tested(&form, &TCentralDatabaseForm::connectionTested);
    QTest::mouseClick(form.ButtonTestConnection, Qt::LeftButton);
    QVERIFY(tested.size() == 1 || tested.wait(15000));
    // Looks for the words within the text, so the form may add its own around them.
    QVERIFY2(form.LabelResult->text().contains(QString::fromLatin1(words)), qPrintable(form.LabelResult->text()));
    // By default a label guesses from the text whether it is markup; the plain format rules that
    // out, also for the two labels this test leaves unused.
    for (const QLabel* label : {form.LabelResult, form.LabelSearchResult, form.LabelReplication})
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestCentralDatabaseForm::closingAsksBeforeDroppingTypedSettings_data()
{
    QTest::addColumn<QString>("typedHost"); // null: nothing typed
    QTest::addColumn<int>("answer");        // to the question, when asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("savedHost");
    QTest::addColumn<bool>("complete"); // false: no database name, which cannot be saved
    using Answer = platform::MessageBoxes::Answer;
    // The answer is queued but not used here, as no question comes.
    QTest::newRow("nothing changed: closes at once") << QString() << int(Answer::No) << false << true << QString() << true;
    QTest::newRow("changed, No: dropped") << QStringLiteral("db.example") << int(Answer::No) << true << true
                                          << QString() << true;
    QTest::newRow("changed, Yes: saved") << QStringLiteral("db.example") << int(Answer::Yes) << true << true
                                         << QStringLiteral("db.example") << true;
    // Closing now would lose what was typed, so the window stays and nothing is saved.
    QTest::newRow("changed, Yes, cannot be saved: stays open and says why")
        << QStringLiteral("db.example") << int(Answer::Yes) << true << false << QString() << false;
}

void TestCentralDatabaseForm::closingAsksBeforeDroppingTypedSettings()
{
    QFETCH(QString, typedHost);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    QFETCH(QString, savedHost);
    QFETCH(bool, complete);

    TCentralDatabaseForm form;
    form.setSettingsPath(m_settingsPath);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Null, not merely empty, marks the row in which the form is left untouched.
    if (!typedHost.isNull()) {
        fill(form, 6543);
        // After fill(), which enters a host of its own.
        form.EditHost->setText(typedHost);
        if (!complete)
            form.EditDatabase->clear();
    }
    // Queued for each row before the click; one that is not used is cleared by the next init().
    m_boxes.answers.enqueue(platform::MessageBoxes::Answer(answer));

    QTest::mouseClick(form.ButtonClose, Qt::LeftButton);

    // Compares the whole list, so asking twice fails as well as not asking.
    QCOMPARE(m_boxes.texts(), asked ? QStringList{central_window::UnsavedChanges()} : QStringList());
    QCOMPARE(form.isVisible(), !closed);
    if (!closed)
        QCOMPARE(form.LabelResult->text(), messages::NoDatabaseName());
    // Reads the file and not the form: after No, or a save that failed, it must hold no host. An
    // empty host equals the null one of the rows.
    QCOMPARE(records::central::loadCentralSettings(cvlib::IniProfile(m_settingsPath)).host, savedHost);
}

// Provides the main() with the application object that widgets need. The include after it brings
// in moc's code, needed because the class is declared in this source file and not in a header.
QTEST_MAIN(TestCentralDatabaseForm)
#include "tst_central_database_form.moc"
