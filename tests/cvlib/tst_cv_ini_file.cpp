/*
 * Checks how TCvIniFile keeps ten strings and ten integers in an ini file, in two sections named
 * after the owning window and the component. Loading replaces designed values with the stored ones
 * it can read, and saving merges the current values into the file that is already there. The
 * destructor saves too, so several tests put the component in an inner block and read the file
 * after it closes. The tests plant file contents through the shared fixture, load or save, and
 * compare values or exact bytes, so key order and spelling matter.
 */
#include "cvlib/cv_component.h"
#include "cvlib/cv_ini_file.h"
#include "settings_fixture.h"

#include <QtTest>

using cvlib::TCvIniFile;

namespace {

// The main window's settings component as the program designs it.
struct MainWindowSettings {
    // The window is a member and owns the component, so the end of this struct's life deletes the
    // component and thereby saves its values.
    QObject window;
    TCvIniFile* settings;

    explicit MainWindowSettings(const QString& windowName = QStringLiteral("MainForm"))
    {
        // The name must be set before the component is created, because the component takes its
        // section names from the owner at construction.
        window.setObjectName(windowName);
        settings = new TCvIniFile(&window);
        settings->setIniFolder(QStringLiteral("TOLM"));
        settings->setString0(QStringLiteral("Brother QL-700"));
        settings->setString1(QStringLiteral("Path"));
    }
};

// Builds the exact text of a full save. QList::value yields an empty string or 0 past the end of a
// list, so short lists stand for default values: {0, 0, 2} gives Integer2=2 and 0 for the other
// nine.
QByteArray sections(const QByteArray& owner, const QList<QByteArray>& strings, const QList<int>& integers)
{
    QByteArray text = "[Window_" + owner + "_CvIniFile_Strings]\n";
    for (int i = 0; i < 10; ++i)
        text += "String" + QByteArray::number(i) + "=" + strings.value(i) + "\n";
    text += "[Window_" + owner + "_CvIniFile_Integers]\n";
    for (int i = 0; i < 10; ++i)
        text += "Integer" + QByteArray::number(i) + "=" + QByteArray::number(integers.value(i)) + "\n";
    return text;
}

const QByteArray info = "[Info]\nApplication=TOLM_Logger\n";

} // namespace

class TestCvIniFile : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SettingsFixture> m_fixture;

private slots:
    void init() { m_fixture = std::make_unique<SettingsFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void pathRuleCreatesBothFolders()
    {
        QObject window;
        window.setObjectName(QStringLiteral("MainForm"));
        // The component lives on the stack although it has a parent. Being declared after the
        // window, it is destroyed first and leaves the parent's child list; in the opposite order
        // the window would try to delete a stack object.
        TCvIniFile settings(&window);
        QCOMPARE(settings.objectName(), QStringLiteral("CvIniFile"));
        QCOMPARE(settings.IniFolder(), QStringLiteral("Corvane"));
        QCOMPARE(settings.GetRoamingUserAppDataPath(), m_fixture->root());
        // Asking for the path is enough to create the folders, as the next check shows; nothing
        // has been saved yet.
        QCOMPARE(settings.GetIniFilePath(QStringLiteral("ini")), m_fixture->iniPath(QStringLiteral("Corvane")));
        QVERIFY(QFileInfo(m_fixture->root() + QStringLiteral("/Corvane/TOLM_Logger")).isDir());

        // The folder and file names drop the .exe ending, while the Application entry written to
        // [Info] keeps it.
        m_fixture->folders().setExecutablePath(QStringLiteral("C:/Program Files/TOLM/TOLM_Logger.exe"));
        settings.setIniFolder(QStringLiteral("TOLM"));
        QCOMPARE(settings.GetIniFilePath(QStringLiteral("txt")),
                 m_fixture->root() + QStringLiteral("/TOLM/TOLM_Logger/TOLM_Logger.txt"));
        QVERIFY(settings.SaveToIniFile());
        QVERIFY(m_fixture->contents().startsWith("[Info]\nApplication=TOLM_Logger.exe\n"));
    }

    void firstStartKeepsDesignAndFirstSaveWritesInfoStringsIntegers()
    {
        MainWindowSettings main;
        main.settings->Loaded();
        QCOMPARE(main.settings->String0(), QStringLiteral("Brother QL-700"));
        QCOMPARE(main.settings->String1(), QStringLiteral("Path"));
        QVERIFY(QFileInfo(QFileInfo(m_fixture->iniPath()).path()).isDir());
        // Loading on a first start leaves the folder in place but creates no file, which appears
        // with the first save.
        QVERIFY(!m_fixture->exists());

        QVERIFY(main.settings->SaveToIniFile());
        QCOMPARE(m_fixture->contents(), info + sections("MainForm", {"Brother QL-700", "Path"}, {}));
    }

    void storedValuesReplaceDesignValues()
    {
        m_fixture->plant("[Window_MainForm_CvIniFile_Strings]\nString0=Label Printer\nString1=/data/log.csv\n"
                         "String2=two\nString3=three\nString4=\nString5=five\nString6=six\nString7=seven\n"
                         "String8=eight\n"
                         "[Window_MainForm_CvIniFile_Integers]\nInteger0=-4\nInteger9=9\n");
        MainWindowSettings main;
        // Neither String9 nor Integer5 is in the planted file, so these values show that a missing
        // key keeps what was set before loading.
        main.settings->setString9(QStringLiteral("design nine"));
        main.settings->setInteger5(55);
        cvlib::LoadComponents(&main.window);
        QCOMPARE(main.settings->String0(), QStringLiteral("Label Printer"));
        QCOMPARE(main.settings->String1(), QStringLiteral("/data/log.csv"));
        QCOMPARE(main.settings->String4(), QString());
        QCOMPARE(main.settings->String8(), QStringLiteral("eight"));
        QCOMPARE(main.settings->String9(), QStringLiteral("design nine"));
        QCOMPARE(main.settings->Integer0(), -4);
        QCOMPARE(main.settings->Integer5(), 55);
        QCOMPARE(main.settings->Integer9(), 9);
    }

    void sectionWithoutKeysCountsAsAbsent()
    {
        // Empty sections must not blank the strings: both designed values have to survive loading.
        m_fixture->plant("[Window_MainForm_CvIniFile_Strings]\n[Window_MainForm_CvIniFile_Integers]\n");
        MainWindowSettings main;
        main.settings->Loaded();
        QCOMPARE(main.settings->String0(), QStringLiteral("Brother QL-700"));
        QCOMPARE(main.settings->String1(), QStringLiteral("Path"));
    }

    void integerText_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("not a number keeps the value") << QByteArray("abc") << 3;
        // The 0x prefix is understood: 0x1F is 1 * 16 + 15 = 31.
        QTest::newRow("hexadecimal") << QByteArray("0x1F") << 31;
        QTest::newRow("decimal") << QByteArray("-12") << -12;
    }

    void integerText()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, expected);
        m_fixture->plant("[Window_MainForm_CvIniFile_Integers]\nInteger3=" + stored + "\n");
        MainWindowSettings main;
        // The value set here is the one the unreadable "abc" must leave in place, hence 3 in that
        // row.
        main.settings->setInteger3(3);
        main.settings->Loaded();
        QCOMPARE(main.settings->Integer3(), expected);
    }

    void namesMatchWithoutCase()
    {
        m_fixture->plant("[window_mainform_cvinifile_strings]\nSTRING1=/data/log.csv\n");
        MainWindowSettings main;
        main.settings->Loaded();
        QCOMPARE(main.settings->String1(), QStringLiteral("/data/log.csv"));
        QVERIFY(main.settings->SaveToIniFile());
        const QByteArray saved = m_fixture->contents();
        // Counting in lower case would reveal a second section added under the usual spelling.
        QCOMPARE(saved.toLower().count("_strings]"), 1);
        // The existing header and key keep their spelling and place, and missing keys are added
        // after them, so String0 follows STRING1.
        QVERIFY(saved.contains("[window_mainform_cvinifile_strings]\nSTRING1=/data/log.csv\nString0=Brother QL-700\n"));
    }

    void existingInfoStays()
    {
        m_fixture->plant("[Info]\nApplication=Other.exe\n");
        MainWindowSettings main;
        QVERIFY(main.settings->SaveToIniFile());
        // An Application entry already in the file is not replaced by the current program's name.
        QCOMPARE(m_fixture->contents(), "[Info]\nApplication=Other.exe\n" + sections("MainForm", {"Brother QL-700", "Path"}, {}));
    }

    void savingAgainRewritesWithoutDuplicates()
    {
        MainWindowSettings main;
        QVERIFY(main.settings->SaveToIniFile());
        main.settings->setString1(QStringLiteral("/data/new.csv"));
        main.settings->setInteger2(2);
        QVERIFY(main.settings->SaveToIniFile());
        // A second save with nothing changed must leave the same bytes, without repeated keys or
        // sections.
        QVERIFY(main.settings->SaveToIniFile());
        QCOMPARE(m_fixture->contents(), info + sections("MainForm", {"Brother QL-700", "/data/new.csv"}, {0, 0, 2}));
    }

    void valuesNobodyTouchesSurviveAndTheDestructorSaves()
    {
        m_fixture->plant(info + sections("MainForm", {"P", "D", "two", "", "", "", "", "", "", "nine"}, {1, 2, 3}));
        {
            MainWindowSettings main;
            // Without this load the designed values would be saved over "P" and "D" when the block
            // ends.
            cvlib::LoadComponents(&main.window);
            main.settings->setString0(QStringLiteral("Q"));
        }
        QCOMPARE(m_fixture->contents(), info + sections("MainForm", {"Q", "D", "two", "", "", "", "", "", "", "nine"}, {1, 2, 3}));
    }

    void sameComponentNameOnTwoWindowsKeepsTwoSections()
    {
        {
            MainWindowSettings main;
            // Locals are destroyed in reverse order, so this one saves first and the main window
            // second. The later save has to keep the section the earlier one wrote.
            MainWindowSettings other(QStringLiteral("OtherForm"));
            other.settings->setString0(QStringLiteral("other"));
        }
        const QByteArray saved = m_fixture->contents();
        QVERIFY(saved.contains("[Window_MainForm_CvIniFile_Strings]\nString0=Brother QL-700\n"));
        QVERIFY(saved.contains("[Window_OtherForm_CvIniFile_Strings]\nString0=other\n"));
        QCOMPARE(saved.count("[Info]"), 1);
    }

    void ownerNameIsTakenAtConstruction()
    {
        MainWindowSettings main;
        // Renaming the window afterwards does not move the settings to another section.
        main.window.setObjectName(QStringLiteral("Renamed"));
        QCOMPARE(main.settings->stringsSection(), QStringLiteral("Window_MainForm_CvIniFile_Strings"));
    }

    void garbageFileNeverStopsLoadingOrSaving()
    {
        QByteArray bytes(10 * 1024 * 1024, '\xff');
        // This header lacks its closing bracket, so it opens no section and the String0 below it
        // must not be read.
        bytes += "\n\x01\x02[Window_MainForm_CvIniFile_Strings\nString0=garbage before the section\n";
        // Of two String0 lines the first wins. String1 has no equals sign and does not count as a
        // key, so the search goes on to the repeated section and finds "later".
        bytes += "[Window_MainForm_CvIniFile_Strings]\nString0=first\nString0=second\nString1\n";
        bytes += "[Window_MainForm_CvIniFile_Strings]\nString1=later\n[Window_MainForm_CvIniFile_Integers]\nInteger0=\x80\x81";
        m_fixture->plant(bytes);
        MainWindowSettings main;
        main.settings->setInteger0(8);
        main.settings->Loaded();
        QCOMPARE(main.settings->String0(), QStringLiteral("first"));
        QCOMPARE(main.settings->String1(), QStringLiteral("later"));
        // The bytes 0x80 and 0x81 are no number, so the 8 set before loading stays.
        QCOMPARE(main.settings->Integer0(), 8);
        QVERIFY(main.settings->SaveToIniFile());
        const QByteArray saved = m_fixture->contents();
        // Saving keeps both sections of the same name and does not merge them. String1 is updated
        // where its value was found, so it still occurs once.
        QCOMPARE(saved.count("[Window_MainForm_CvIniFile_Strings]"), 2);
        QCOMPARE(saved.count("String1="), 1);
        QVERIFY(saved.contains("Integer0=8\n"));
    }

    void unwritableFolderIsSilent()
    {
        // A plain file in place of the settings folder makes it impossible to create anything
        // below it.
        QFile blocker(m_fixture->root() + QStringLiteral("/not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        m_fixture->folders().setRoamingAppDataPath(blocker.fileName());
        {
            MainWindowSettings main;
            main.settings->Loaded();
            QCOMPARE(main.settings->String1(), QStringLiteral("Path"));
            QVERIFY(!main.settings->SaveToIniFile());
        }
        QVERIFY(QFileInfo(blocker.fileName()).isFile());
    }
};

QTEST_GUILESS_MAIN(TestCvIniFile)
#include "tst_cv_ini_file.moc"
