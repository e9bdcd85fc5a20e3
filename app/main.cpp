// Program start: one copy per user, the splash while the windows are made,
// then the main window and the message loop.

#include "artwork.h"
#include "bridge_choice.h"
#include "font_substitutes.h"
#include "installation_check.h"
#include "main_form.h"
#include "main_form_central.h"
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
#include "records/central/ui/central_database_form.h"
#include "cvlib/ini_profile.h"
#include "supervisor/ui/supervisor_form.h"

#include <QApplication>
#include <QTextStream>

#include <memory>
#include <optional>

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
int verifyWithoutWindows(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    platform::SystemFolders folders;
    platform::services().folders = &folders;
    // For --central.
    const std::unique_ptr<platform::PasswordStore> centralPasswordStore =
        platform::makeCentralDatabasePasswordStore(folders);
    platform::services().centralPasswordStore = centralPasswordStore.get();
    QTextStream out(stdout);
    return runVerifyCommand(QCoreApplication::arguments(), out);
}

// An administrator sets the central database up; no window either.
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
    return runInstallationCheck(folders.executablePath(), out);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--verify") == 0)
        return verifyWithoutWindows(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--check-installation") == 0)
        return checkInstallationWithoutWindows(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--central-setup") == 0)
        return setUpCentralWithoutWindows(argc, argv);

    QApplication application(argc, argv);
    // The program ends when its main window closes, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutes();
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("tolm-logger"));

    platform::SystemClock clock;
    platform::SystemFolders folders;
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

    // Outlives the windows, which talk to the machine through it.
    const BridgeChoice bridge = ChooseBridge(ParseBridgeOptions(QApplication::arguments()), clock);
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
        splash->show();
        splash->repaint();
        QApplication::processEvents();

        windows.emplace();
        clock.sleepMs(1000);
    }

    TMainForm* mainForm = windows->MainForm();
    // Sends the records to the central database when one is set.
    mainForm->Central = new MainFormCentral(*mainForm);
    windows->SupervisorForm()->setCentralDatabaseWindow(mainForm->Central->window());
    mainForm->Central->attachDatabaseWindow(windows->DatabaseForm());
    mainForm->Central->start();
    QObject::connect(&instance, &SingleInstance::activationRequested, mainForm, [mainForm] { bringToFront(mainForm); });
    QObject::connect(mainForm, &TMainForm::closed, &application, &QApplication::quit, Qt::QueuedConnection);
    mainForm->show();
    mainForm->activateWindow();
    return application.exec();
}
