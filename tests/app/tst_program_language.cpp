// Which language the program speaks, and its translations put in place: the
// user's locale is followed, --language overrides it, and without a
// translation the program says so and stays in English.

#include "app/program_language.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace app;

// Checks the two steps from the user's settings to a translated program. First a locale name is
// reduced to a language and one language is chosen from the option and the environment; both are
// tables of rows run through a single comparison. Then a ProgramTranslations object puts the
// translations in place for as long as it lives, so the tests look up texts while it exists and
// after it has gone. The language it reports is the one really spoken, which is English when
// loading fails.
class TestProgramLanguage : public QObject {
    Q_OBJECT

private slots:
    void languageOfLocale_data();
    void languageOfLocale();
    void followsTheUsersLocale_data();
    void followsTheUsersLocale();
    void germanTranslationIsInstalledAndRemoved();
    void ownLanguageNeedsNoTranslation();
    void missingTranslationIsSaidAndLeavesEnglish();
};

void TestProgramLanguage::languageOfLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");

    // Territory, code set and modifier are cut off: "de_AT.UTF-8@euro" leaves "de".
    QTest::newRow("language and territory") << "de_DE" << "de";
    QTest::newRow("with code set and modifier") << "de_AT.UTF-8@euro" << "de";
    QTest::newRow("language alone") << "de" << "de";
    // "C" and "POSIX" name no language; they stand for the untranslated program, which is English.
    // The code set in "C.UTF-8" changes nothing about that.
    QTest::newRow("C") << "C" << "en";
    QTest::newRow("C.UTF-8") << "C.UTF-8" << "en";
    QTest::newRow("POSIX") << "POSIX" << "en";
    // Upper and lower case make no difference.
    QTest::newRow("upper case") << "DE_de" << "de";
}

void TestProgramLanguage::languageOfLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);

    QCOMPARE(app::languageOfLocale(locale), language);
}

void TestProgramLanguage::followsTheUsersLocale_data()
{
    QTest::addColumn<QString>("chosen"); // --language
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("spoken");

    // The values of a row are --language, LANGUAGE, LC_ALL, LC_MESSAGES, LANG and then the
    // language expected. An empty string stands for a variable that is not set.
    QTest::newRow("nothing set") << "" << "" << "" << "" << "" << "en";
    QTest::newRow("the tests' own locale") << "" << "" << "C.UTF-8" << "" << "" << "en";
    QTest::newRow("LANG German") << "" << "" << "" << "" << "de_DE.UTF-8" << "de";
    QTest::newRow("LANG English") << "" << "" << "" << "" << "en_GB.UTF-8" << "en";
    QTest::newRow("LANG not spoken") << "" << "" << "" << "" << "fr_FR.UTF-8" << "en";
    QTest::newRow("LC_MESSAGES over LANG") << "" << "" << "" << "de_AT.UTF-8" << "en_US.UTF-8" << "de";
    // A variable of higher rank decides even when it says "C": the two German settings below it
    // are not looked at.
    QTest::newRow("LC_ALL over LC_MESSAGES") << "" << "" << "C" << "de_DE.UTF-8" << "de_DE.UTF-8" << "en";
    QTest::newRow("LC_ALL German") << "" << "" << "de_CH.UTF-8" << "" << "en_GB.UTF-8" << "de";
    QTest::newRow("LANGUAGE over LC_ALL") << "" << "de" << "C.UTF-8" << "" << "" << "de";
    // The list is tried from the left. "fr" is not spoken and is passed over, "de_DE" is reduced
    // to "de" and taken, and "en" is not reached.
    QTest::newRow("LANGUAGE list, first spoken") << "" << "fr:de_DE:en" << "" << "" << "" << "de";
    // English counts as spoken although it has no translation file, so the search ends at "en_GB"
    // and does not go on to "de".
    QTest::newRow("LANGUAGE list, English first") << "" << "en_GB:de" << "" << "" << "de_DE.UTF-8" << "en";
    // A LANGUAGE list without a spoken language ends in English; the search does not go back to
    // the German LANG.
    QTest::newRow("LANGUAGE naming none spoken") << "" << "fr:es" << "" << "" << "de_DE.UTF-8" << "en";
    QTest::newRow("--language en over the locale") << "en" << "de" << "de_DE.UTF-8" << "" << "" << "en";
    QTest::newRow("--language de over the locale") << "de" << "" << "C" << "" << "" << "de";
}

void TestProgramLanguage::followsTheUsersLocale()
{
    QFETCH(QString, chosen);
    QFETCH(QString, language);
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(QString, spoken);

    // The order in the braces is the order of rank. All four are strings, so the compiler would
    // not notice two of them exchanged; the rows with differing values would.
    QCOMPARE(chooseLanguage(chosen, {language, lcAll, lcMessages, lang}), spoken);
}

void TestProgramLanguage::germanTranslationIsInstalledAndRemoved()
{
    // Lists languages with a translation; English, the language of the source texts, is not among
    // them.
    QCOMPARE(translatedLanguages(), QStringList{QStringLiteral("de")});
    {
        // The inner block ends the object's life before the last two checks, which show that its
        // destructor takes the translations out again. The path of the real program is given
        // because the files are looked for relative to it.
        const ProgramTranslations translations(QStringLiteral("de"), QStringLiteral(TOLM_LOGGER_PATH));
        QCOMPARE(translations.problems(), QStringList());
        QCOMPARE(translations.language(), QStringLiteral("de"));
        // The program's texts, from window classes and window-free tables
        // alike, and Qt's own buttons.
        QCOMPARE(QCoreApplication::translate("app::TMainForm", "DESTROY"), QStringLiteral("VERNICHTEN"));
        // Looked up by the context "RecordValue", which is no window class: such texts are
        // translated only if the lookup uses exactly the context they were collected under.
        QCOMPARE(QCoreApplication::translate("RecordValue", "Degaussed"), QStringLiteral("Entmagnetisiert"));
        // This text comes from Qt's own translation, not the program's, so it shows that both were
        // loaded.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    }
    QCOMPARE(QCoreApplication::translate("app::TMainForm", "DESTROY"), QStringLiteral("DESTROY"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

void TestProgramLanguage::ownLanguageNeedsNoTranslation()
{
    // Nothing exists at this path. The empty problem list therefore shows that English does not
    // depend on any file being found.
    const ProgramTranslations translations(QStringLiteral("en"), QStringLiteral("/nowhere/bin/TOLM_Logger"));
    QCOMPARE(translations.problems(), QStringList());
    QCOMPARE(translations.language(), QStringLiteral("en"));
    QCOMPARE(QCoreApplication::translate("app::TMainForm", "DESTROY"), QStringLiteral("DESTROY"));
}

void TestProgramLanguage::missingTranslationIsSaidAndLeavesEnglish()
{
    // An empty folder plays the installation prefix. Only the path of the executable is used, so
    // no such file has to exist.
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    const QString executable = prefix.filePath(QStringLiteral("bin/TOLM_Logger"));

    const ProgramTranslations translations(QStringLiteral("de"), executable);

    QCOMPARE(translations.language(), QStringLiteral("en"));
    // Both places are named in the order of the search: beside the executable, then in the share
    // folder next to "bin".
    QCOMPARE(translations.problems(),
             QStringList{QStringLiteral("The translation into \"de\" was not found. It was looked for as:\r\n")
                         + prefix.filePath(QStringLiteral("bin/translations/tolm_logger_de.qm")) + QStringLiteral("\r\n")
                         + prefix.filePath(QStringLiteral("share/tolm-logger/translations/tolm_logger_de.qm"))});
    QCOMPARE(QCoreApplication::translate("app::TMainForm", "DESTROY"), QStringLiteral("DESTROY"));

    // A file that is no translation is said as well.
    QVERIFY(QDir().mkpath(prefix.filePath(QStringLiteral("bin/translations"))));
    // Put at the first of the two places, so it is found; now the reading fails and not the
    // search.
    QFile junk(prefix.filePath(QStringLiteral("bin/translations/tolm_logger_de.qm")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    QVERIFY(junk.write("not a translation") > 0);
    // Closing writes out what is still buffered, so the loader below sees the whole content.
    junk.close();
    const ProgramTranslations unreadable(QStringLiteral("de"), executable);
    QCOMPARE(unreadable.language(), QStringLiteral("en"));
    // Names the one file that was found, not the list of places.
    QCOMPARE(unreadable.problems(), QStringList{QStringLiteral("The translation into \"de\" could not be read:\r\n")
                                                + junk.fileName()});
}

// The translations need only a QCoreApplication, so the tests run without a screen.
QTEST_GUILESS_MAIN(TestProgramLanguage)
#include "tst_program_language.moc"
