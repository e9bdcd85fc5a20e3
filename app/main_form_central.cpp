#include "main_form_central.h"

#include "database_location.h"
#include "main_form.h"

#include "records/central/central_link.h"
#include "records/central/ui/central_database_form.h"
#include "records/ui/database_form.h"

#include <QLabel>
#include <QStatusBar>

MainFormCentral::MainFormCentral(TMainForm& form)
    : QObject(&form), m_form(form), m_window(std::make_unique<TCentralDatabaseForm>())
{
    m_link = new records::central::CentralLink({settingsPath(), GetLogFilePath() + QStringLiteral("TOLM_Logger.central-mark"),
                                                GetLogFilePath() + QStringLiteral("TOLM_Logger.central-archives")},
                                               this);
    m_window->setSettingsPath(settingsPath());
    connect(m_window.get(), &TCentralDatabaseForm::settingsSaved, m_link, &records::central::CentralLink::restart);
    connect(m_link, &records::central::CentralLink::statusChanged, this, &MainFormCentral::showStatus);
    connect(m_link, &records::central::CentralLink::statusChanged, m_window.get(),
            &TCentralDatabaseForm::showReplicationStatus);
    connect(m_link, &records::central::CentralLink::destroyedElsewhere, this,
            &MainFormCentral::showDestroyedElsewhere);
    m_statusLabel = new QLabel(form.StatusBar1);
    m_statusLabel->setObjectName(QStringLiteral("CentralStatusLabel"));
    // The server's words may hold anything: never read as rich text.
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->hide();
    form.StatusBar1->addPermanentWidget(m_statusLabel);
}

MainFormCentral::~MainFormCentral() = default;

QString MainFormCentral::settingsPath()
{
    return GetLogFilePath() + QStringLiteral("TOLM_Logger.ini");
}

void MainFormCentral::attachDatabaseWindow(TDatabaseForm* window)
{
    connect(window, &TDatabaseForm::databaseArchived, m_link, &records::central::CentralLink::databaseArchived);
    window->setFurtherCheck([link = m_link](const QString& databasePath) {
        if (!link->isOn())
            return TDatabaseForm::FurtherCheck{};
        const records::central::CentralComparison compared = link->compare(databasePath);
        QString text = compared.summary();
        if (!compared.problems.isEmpty())
            text += QStringLiteral("\r\n") + compared.problems.first();
        // A comparison that could not be made finds nothing wrong: it says why.
        return TDatabaseForm::FurtherCheck{compared.problems.isEmpty(), text};
    });
}

void MainFormCentral::start()
{
    m_link->start(m_form.DatabasePath());
}

void MainFormCentral::recordStored()
{
    // The database may have moved or been archived since the last record.
    m_link->recordStored(m_form.DatabasePath());
}

void MainFormCentral::askDestroyedBefore(const QString& mediaSerial)
{
    m_noteShown = m_form.StatusBar1->currentMessage();
    m_link->askDestroyedBefore(mediaSerial, m_form.Database.chainState().start);
}

void MainFormCentral::showStatus(const QString& text)
{
    m_statusLabel->setText(text);
    m_statusLabel->setVisible(!text.isEmpty());
}

void MainFormCentral::showDestroyedElsewhere(const QString& mediaSerial, const records::central::CentralRecord& record)
{
    // The note has changed since the question: a later run's.
    if (m_form.StatusBar1->currentMessage() != m_noteShown)
        return;
    m_form.StatusBar1->showMessage(records::central::destroyedElsewhereNote(mediaSerial, record, m_noteShown));
}
