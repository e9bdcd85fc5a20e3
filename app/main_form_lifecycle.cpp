// The main window's start-up, activation, clock and closing.

#include "main_form.h"

#include "main_form_database.h"
#include "station_session.h"
#include "startup_messages.h"
#include "station_messages.h"

#include "about/about_box.h"
#include "about/help_file.h"
#include "cvlib/cv_ini_file.h"
#include "cvlib/keep_on_screen.h"
#include "cvlib/cv_version_info.h"
#include "machine/ui/destroy_form.h"
#include "platform/message_boxes.h"
#include "platform/services.h"
#include "records/ui/database_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QWindowStateChangeEvent>
#include <QTimer>

namespace app {

void TMainForm::setOtherWindows(const OtherWindows& windows)
{
    Windows = windows;
    if (Windows.DatabaseForm)
        Windows.DatabaseForm->setHost(m_databaseHost.get());
}

void TMainForm::FormCreate()
{
    if (const QScreen* screen = this->screen())
        setGeometry(QRect(QPoint(1, 1), screen->availableGeometry().size()));
    SetFontSize();
    setWindowState(windowState() | Qt::WindowMaximized);
    QPalette red = PanelDestroy->palette();
    red.setColor(QPalette::Active, QPalette::Window, QColor(227, 0, 19));
    red.setColor(QPalette::Inactive, QPalette::Window, QColor(227, 0, 19));
    red.setColor(QPalette::Disabled, QPalette::Window, QColor(190, 190, 190));
    PanelDestroy->setPalette(red);

    m_session->start();

    Debug1->setVisible(false);
    Debug1->setEnabled(false);
}

void TMainForm::FormActivate()
{
    if (m_session->DatabaseUnavailable()) {
        // Showing the box activates the window again once it is closed.
        if (m_closingAtActivation)
            return;
        m_closingAtActivation = true;
        platform::services().messageBoxes->error(startup_messages::closingMissingDatabase(CvIniFile->String1()));
        close();
        return;
    }

    SetDisplayedFields();
    // The database window may have started a new chain.
    m_session->refreshChainStatus();

    if (Windows.AboutBox && Windows.AboutBox->CvVersionInfo->AttributeDebug())
        setWindowTitle(tr(" TOLM Logger - Debug Version: %1").arg(Windows.AboutBox->CvVersionInfo->Build()));

    CheckLabelPrinter();
}

void TMainForm::TimerTimeTimer()
{
    // The session's clock has written Date and Time. The destruction window
    // must not hide behind the main window during a run, but must not cover
    // the USB error box either.
    if (Windows.DestroyForm && Windows.DestroyForm->isVisible() && !m_session->UsbErrorShowing())
        Windows.DestroyForm->raise();
}

bool TMainForm::FormCloseQuery()
{
    // Closing in the middle of an exchange with the machine would lose the
    // record a run is about to store: the close waits for its end.
    if (m_session->busy()) {
        m_closeAfterExchange = true;
        StatusBar1->showMessage(m_session->activity() == StationSession::Activity::Running
                                    ? station_messages::ClosingAfterRunNote()
                                    : station_messages::ClosingAfterSearchNote());
        return false;
    }
    return m_session->keepWaitingRecords();
}

void TMainForm::FormClose()
{
    m_session->close();
}

void TMainForm::Exit1Click()
{
    close();
}

void TMainForm::About1Click()
{
    if (!Windows.AboutBox)
        return;
    Windows.AboutBox->setProgramIcon(ImageLogo->pixmap());
    Windows.AboutBox->placeBeside(frameGeometry().topLeft());
    Windows.AboutBox->exec();
}

void TMainForm::HelpFile1Click()
{
    about::OpenHelpFile();
}

bool TMainForm::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The window starts maximised over a placement of the screen's size: back
    // from maximised it must still fit, title bar included.
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if (isVisible() && (change->oldState() & Qt::WindowMaximized) && !(windowState() & Qt::WindowMaximized))
            QTimer::singleShot(0, this, [this] { cvlib::keepOnScreen(*this); });
    }
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    emit closed();
}

} // namespace app
