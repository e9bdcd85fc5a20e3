/*
 * Looks up what a start needs from the installation and prints a line for each item through
 * report(), whose result feeds the one flag that decides the exit status. A missing item ends
 * nothing early, so a single run lists all that is absent. The database step runs the real
 * start-up code, with PrintedMessages in place of the message boxes so that nothing waits for an
 * operator.
 */
#include "installation_check.h"

#include "database_location.h"
#include "database_startup.h"
#include "program_language.h"

#include "about/help_file.h"
#include "platform/folders.h"
#include "platform/message_boxes.h"
#include "platform/program_files.h"
#include "records/record_lines.h"
#include "supervisor/installation_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTextStream>

namespace app {

namespace {

// The black-and-white logo printed on labels (printing/artwork/).
const QString labelLogoFileName = QStringLiteral("tolm_label_logo_bw.bmp");

// Says what the program would have shown in a box; answers no question.
class PrintedMessages final : public platform::MessageBoxes {
public:
    explicit PrintedMessages(QTextStream& out) : m_out(out) {}
    Answer show(Kind, Buttons buttons, const QString& text) override
    {
        m_out << "  " << QString(text).replace(QLatin1String("\r\n"), QLatin1String(" ")) << '\n';
        // No makes settleStartupDatabase give up on a missing configured file instead of turning
        // to the default one.
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }

private:
    QTextStream& m_out;
};

bool report(QTextStream& out, const QString& item, bool found, const QString& detail)
{
    out << item << (found ? ": " : ": MISSING ") << QDir::toNativeSeparators(detail) << '\n';
    // Handed back so that the caller can report and tally in one statement.
    return found;
}

} // namespace

int runInstallationCheck(const platform::Folders& folders, QTextStream& out)
{
    // Combined with &=, which, unlike &&, still evaluates its right side once this is false; with
    // && the later items would go unreported.
    bool complete = true;
    const QString executablePath = folders.executablePath();

    const supervisor::InstallationLoad settings =
        supervisor::LoadInstallationSettings(folders.systemSettingsPath(), executablePath);
    complete &= report(out, "Installation settings", settings.settings.has_value(),
                       settings.settings ? settings.path : settings.problem);

    const about::HelpFileChoice help = about::chooseHelpFile(executablePath);
    complete &= report(out, "Help guide", help.found, help.path);

#ifdef TOLM_SHIPS_LABEL_LOGO
    // An empty result means not found; the line then names the places searched instead of a path.
    const QString logo = platform::findProgramFile(labelLogoFileName, executablePath);
    complete &= report(out, "Label logo", !logo.isEmpty(),
                       logo.isEmpty() ? platform::programFileCandidates(labelLogoFileName, executablePath).join(
                                            QLatin1String(", "))
                                      : logo);
#endif

    // The windows' translations, and Qt's own for its buttons and dialogs.
    for (const QString& language : translatedLanguages()) {
        const QString fileName = translationFileName(language);
        const QString translation = platform::findProgramFile(fileName, executablePath);
        complete &= report(out, QStringLiteral("Translation (%1)").arg(language), !translation.isEmpty(),
                           translation.isEmpty()
                               ? platform::programFileCandidates(fileName, executablePath).join(QLatin1String(", "))
                               : translation);
        // Qt's own texts are looked up in Qt's translations folder, not beside the program: "de"
        // would need qtbase_de.qm there.
        const QString qtTranslation = QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                                          .filePath(QStringLiteral("qtbase_%1.qm").arg(language));
        complete &= report(out, QStringLiteral("Qt translation (%1)").arg(language),
                           QFileInfo::exists(qtTranslation), qtTranslation);
    }

    PrintedMessages boxes(out);
    records::RecordLines lines;
    // The empty first argument means no path was chosen, so the default database is settled and no
    // question comes up. A file that exists but is in use or unreadable is also printed as
    // MISSING.
    const DatabaseStartup database = settleStartupDatabase(QString(), DefaultDatabasePath(), lines, boxes);
    complete &= report(out, "Database", !database.unavailable, database.databasePath);

    out << (complete ? "Installation complete\n" : "Installation incomplete\n");
    out.flush();
    return complete ? 0 : 1;
}

} // namespace app
