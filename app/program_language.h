#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

namespace app {

// English is the program's own language: every text is written in it, and
// records, chains, signed statements and machine-readable output stay in it
// whatever the language the windows speak.
inline constexpr char kProgramLanguage[] = "en";

// The languages the program is translated into, besides its own, as the
// build found them in translations/ ("de").
QStringList translatedLanguages();
// Its own and those, as --language takes them.
QStringList programLanguages();

// What the user's environment says about the language to read.
struct LanguageVariables {
    QString language;   // LANGUAGE: a list, "de:fr"
    QString lcAll;      // LC_ALL
    QString lcMessages; // LC_MESSAGES
    QString lang;       // LANG

    static LanguageVariables fromEnvironment();
};

// The language a locale name ("de_DE.UTF-8@euro") is in: "de". "C" and
// "POSIX" are the program's own.
QString languageOfLocale(const QString& localeName);

// Which of the program's languages to speak: `chosen` (--language) when
// given; else the first of LANGUAGE's list that the program speaks, or its
// own when the list names none; else, without LANGUAGE, the first of
// LC_ALL, LC_MESSAGES and LANG that is set, when the program speaks it, or
// its own.
QString chooseLanguage(const QString& chosen, const LanguageVariables& variables);

// The file of the program's translation into `language`, as it is named
// beside the executable (build folder) and in share/tolm-logger/.
QString translationFileName(const QString& language);

// The program's and Qt's own translations into one language, installed in
// the running application for as long as this lives. Needs the application
// object (QCoreApplication or QApplication).
class ProgramTranslations {
public:
    // `executablePath` finds the program's translation (beside it, then in
    // ../share/tolm-logger/). Nothing is installed for the program's own
    // language.
    ProgramTranslations(const QString& language, const QString& executablePath);
    ~ProgramTranslations();
    ProgramTranslations(const ProgramTranslations&) = delete;
    ProgramTranslations& operator=(const ProgramTranslations&) = delete;

    // The language the program's texts are now in: the one asked for, or
    // the program's own when its translation could not be loaded.
    QString language() const { return m_language; }
    // What could not be loaded, a sentence each; empty when all was.
    QStringList problems() const { return m_problems; }

private:
    QString m_language;
    QStringList m_problems;
    std::unique_ptr<QTranslator> m_program;
    std::unique_ptr<QTranslator> m_qt;
};

} // namespace app
