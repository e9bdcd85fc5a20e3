#pragma once

#include <memory>

class TAboutBox;
class TDatabaseForm;
class TDestroyForm;
class TFormLabel;
class TMachineForm;
class TPasswordForm;
class TPrintForm;
class TSupervisorForm;

namespace app {

class TMainForm;

// Every window of the program, created once at start in a fixed order (the
// main window first, whose start-up settles the database) and destroyed in
// the reverse order at the end, when their persistent components write the
// settings file. Windows are shown, hidden and closed, never re-created.
class ProgramWindows {
public:
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    TMainForm* MainForm() const { return m_mainForm.get(); }
    TAboutBox* AboutBox() const { return m_aboutBox.get(); }
    TDestroyForm* DestroyForm() const { return m_destroyForm.get(); }
    TSupervisorForm* SupervisorForm() const { return m_supervisorForm.get(); }
    TPasswordForm* PasswordForm() const { return m_passwordForm.get(); }
    TPrintForm* PrintForm() const { return m_printForm.get(); }
    TMachineForm* MachineForm() const { return m_machineForm.get(); }
    TFormLabel* FormLabel() const { return m_formLabel.get(); }
    TDatabaseForm* DatabaseForm() const { return m_databaseForm.get(); }

private:
    // Members go in creation order: they are destroyed bottom-up.
    std::unique_ptr<TMainForm> m_mainForm;
    std::unique_ptr<TAboutBox> m_aboutBox;
    std::unique_ptr<TDestroyForm> m_destroyForm;
    std::unique_ptr<TSupervisorForm> m_supervisorForm;
    std::unique_ptr<TPasswordForm> m_passwordForm;
    std::unique_ptr<TPrintForm> m_printForm;
    std::unique_ptr<TMachineForm> m_machineForm;
    std::unique_ptr<TFormLabel> m_formLabel;
    std::unique_ptr<TDatabaseForm> m_databaseForm;
};

} // namespace app
