// The password rules on a fake store: the expected digits come from a
// separate reference of the cipher (Python) under the test key.

#include "fakes/fake_message_boxes.h"
#include "fakes/fake_password_store.h"

#include "supervisor/supervisor_messages.h"
#include "supervisor/supervisor_password.h"

#include <QtTest>

using supervisor::InstallationLoad;
using supervisor::InstallationSettings;
using supervisor::SupervisorPassword;
using State = platform::PasswordStore::State;

namespace {

// The settings carry the key and the first password. The last member is the problem text: it is
// empty here, while the tests of a failed load fill it and leave the settings unset.
const InstallationLoad testInstallation = {
    InstallationSettings{{0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210}, QStringLiteral("firstpass")},
    QStringLiteral("/opt/tolm/tolm-logger-installation.ini"), QString()};
// Nine characters need two blocks of eight, hence 32 digits; the six of "abcdef" below fit in one
// block of 16.
const QByteArray firstpassHex = "DD3C66FF6A9ED158D633DA243CE3D899";
const QByteArray abcdefHex = "FD10439956A2B548";

} // namespace

// The tests share one store and one recorder of boxes. Most build a short-lived SupervisorPassword
// on the store, so what carries over between calls is held by the store.
class TestSupervisorPassword : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A new store drops the value, the write error and the write count of the row before.
        // Tests that need a stored password plant it themselves.
        store = FakePasswordStore();
        boxes.shown.clear();
    }

    void initialPasswordStoredWhenNoneIs();
    void storedValueIsNeverReplacedAtStartUp_data();
    void storedValueIsNeverReplacedAtStartUp();
    void initialPasswordThatCannotBeStored();
    void installationProblemAtStartUp();
    void whenThePasswordCanBeAskedFor_data();
    void whenThePasswordCanBeAskedFor();
    void checkPassword_data();
    void checkPassword();
    void newPassword_data();
    void newPassword();
    void newPasswordThatCannotBeStored();
    void firstPasswordInUse_data();
    void firstPasswordInUse();
    void firstPasswordReplaced_data();
    void firstPasswordReplaced();

private:
    FakePasswordStore store;
    FakeMessageBoxes boxes;
};

// A new store holds nothing, so the installation's first password must be written in enciphered
// form, without telling the user.
void TestSupervisorPassword::initialPasswordStoredWhenNoneIs()
{
    SupervisorPassword(testInstallation, &store).StoreInitialPasswordIfNone(boxes);
    QCOMPARE(store.stored.state, State::Present);
    QCOMPARE(store.stored.value, firstpassHex);
    QVERIFY(boxes.shown.isEmpty());
}

// The state travels as an int and is turned back in the test. The rows cover what may already be
// in the store other than nothing at all.
void TestSupervisorPassword::storedValueIsNeverReplacedAtStartUp_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QByteArray>("value");

    QTest::newRow("a password") << int(State::Present) << abcdefHex;
    QTest::newRow("damaged: not hexadecimal") << int(State::Present) << QByteArray("not a password");
    // A present but empty value is not the same as a missing one, so it must not be filled in with
    // the first password.
    QTest::newRow("damaged: empty") << int(State::Present) << QByteArray();
    QTest::newRow("unreadable") << int(State::Unreadable) << QByteArray();
}

void TestSupervisorPassword::storedValueIsNeverReplacedAtStartUp()
{
    QFETCH(int, state);
    QFETCH(QByteArray, value);

    // The error text is given in every row, though it belongs to the unreadable one.
    store.stored = {State(state), value, QStringLiteral("Permission denied")};
    SupervisorPassword(testInstallation, &store).StoreInitialPasswordIfNone(boxes);
    // The number of writes is checked instead of the value, so rewriting the same digits would
    // fail too.
    QCOMPARE(store.writes, 0);
    // Damaged or unreadable values pass in silence at start-up; the user is told when the password
    // is to be asked for, as whenThePasswordCanBeAskedFor checks.
    QVERIFY(boxes.shown.isEmpty());
}

// The store is empty, so a write is attempted and fails. The box must name the store and pass on
// the error it gave.
void TestSupervisorPassword::initialPasswordThatCannotBeStored()
{
    store.writeError = QStringLiteral("No space left on device");
    SupervisorPassword(testInstallation, &store).StoreInitialPasswordIfNone(boxes);
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("The supervisor password could not be stored in\r\n"
                                                       "fake password store\r\n\r\nNo space left on device")});
    QCOMPARE(boxes.shown.first().kind, platform::MessageBoxes::Kind::Error);
}

// The store is empty here too, but without settings there is neither a key nor a first password,
// so no write may be tried. The load's own problem text opens the message.
void TestSupervisorPassword::installationProblemAtStartUp()
{
    const InstallationLoad broken = {std::nullopt, QString(), QStringLiteral("The file is missing.")};
    SupervisorPassword(broken, &store).StoreInitialPasswordIfNone(boxes);
    QCOMPARE(store.writes, 0);
    QCOMPARE(boxes.texts(),
             QStringList{QStringLiteral("The file is missing.\r\n\r\nThe supervisor password cannot be checked or "
                                        "set until this is put right. Everything else works as usual.")});
}

// An empty refusal means that the password may be asked for and that no box appears.
void TestSupervisorPassword::whenThePasswordCanBeAskedFor_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<int>("state");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("refusal");

    const QString location = QStringLiteral("fake password store");
    QTest::newRow("stored password") << true << int(State::Present) << firstpassHex << QString();
    // This test looks at the form of the value alone: lower-case digits are valid hexadecimal. The
    // comparison in checkPassword is what turns them down.
    QTest::newRow("lower-case digits are asked for, and never match")
        << true << int(State::Present) << firstpassHex.toLower() << QString();
    QTest::newRow("no installation settings")
        << false << int(State::Present) << firstpassHex
        << QStringLiteral("The supervisor settings cannot be opened.\r\n\r\nThe file is missing.");
    QTest::newRow("nothing stored") << true << int(State::Missing) << QByteArray()
                                    << supervisor::noPasswordStoredText(location);
    QTest::newRow("unreadable") << true << int(State::Unreadable) << QByteArray()
                                << supervisor::passwordUnreadableText(location, QStringLiteral("Permission denied"));
    // The length is that of one whole block, so the last character is the sole reason for the
    // refusal.
    QTest::newRow("not hexadecimal") << true << int(State::Present) << QByteArray("DD3C66FF6A9ED15X")
                                     << supervisor::passwordDamagedText(location);
    // 24 digits are one block and a half.
    QTest::newRow("not whole blocks") << true << int(State::Present) << firstpassHex.left(24)
                                      << supervisor::passwordDamagedText(location);
    // Six times 32 digits makes 192, or twelve blocks, where ten blocks of 16 are the limit.
    QTest::newRow("more than ten blocks") << true << int(State::Present) << firstpassHex.repeated(6)
                                          << supervisor::passwordDamagedText(location);
}

// The return value and the box must agree: either true and silence, or false and exactly the one
// refusal.
void TestSupervisorPassword::whenThePasswordCanBeAskedFor()
{
    QFETCH(bool, installed);
    QFETCH(int, state);
    QFETCH(QByteArray, value);
    QFETCH(QString, refusal);

    store.stored = {State(state), value, QStringLiteral("Permission denied")};
    // The failed load has no settings but does have a problem text, which the refusal has to
    // repeat.
    const InstallationLoad installation =
        installed ? testInstallation : InstallationLoad{std::nullopt, QString(), QStringLiteral("The file is missing.")};
    QCOMPARE(SupervisorPassword(installation, &store).CanAskForPassword(boxes), refusal.isEmpty());
    QCOMPARE(boxes.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
}

// The stored digits are what the typed text is compared with after enciphering, so several rows
// aim at texts whose digits match in part or are empty.
void TestSupervisorPassword::checkPassword_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("right") << firstpassHex << QStringLiteral("firstpass") << true;
    // The first eight characters are right and give the first 16 digits correctly. The difference
    // lies in the second block, so the comparison must reach that far.
    QTest::newRow("wrong ninth character") << firstpassHex << QStringLiteral("firstpasS") << false;
    // These eight characters give just the first half of the stored digits, and a matching
    // beginning must not be enough.
    QTest::newRow("first block only") << firstpassHex << QStringLiteral("firstpas") << false;
    QTest::newRow("stored in lower case") << firstpassHex.toLower() << QStringLiteral("firstpass") << false;
    // Empty text enciphers to an empty result, which equals the empty stored value. A plain
    // comparison would accept it, so this case needs a refusal of its own.
    QTest::newRow("nothing typed, nothing stored") << QByteArray() << QString() << false;
    // Text over the limit also gives an empty result, with the same false match against an empty
    // store.
    QTest::newRow("more than 80 characters") << QByteArray() << QString(81, QLatin1Char('a')) << false;
    // Each é takes two bytes in UTF-8, so the seven characters become 11 bytes and fill two
    // blocks, or 32 digits.
    QTest::newRow("characters outside ASCII by their UTF-8 bytes")
        << QByteArray("4030C4F5CF35C2DDDC876AE7DDD7487D") << QStringLiteral("été-été") << true;
}

void TestSupervisorPassword::checkPassword()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    store.plant(stored);
    QCOMPARE(SupervisorPassword(testInstallation, &store).CheckPassword(typed, boxes), accepted);
    // The same single box appears for every kind of refusal, and none when the password is
    // accepted.
    QCOMPARE(boxes.texts(), accepted ? QStringList() : QStringList{QStringLiteral("The password entered is incorrect.")});
}

// The stored column is the value expected afterwards; firstpassHex there means that the old
// password must still be in place.
void TestSupervisorPassword::newPassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("box");

    const QString tooShort = QStringLiteral(
        "The password should be at least 6 characters.\r\n\r\nPlease enter a password of 6 or more characters.");
    QTest::newRow("6 characters") << QStringLiteral("abcdef") << abcdefHex
                                  << QStringLiteral("The new password has been set.\r\n\r\n"
                                                    "Please make a note of the new password.");
    QTest::newRow("5 characters") << QStringLiteral("abcde") << firstpassHex << tooShort;
    QTest::newRow("empty") << QString() << firstpassHex << tooShort;
    // Each euro sign takes three bytes, so 27 characters make 81 bytes, one over the limit of 80.
    // The limit counts bytes, not characters.
    QTest::newRow("27 euro signs: 81 bytes") << QString(27, QChar(0x20AC)) << firstpassHex << QStringLiteral("The password is too long.\r\n\r\nPlease enter a shorter password.");
}

void TestSupervisorPassword::newPassword()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, stored);
    QFETCH(QString, box);

    store.plant(firstpassHex);
    const SupervisorPassword supervisorPassword(testInstallation, &store);
    // The expected return value follows from the row: a changed store means success, an unchanged
    // one means refusal.
    QCOMPARE(supervisorPassword.SetNewPassword(password, boxes), stored != firstpassHex);
    QCOMPARE(store.stored.value, stored);
    QCOMPARE(boxes.texts(), QStringList{box});
}

// The password itself is acceptable, so the failure comes from the write alone and must reach the
// caller as false.
void TestSupervisorPassword::newPasswordThatCannotBeStored()
{
    store.plant(firstpassHex);
    store.writeError = QStringLiteral("Read-only file system");
    QVERIFY(!SupervisorPassword(testInstallation, &store).SetNewPassword(QStringLiteral("abcdef"), boxes));
    // Never "has been set" when it was not.
    QCOMPARE(boxes.texts(), QStringList{supervisor::passwordNotStoredText(QStringLiteral("fake password store"),
                                                                          QStringLiteral("Read-only file system"))});
    // After a failed write the old password must still be the valid one.
    QCOMPARE(store.stored.value, firstpassHex);
}

// The question is answered from the stored value, so a missing or unreadable one counts as not in
// use.
void TestSupervisorPassword::firstPasswordInUse_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("inUse");

    QTest::newRow("the first password") << int(State::Present) << firstpassHex << true;
    QTest::newRow("a password of the site's") << int(State::Present) << abcdefHex << false;
    // Matches no typed password, the first one neither.
    QTest::newRow("the first, in lower case") << int(State::Present) << firstpassHex.toLower() << false;
    QTest::newRow("none stored") << int(State::Missing) << QByteArray() << false;
    QTest::newRow("unreadable") << int(State::Unreadable) << QByteArray() << false;
}

void TestSupervisorPassword::firstPasswordInUse()
{
    QFETCH(int, state);
    QFETCH(QByteArray, stored);
    QFETCH(bool, inUse);

    // No error text is given, because the question must be answered without showing anything.
    store.stored = {State(state), stored, QString()};
    QCOMPARE(SupervisorPassword(testInstallation, &store).FirstPasswordInUse(), inUse);
    // Without the installation's settings there is no first password.
    QVERIFY(!SupervisorPassword(InstallationLoad{}, &store).FirstPasswordInUse());
    // Both calls above must stay silent, even for an unreadable store or missing settings.
    QVERIFY(boxes.shown.isEmpty());
}

// These rows add two rules to those of newPassword: the text must be typed twice the same, and it
// must not be the first password again.
void TestSupervisorPassword::firstPasswordReplaced_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("box");

    QTest::newRow("typed twice the same") << QStringLiteral("abcdef") << QStringLiteral("abcdef") << abcdefHex
                                          << supervisor::NewPasswordSetMessage();
    QTest::newRow("typed differently") << QStringLiteral("abcdef") << QStringLiteral("abcdeg") << firstpassHex
                                       << QStringLiteral("The two passwords typed are not the same.\r\n\r\n"
                                                         "Please type the new password twice, the same each time.");
    // Both texts agree and are long enough, so being equal to the first password is the one reason
    // left to refuse them.
    QTest::newRow("the first password again") << QStringLiteral("firstpass") << QStringLiteral("firstpass")
                                              << firstpassHex
                                              << QStringLiteral("The new password must differ from the "
                                                                "installation's first password.\r\n\r\n"
                                                                "Please choose a password of your own.");
    QTest::newRow("too short") << QStringLiteral("abcde") << QStringLiteral("abcde") << firstpassHex
                               << supervisor::NewPasswordTooShortMessage();
}

// The store starts with the first password in use, the state that ReplaceFirstPassword is meant to
// end.
void TestSupervisorPassword::firstPasswordReplaced()
{
    QFETCH(QString, password);
    QFETCH(QString, again);
    QFETCH(QByteArray, stored);
    QFETCH(QString, box);

    store.plant(firstpassHex);
    const SupervisorPassword supervisorPassword(testInstallation, &store);
    QCOMPARE(supervisorPassword.ReplaceFirstPassword(password, again, boxes), stored != firstpassHex);
    QCOMPARE(store.stored.value, stored);
    QCOMPARE(boxes.texts(), QStringList{box});
    // The same object is asked after the change, so it must look at the store again and not rely
    // on what held before. After a refusal the first password is still in use.
    QCOMPARE(supervisorPassword.FirstPasswordInUse(), stored == firstpassHex);
}

// No widget is created here, so a main without a graphical application is enough.
QTEST_GUILESS_MAIN(TestSupervisorPassword)
#include "tst_supervisor_password.moc"
