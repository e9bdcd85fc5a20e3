// "Find Machine" and DESTROY as the operator sees them: the commands go to
// the session; the notice window, the destruction window with its progress
// bar, and the busy cursor follow the session's exchange with the machine.

#include "main_form.h"

#include "station_session.h"

#include "machine/ui/destroy_form.h"
#include "machine/ui/machine_form.h"

#include <QApplication>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>

namespace app {

namespace {
// Where the notice window sits, from the screen's top left corner, and the
// destruction window, from the main window's.
constexpr QPoint NoticeWindowOffset(230, 150);
constexpr QPoint DestroyWindowOffset(230, 150);
} // namespace

void TMainForm::ButtonFindFtdiClick()
{
    m_session->findMachine();
}

void TMainForm::ButtonDestroyClick()
{
    // Erase, or no choice at all, is mode 1; a later checked choice
    // overrides an earlier one.
    int mode = 1;
    if (RadioCrush->isChecked())
        mode = 2;
    if (RadioEraseAndCrush->isChecked())
        mode = 3;
    m_session->destroy(mode, supervisorChoices());
}

void TMainForm::showMachineExchange(bool talking)
{
    // The application's cursor stack must gain and lose the entry once each.
    if (talking == m_busyCursor)
        return;
    m_busyCursor = talking;
    if (talking)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TMainForm::showNoticeWindow(bool shown)
{
    TMachineForm* notice = Windows.MachineForm;
    if (!notice)
        return;
    if (!shown) {
        notice->close();
        return;
    }
    const QScreen* screen = this->screen();
    notice->move((screen ? screen->geometry().topLeft() : QPoint()) + NoticeWindowOffset);
    notice->show();
}

void TMainForm::showDestroyWindow(bool shown)
{
    TDestroyForm* window = Windows.DestroyForm;
    if (!window)
        return;
    if (!shown) {
        window->hide();
        return;
    }
    window->ProgressBar->setValue(0);
    window->move(pos() + DestroyWindowOffset);
    window->show();
    window->repaint();
}

void TMainForm::showDestroyProgress(int barPosition)
{
    TDestroyForm* window = Windows.DestroyForm;
    if (!window)
        return;
    window->ProgressBar->setValue(barPosition);
    window->repaint();
}

} // namespace app
