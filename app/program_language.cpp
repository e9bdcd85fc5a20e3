/*
 * Settles which language the program speaks and loads the translations for it. A locale name is
 * cut down to its language code and checked against the languages the build knows; the code chosen
 * names the file that ProgramTranslations looks for and installs. Loading that fails throws
 * nothing: it adds a sentence to the problems and leaves the texts concerned in English.
 */
#include "program_language.h"

#include "platform/program_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

namespace app {

namespace {

// Gives the code here a tr() without a QObject; its texts are filed under the context
// "ProgramLanguage".
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ProgramLanguage)
};

// The language the program speaks for a LANGUAGE entry or a locale name:
// its own, one it is translated into, or none (empty).
QString spokenLanguage(const QString& name)
{
    const QString language = languageOfLocale(name);
    return programLanguages().contains(language) ? language : QString();
}

} // namespace

QStringList translatedLanguages()
{
    // Codes are separated by spaces; skipping empty parts makes an empty definition an empty list,
    // not a list with one empty name.
    return QString::fromLatin1(TOLM_TRANSLATED_LANGUAGES).split(u' ', Qt::SkipEmptyParts);
}

QStringList programLanguages()
{
    return QStringList{QString::fromLatin1(kProgramLanguage)} + translatedLanguages();
}

LanguageVariables LanguageVariables::fromEnvironment()
{
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_MESSAGES"),
            qEnvironmentVariable("LANG")};
}

QString languageOfLocale(const QString& localeName)
{
    static const QRegularExpression territoryOrCodeset(QStringLiteral("[_.@-]"));
    QString language = localeName.trimmed();
    const qsizetype end = language.indexOf(territoryOrCodeset);
    // The cut comes before the comparison below, so "C.UTF-8" becomes "C", then "c", and counts as
    // English. An empty name stays empty.
    if (end >= 0)
        language.truncate(end);
    language = language.toLower();
    if (language == u"c" || language == u"posix")
        return QString::fromLatin1(kProgramLanguage);
    return language;
}

QString chooseLanguage(const QString& chosen, const LanguageVariables& variables)
{
    // Returned unchecked: whether a translation for it can be loaded shows only in
    // ProgramTranslations.
    if (!chosen.isEmpty())
        return chosen;
    const QString own = QString::fromLatin1(kProgramLanguage);
    // A LANGUAGE that is set hides the other variables. With German as the only translation,
    // "fr:de_AT" skips "fr" and gives "de", while "fr" alone gives "en" even if LANG is "de_DE".
    if (!variables.language.isEmpty()) {
        for (const QString& entry : variables.language.split(u':', Qt::SkipEmptyParts)) {
            const QString spoken = spokenLanguage(entry);
            if (!spoken.isEmpty())
                return spoken;
        }
        return own;
    }
    for (const QString& locale : {variables.lcAll, variables.lcMessages, variables.lang}) {
        if (locale.isEmpty())
            continue;
        // The first variable that is set decides alone: LC_ALL "fr_FR" without a French
        // translation gives "en", and LANG is not consulted.
        const QString spoken = spokenLanguage(locale);
        return spoken.isEmpty() ? own : spoken;
    }
    return own;
}

QString translationFileName(const QString& language)
{
    return QStringLiteral("translations/tolm_logger_%1.qm").arg(language);
}

ProgramTranslations::ProgramTranslations(const QString& language, const QString& executablePath)
    : m_language(QString::fromLatin1(kProgramLanguage))
{
    // m_language holds the program's own language until the translation is installed, so each
    // early return leaves language() telling what is really spoken.
    if (language == m_language)
        return;

    const QString fileName = translationFileName(language);
    const QString found = platform::findProgramFile(fileName, executablePath);
    auto program = std::make_unique<QTranslator>();
    if (found.isEmpty()) {
        m_problems.append(Text::tr("The translation into \"%1\" was not found. It was looked for as:\r\n%2")
                              .arg(language, platform::programFileCandidates(fileName, executablePath).join(
                                                 QStringLiteral("\r\n"))));
        return;
    }
    if (!program->load(found) || !QCoreApplication::installTranslator(program.get())) {
        m_problems.append(Text::tr("The translation into \"%1\" could not be read:\r\n%2").arg(language, found));
        return;
    }
    // Kept only once installed, so the destructor removes just what was added. The move leaves the
    // translator at the address Qt was given.
    m_program = std::move(program);
    m_language = language;

    // Qt's own texts: the buttons of the boxes, the file and print dialogs.
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString qtFile = QStringLiteral("qtbase_%1.qm").arg(language);
    auto qt = std::make_unique<QTranslator>();
    // A failure here leaves the program's own translation in force, so this message can already
    // appear in the new language.
    if (!qt->load(qtFile, qtFolder) || !QCoreApplication::installTranslator(qt.get())) {
        m_problems.append(Text::tr("Qt's own translation into \"%1\" could not be read, so Qt's buttons and dialogs "
                                   "stay in English:\r\n%2")
                              .arg(language, QDir(qtFolder).filePath(qtFile)));
        return;
    }
    m_qt = std::move(qt);
}

ProgramTranslations::~ProgramTranslations()
{
    // Qt does not own the translators; they are taken out in reverse order of installation, before
    // the members free them. A null pointer means that one was never installed.
    if (m_qt)
        QCoreApplication::removeTranslator(m_qt.get());
    if (m_program)
        QCoreApplication::removeTranslator(m_program.get());
}

} // namespace app
