#include "program_windows.h"

#include "main_form.h"

#include "about/about_box.h"
#include "machine/ui/destroy_form.h"
#include "machine/ui/machine_form.h"
#include "printing/ui/form_label.h"
#include "printing/ui/print_form.h"
#include "records/ui/database_form.h"
#include "supervisor/ui/password_form.h"
#include "supervisor/ui/supervisor_form.h"

namespace app {

// The dialogs the main window opens belong to it: they open centred over it
// and the window manager keeps them above it. So does the wait window of a
// run, which must stay in sight whatever the operator clicks meanwhile.
ProgramWindows::ProgramWindows()
    : m_mainForm(std::make_unique<TMainForm>()),
      m_aboutBox(std::make_unique<TAboutBox>(m_mainForm.get())),
      m_destroyForm(std::make_unique<TDestroyForm>(m_mainForm.get())),
      m_supervisorForm(std::make_unique<TSupervisorForm>(m_mainForm.get())),
      m_passwordForm(std::make_unique<TPasswordForm>(m_mainForm.get())),
      m_printForm(std::make_unique<TPrintForm>()),
      m_machineForm(std::make_unique<TMachineForm>()),
      m_formLabel(std::make_unique<TFormLabel>()),
      m_databaseForm(std::make_unique<TDatabaseForm>())
{
    m_mainForm->setOtherWindows({
        .AboutBox = AboutBox(),
        .DestroyForm = DestroyForm(),
        .SupervisorForm = SupervisorForm(),
        .PasswordForm = PasswordForm(),
        .PrintForm = PrintForm(),
        .MachineForm = MachineForm(),
        .FormLabel = FormLabel(),
        .DatabaseForm = DatabaseForm(),
    });
}

ProgramWindows::~ProgramWindows()
{
    // The members then go in reverse order, the main window last; it must not
    // point at the others meanwhile.
    m_mainForm->setOtherWindows({});
}

} // namespace app
