/*
 * Checks the reading of the installation settings file in two steps: turning the key text into
 * four words, and finding and loading the file from one of three places. The lookup takes a system
 * folder and the path of the executable, and the cases build both below one temporary folder. Qt
 * Test runs the slots on a single object, so that folder and what is left in it carry over from
 * one case to the next. The lookup cases therefore remove what they wrote, or a leftover file
 * would win in a later case or turn up in missingFile.
 */
#include "supervisor/installation_settings.h"
#include "supervisor/supervisor_messages.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using supervisor::InstallationLoad;
using supervisor::XteaKey;

// Lets the optional key travel in a QVariant, which the data table and QFETCH use to carry a
// column's value.
Q_DECLARE_METATYPE(std::optional<XteaKey>)

namespace {

using test_support::writeFile;

// Used wherever a load must succeed: a comment ahead of the section, a key of four words parted by
// blanks, and an initial password.
const QByteArray goodFile = "; comment\n[Supervisor]\nPasswordKey=01234567 89ABCDEF FEDCBA98 76543210\n"
                            "InitialSupervisorPassword=firstpass\n";

} // namespace

class TestInstallationSettings : public QObject {
    Q_OBJECT

private slots:
    void passwordKey_data();
    void passwordKey();
    void fileInTheSystemSettingsFolder();
    void fileBesideTheExecutable();
    void fileInTheInstalledDataFolder();
    void missingFile();
    void unusableFile_data();
    void unusableFile();

private:
    QString systemFolder() const { return m_dir.path() + QStringLiteral("/etc/tolm-logger"); }
    QString inSystemFolder() const { return systemFolder() + QStringLiteral("/tolm-logger-installation.ini"); }
    // Just a path: the cases never create this file, since the lookup needs it to work out the
    // places near it.
    QString executable() const { return m_dir.path() + QStringLiteral("/bin/TOLM_Logger"); }
    QString besideExecutable() const { return m_dir.path() + QStringLiteral("/bin/tolm-logger-installation.ini"); }
    QTemporaryDir m_dir;
};

void TestInstallationSettings::passwordKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<XteaKey>>("key");

    const XteaKey key = {0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210};
    QTest::newRow("blanks") << QStringLiteral("01234567 89ABCDEF FEDCBA98 76543210") << std::optional(key);
    QTest::newRow("commas, lower case, 0x") << QStringLiteral(" 0x01234567,89abcdef, fedcba98 ,0X76543210 ")
                                            << std::optional(key);
    // Words need not have eight digits: F alone becomes 15, the upper digits being zero.
    QTest::newRow("short words") << QStringLiteral("1 2 3 F") << std::optional(XteaKey{1, 2, 3, 15});
    QTest::newRow("three words") << QStringLiteral("01234567 89ABCDEF FEDCBA98") << std::optional<XteaKey>();
    QTest::newRow("five words") << QStringLiteral("1 2 3 4 5") << std::optional<XteaKey>();
    // Digits are counted, not the value: 012345678 would fit in 32 bits, yet nine digits are
    // refused.
    QTest::newRow("nine digits") << QStringLiteral("012345678 1 2 3") << std::optional<XteaKey>();
    QTest::newRow("not hexadecimal") << QStringLiteral("0123456G 1 2 3") << std::optional<XteaKey>();
    // A prefix with no digits after it is an error, not a zero.
    QTest::newRow("bare 0x") << QStringLiteral("0x 1 2 3") << std::optional<XteaKey>();
    QTest::newRow("empty") << QString() << std::optional<XteaKey>();
}

void TestInstallationSettings::passwordKey()
{
    QFETCH(QString, text);
    QFETCH(std::optional<XteaKey>, key);

    QCOMPARE(supervisor::ParsePasswordKey(text), key);
}

void TestInstallationSettings::fileInTheSystemSettingsFolder()
{
    QVERIFY(writeFile(inSystemFolder(), goodFile));
    // The administrator's file wins over the build's and the installed one.
    QVERIFY(writeFile(besideExecutable(), "junk"));
    // Junk holds no key, so picking either of these two files would leave the settings empty and
    // fail the first check after the load.
    QVERIFY(writeFile(m_dir.path() + QStringLiteral("/share/tolm-logger/tolm-logger-installation.ini"), "junk"));

    const InstallationLoad load = supervisor::LoadInstallationSettings(systemFolder(), executable());
    // Returns from the case on failure, so the settings read below are there.
    QVERIFY2(load.settings, qPrintable(load.problem));
    QCOMPARE(load.path, inSystemFolder());
    QCOMPARE(load.settings->InitialSupervisorPassword, QStringLiteral("firstpass"));
    // An unreadable one there is said, never passed over for another.
    QVERIFY(QFile::remove(inSystemFolder()));
    // A folder under the file's name exists but cannot be read as a file. The two junk files are
    // still in place, so the lookup has somewhere else to go and must not go there.
    QVERIFY(QDir().mkpath(inSystemFolder()));
    const InstallationLoad unreadable = supervisor::LoadInstallationSettings(systemFolder(), executable());
    QVERIFY(!unreadable.settings);
    QCOMPARE(unreadable.problem, supervisor::installationFileUnreadable(inSystemFolder()));

    QVERIFY(QDir().rmdir(inSystemFolder()));
    QVERIFY(QFile::remove(besideExecutable()));
    QVERIFY(QFile::remove(m_dir.path() + QStringLiteral("/share/tolm-logger/tolm-logger-installation.ini")));
}

void TestInstallationSettings::fileBesideTheExecutable()
{
    QVERIFY(writeFile(besideExecutable(), goodFile));
    // The one beside the executable wins over the installed one.
    QVERIFY(writeFile(m_dir.path() + QStringLiteral("/share/tolm-logger/tolm-logger-installation.ini"), "junk"));

    const InstallationLoad load = supervisor::LoadInstallationSettings(systemFolder(), executable());
    QVERIFY2(load.settings, qPrintable(load.problem));
    QCOMPARE(load.path, besideExecutable());
    QCOMPARE(load.settings->PasswordKey, (XteaKey{0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210}));
    QCOMPARE(load.settings->InitialSupervisorPassword, QStringLiteral("firstpass"));
    QFile::remove(besideExecutable());
    QFile::remove(m_dir.path() + QStringLiteral("/share/tolm-logger/tolm-logger-installation.ini"));
}

void TestInstallationSettings::fileInTheInstalledDataFolder()
{
    // The lookup is not told this folder: seen from bin/TOLM_Logger it is ../share/tolm-logger.
    const QString installed = m_dir.path() + QStringLiteral("/share/tolm-logger/tolm-logger-installation.ini");
    QVERIFY(writeFile(installed, goodFile));

    const InstallationLoad load = supervisor::LoadInstallationSettings(systemFolder(), executable());
    QVERIFY2(load.settings, qPrintable(load.problem));
    QCOMPARE(load.path, installed);
    QFile::remove(installed);
}

void TestInstallationSettings::missingFile()
{
    const InstallationLoad load = supervisor::LoadInstallationSettings(systemFolder(), executable());
    QVERIFY(!load.settings);
    // The places are listed in the order they are tried, one to a line, with no line break after
    // the last.
    QCOMPARE(load.problem,
             QStringLiteral("The installation settings file tolm-logger-installation.ini was not found. It was "
                            "looked for as:\r\n")
                 + inSystemFolder() + QStringLiteral("\r\n") + besideExecutable() + QStringLiteral("\r\n") + m_dir.path()
                 + QStringLiteral("/share/tolm-logger/tolm-logger-installation.ini"));
}

void TestInstallationSettings::unusableFile_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("problem");

    // unusableFile puts its file beside the executable, so the messages must name that path.
    const QString badKey = supervisor::installationKeyInvalid(besideExecutable());
    const QString badPassword = supervisor::installationInitialPasswordInvalid(besideExecutable());
    // Key and password are both absent here; the key is the one reported.
    QTest::newRow("empty file") << QByteArray() << badKey;
    QTest::newRow("key in another section")
        << QByteArray("[Other]\nPasswordKey=1 2 3 4\n[Supervisor]\nInitialSupervisorPassword=firstpass\n") << badKey;
    QTest::newRow("malformed key")
        << QByteArray("[Supervisor]\nPasswordKey=1 2 3\nInitialSupervisorPassword=firstpass\n") << badKey;
    QTest::newRow("no initial password") << QByteArray("[Supervisor]\nPasswordKey=1 2 3 4\n") << badPassword;
    QTest::newRow("initial password of blanks")
        << QByteArray("[Supervisor]\nPasswordKey=1 2 3 4\nInitialSupervisorPassword=   \n") << badPassword;
    QTest::newRow("initial password of 81 characters")
        << QByteArray("[Supervisor]\nPasswordKey=1 2 3 4\nInitialSupervisorPassword=") + QByteArray(81, 'p')
        << badPassword;
    // A marker for unusableFile, which makes a folder instead of writing these bytes.
    QTest::newRow("a folder in its place") << QByteArray("<folder>")
                                           << supervisor::installationFileUnreadable(besideExecutable());
}

void TestInstallationSettings::unusableFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, problem);

    if (contents == "<folder>")
        QVERIFY(QDir().mkpath(besideExecutable()));
    else
        QVERIFY(writeFile(besideExecutable(), contents));

    const InstallationLoad load = supervisor::LoadInstallationSettings(systemFolder(), executable());
    QVERIFY(!load.settings);
    QCOMPARE(load.problem, problem);

    // One of these two fails without harm: remove does not delete a folder, and rmdir does not
    // delete a file.
    QFile::remove(besideExecutable());
    QDir().rmdir(besideExecutable());
}

QTEST_GUILESS_MAIN(TestInstallationSettings)
#include "tst_installation_settings.moc"
