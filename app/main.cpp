// Program start: one copy per user, the splash while the windows are made,
// then the main window and the message loop.

#include "artwork.h"
#include "bridge_choice.h"
#include "certificate_command.h"
#include "command_line.h"
#include "font_substitutes.h"
#include "installation_check.h"
#include "main_form.h"
#include "main_form_central.h"
#include "program_language.h"
#include "station_session.h"
#include "program_windows.h"
#include "single_instance.h"
#include "splash_form.h"
#include "verify_command.h"

#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/qt_desktop_services.h"
#include "platform/qt_file_dialogs.h"
#include "platform/password_store.h"
#include "platform/qt_message_boxes.h"
#include "platform/qt_printer.h"
#include "platform/services.h"
#include "platform/terminal_prompt.h"
#include "records/central/central_setup.h"
#include "cvlib/ini_profile.h"
#include "records/central/ui/central_database_form.h"
#include "supervisor/ui/supervisor_form.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <optional>

using namespace app;

namespace {

void bringToFront(QWidget* window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

namespace {

// Checks a database against its record chain; no window, no display needed.
int verifyWithoutWindows(int argc, char* argv[], const CommandLine& commandLine)
{
    QCoreApplication application(argc, argv);
    platform::SystemFolders folders;
    platform::services().folders = &folders;
    // For --central.
    const std::unique_ptr<platform::PasswordStore> centralPasswordStore =
        platform::makeCentralDatabasePasswordStore(folders);
    platform::services().centralPasswordStore = centralPasswordStore.get();
    QTextStream out(stdout);
    QStringList verify{QCoreApplication::arguments().constFirst(), QStringLiteral("--verify")};
    if (commandLine.central)
        verify << QStringLiteral("--central");
    return runVerifyCommand(verify + commandLine.positional, out);
}

// An administrator sets the central database up; no window either. The
// setup reads its own options, which follow "--central-setup".
int setUpCentralWithoutWindows(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    platform::SystemFolders folders;
    platform::services().folders = &folders;
    const records::central::CentralSettings configured =
        records::central::loadCentralSettings(cvlib::IniProfile(MainFormCentral::settingsPath()));
    QTextStream out(stdout);
    return records::central::runCentralSetup(QCoreApplication::arguments(), configured, &platform::askOnTerminal,
                                             out);
}

// Checks that the program finds its installed files; no window either.
int checkInstallationWithoutWindows(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    platform::SystemFolders folders;
    platform::services().folders = &folders;
    QTextStream out(stdout);
    return runInstallationCheck(folders, out);
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine commandLine = ParseCommandLine(arguments);
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
        std::fputs(qPrintable(CommandLineUsage()), stdout);
        return 0;
    case CommandLine::Action::ShowVersion:
        std::fputs(qPrintable(CommandLineVersion()), stdout);
        return 0;
    case CommandLine::Action::Refuse:
        std::fprintf(stderr, "TOLM_Logger: %s\n\n%s", qPrintable(commandLine.error), qPrintable(CommandLineUsage()));
        return kCommandLineRefused;
    case CommandLine::Action::Verify:
        return verifyWithoutWindows(argc, argv, commandLine);
    case CommandLine::Action::CheckInstallation:
        return checkInstallationWithoutWindows(argc, argv);
    case CommandLine::Action::CentralSetup:
        return setUpCentralWithoutWindows(argc, argv);
    case CommandLine::Action::MakeCertificate:
    case CommandLine::Action::CheckCertificate:
    case CommandLine::Action::ShowPublicKey:
        return runCertificateCommandWithoutWindow(argc, argv, commandLine.certificateArguments, commandLine.language);
    case CommandLine::Action::OpenWindows:
        break;
    }

    QApplication application(argc, argv);
    // The program ends when its main window closes, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutes();
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("tolm-logger"));

    platform::SystemClock clock;
    platform::SystemFolders folders;
    // Before any window or box, which take their texts as they are made.
    const ProgramTranslations translations(
        chooseLanguage(commandLine.language, LanguageVariables::fromEnvironment()), folders.executablePath());
    platform::QtMessageBoxes messageBoxes;
    platform::QtDesktopServices desktop;
    platform::QtFileDialogs fileDialogs;
    platform::Services& services = platform::services();
    services.clock = &clock;
    services.folders = &folders;
    services.messageBoxes = &messageBoxes;
    services.desktop = &desktop;
    services.fileDialogs = &fileDialogs;
    const std::unique_ptr<platform::PasswordStore> passwordStore = platform::makeUserPasswordStore(folders);
    services.passwordStore = passwordStore.get();
    const std::unique_ptr<platform::PasswordStore> centralPasswordStore =
        platform::makeCentralDatabasePasswordStore(folders);
    services.centralPasswordStore = centralPasswordStore.get();

    // A translation that could not be loaded leaves the windows in English,
    // and says why.
    for (const QString& problem : translations.problems()) {
        const QString line = QString(problem).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        std::fprintf(stderr, "TOLM_Logger: %s\n", qPrintable(line));
        messageBoxes.warning(problem);
    }

    // Outlives the windows, which talk to the machine through it.
    const BridgeChoice bridge = ChooseBridge(commandLine.bridge, clock);
    services.bridge = bridge.driver.get();

    SingleInstance instance(SingleInstance::perUserKey());
    if (!instance.isPrimary()) {
        instance.handOver();
        return 0;
    }

    // Outlives the windows, which print through it.
    platform::QtPrinter printer;
    services.printer = &printer;

    std::optional<ProgramWindows> windows;
    {
        // Released when this block ends, also when making the windows throws.
        auto splash = std::make_unique<TSplashForm>();
        splash->showPainted();

        windows.emplace();
        clock.sleepMs(1000);
    }

    TMainForm* mainForm = windows->MainForm();
    // Sends the records to the central database when one is set.
    auto* central = new MainFormCentral(mainForm->session(), &mainForm->session());
    windows->SupervisorForm()->setCentralDatabaseWindow(central->window());
    central->attachDatabaseWindow(windows->DatabaseForm());
    central->start();
    QObject::connect(&instance, &SingleInstance::activationRequested, mainForm, [mainForm] { bringToFront(mainForm); });
    QObject::connect(mainForm, &TMainForm::closed, &application, &QApplication::quit, Qt::QueuedConnection);
    mainForm->show();
    mainForm->activateWindow();
    return application.exec();
}
