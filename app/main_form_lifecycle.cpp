// The main window's start-up, activation, clock and closing.

#include "main_form.h"

#include "database_location.h"
#include "database_startup.h"
#include "startup_messages.h"

#include "about/about_box.h"
#include "about/help_file.h"
#include "cvlib/cv_ini_file.h"
#include "cvlib/cv_labeled_edit.h"
#include "cvlib/cv_version_info.h"
#include "machine/ui/destroy_form.h"
#include "platform/clock.h"
#include "platform/message_boxes.h"
#include "platform/services.h"
#include "records/database_opening.h"
#include "records/record_list_model.h"
#include "records/record_spool.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

void TMainForm::FormCreate()
{
    StoreInitialSupervisorPassword();

    if (const QScreen* screen = this->screen())
        setGeometry(QRect(QPoint(1, 1), screen->availableGeometry().size()));
    SetFontSize();
    setWindowState(windowState() | Qt::WindowMaximized);
    QPalette red = PanelDestroy->palette();
    red.setColor(QPalette::Window, QColor(227, 0, 19));
    PanelDestroy->setPalette(red);

    RecordLines.clear();
    LabelPrintEnabled = true;

    const DatabaseStartup database = settleStartupDatabase(CvIniFile->String1(), DefaultDatabasePath(), RecordLines,
                                                           *platform::services().messageBoxes);
    SetDatabasePath(database.databasePath);
    CvIniFile->setString1(database.string1);
    DatabaseUnavailable = database.unavailable;
    // The next activation tells the operator and closes the program.
    if (DatabaseUnavailable)
        return;
    if (database.listDue)
        PopulateListBox();
    if (!OpenDatabaseForUse())
        return;
    QTimer::singleShot(0, this, &TMainForm::IndexDestroyedMedia);

    CvIniFile->setString1(DatabasePath());
    CvIniFile->SaveToIniFile();
    ClearStoredUserData();
    TimerTime->start();
    Debug1->setVisible(false);
    Debug1->setEnabled(false);
}

void TMainForm::FormActivate()
{
    if (DatabaseUnavailable) {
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
    ShowChainStatus();

    if (Windows.AboutBox && Windows.AboutBox->CvVersionInfo->AttributeDebug())
        setWindowTitle(QStringLiteral(" TOLM Logger - Debug Version: ") + Windows.AboutBox->CvVersionInfo->Build());

    CheckLabelPrinter();
}

void TMainForm::TimerTimeTimer()
{
    const QDateTime now = platform::services().clock->now();
    EditDate->setText(QLocale().toString(now.date(), QStringLiteral("dd MMM yyyy")));
    EditTime->setText(now.time().toString(QStringLiteral("HH:mm:ss")));

    // The destruction window must not hide behind the main window during a
    // run, but must not cover the USB error box either.
    if (Windows.DestroyForm && Windows.DestroyForm->isVisible() && !UsbErrorShowing)
        Windows.DestroyForm->raise();
}

bool TMainForm::FormCloseQuery()
{
    // Closing in the middle of a run would lose the record it is about to
    // store: the close waits for the end of the exchange.
    if (RunInProgress || DiscoveryInProgress) {
        CloseAfterExchange = true;
        return false;
    }
    if (!KeepWaitingRecords())
        return false;
    TimerTime->stop();
    return true;
}

bool TMainForm::OpenDatabaseForUse()
{
    Database.setChainMemoryPath(ChainMemoryPath());
    records::RecordSpool spool(SpoolPath());
    const records::DatabaseOpening opening = records::openDatabaseForUse(Database, RecordLines, spool);
    platform::MessageBoxes& boxes = *platform::services().messageBoxes;
    if (opening.inUse) {
        // Another copy of the program took the file after the start-up's
        // look at it.
        DatabaseUnavailable = true;
        boxes.error(startup_messages::databaseInUse(DatabasePath()));
        return false;
    }
    for (const records::DatabaseOpening::Box& box : opening.boxes) {
        if (box.error)
            boxes.error(box.text);
        else
            boxes.information(box.text);
    }
    if (opening.linesAdded)
        PopulateListBox();
    if (!opening.statusNote.isEmpty())
        StatusBar1->showMessage(opening.statusNote);
    ShowChainStatus();
    return true;
}

bool TMainForm::KeepWaitingRecords()
{
    records::RecordSpool spool(SpoolPath());
    const records::CloseOutcome kept = records::keepWaitingRecords(Database, spool);
    platform::MessageBoxes& boxes = *platform::services().messageBoxes;
    switch (kept.kind) {
    case records::CloseOutcome::Kind::NothingWaiting:
    case records::CloseOutcome::Kind::Written:
        return true;
    case records::CloseOutcome::Kind::Spooled:
        boxes.information(kept.text());
        return true;
    case records::CloseOutcome::Kind::NotSpooled:
        return boxes.show(platform::MessageBoxes::Kind::Warning, platform::MessageBoxes::Buttons::YesNo, kept.text())
            == platform::MessageBoxes::Answer::Yes;
    }
    return true;
}

void TMainForm::ShowChainStatus()
{
    const QString text = Database.chainStatusText();
    // The status bar stays empty while all is well.
    if (!m_chainStatusLabel && text.isEmpty())
        return;
    if (!m_chainStatusLabel) {
        m_chainStatusLabel = new QLabel(StatusBar1);
        m_chainStatusLabel->setObjectName(QStringLiteral("ChainStatusLabel"));
        m_chainStatusLabel->setTextFormat(Qt::PlainText);
        StatusBar1->addPermanentWidget(m_chainStatusLabel, 1);
    }
    m_chainStatusLabel->setText(text);
    m_chainStatusLabel->setVisible(!text.isEmpty());
}

void TMainForm::closeIfAskedMeanwhile()
{
    if (!CloseAfterExchange)
        return;
    CloseAfterExchange = false;
    QTimer::singleShot(0, this, &QWidget::close);
}

void TMainForm::FormClose()
{
    TimerTime->stop();
    Database.release();
    RecordLines.clear();
    // The list must not show rows whose lines are gone.
    ListModel->refresh();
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
