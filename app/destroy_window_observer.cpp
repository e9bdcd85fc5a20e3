#include "destroy_window_observer.h"

#include "main_form.h"

#include "machine/machine_messages.h"
#include "machine/ui/destroy_form.h"
#include "platform/services.h"

#include <QProgressBar>
#include <QScopedValueRollback>

namespace app {

namespace {
// Where the destruction window sits, from the main window's top left corner.
constexpr QPoint DestroyWindowOffset(230, 150);
} // namespace

DestroyWindowObserver::DestroyWindowObserver(TMainForm& form) : m_form(form) {}

void DestroyWindowObserver::showDestroyWindow()
{
    TDestroyForm* window = m_form.Windows.DestroyForm;
    if (!window)
        return;
    window->ProgressBar->setValue(0);
    window->move(m_form.pos() + DestroyWindowOffset);
    window->show();
    window->repaint();
}

void DestroyWindowObserver::progressStep(int /*StepCount*/, int barPosition)
{
    TDestroyForm* window = m_form.Windows.DestroyForm;
    if (!window)
        return;
    window->ProgressBar->setValue(barPosition);
    window->repaint();
}

void DestroyWindowObserver::hideDestroyWindow()
{
    if (TDestroyForm* window = m_form.Windows.DestroyForm)
        window->hide();
}

void DestroyWindowObserver::outcomeKnown(const machine::DestroyOutcome& outcome)
{
    m_form.StoreOutcome(outcome);
}

void DestroyWindowObserver::closeDestroyWindow()
{
    if (TDestroyForm* window = m_form.Windows.DestroyForm)
        window->close();
}

void DestroyWindowObserver::showBox(platform::MessageBoxes::Kind kind, const QString& text)
{
    platform::services().messageBoxes->show(kind, platform::MessageBoxes::Buttons::Ok, text);
}

void DestroyWindowObserver::ShowUsbInterfaceError()
{
    // The clock timer keeps raising the destruction window during a run; it
    // must leave this box on top.
    const QScopedValueRollback showing(m_form.UsbErrorShowing, true);
    platform::services().messageBoxes->error(machine::UsbInterfaceErrorMessage);
}

} // namespace app
