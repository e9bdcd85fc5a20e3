/*
 * Relays between the station session and one CentralLink. Stored records and questions about a
 * medium arrive as session signals and go to the link with database details read from the session
 * at that moment. The link's own signals return status text for the session and the settings
 * window, and findings that extend the session's note.
 */
#include "main_form_central.h"

#include "certificate_maker.h"

#include "database_location.h"
#include "station_session.h"

#include "records/central/central_link.h"
#include "records/central/ui/central_database_form.h"
#include "records/ui/database_form.h"

namespace app {

MainFormCentral::MainFormCentral(StationSession& session, QObject* parent)
    : QObject(parent), m_session(session), m_window(std::make_unique<TCentralDatabaseForm>())
{
    // The file names are joined to GetLogFilePath() without a separator, so that path has to end
    // in one for both files to land inside the folder.
    m_link = new records::central::CentralLink({settingsPath(), GetLogFilePath() + QStringLiteral("TOLM_Logger.central-mark"),
                                                GetLogFilePath() + QStringLiteral("TOLM_Logger.central-archives"),
                                                stationKeyPath()},
                                               this);
    m_window->setSettingsPath(settingsPath());
    connect(m_window.get(), &TCentralDatabaseForm::settingsSaved, m_link, &records::central::CentralLink::restart);
    connect(m_link, &records::central::CentralLink::statusChanged, this, &MainFormCentral::showStatus);
    connect(m_link, &records::central::CentralLink::destroyedElsewhere, this,
            &MainFormCentral::showDestroyedElsewhere);
    connect(&session, &StationSession::recordStored, this, &MainFormCentral::recordStored);
    connect(&session, &StationSession::destroyedBeforeAsked, this, &MainFormCentral::askDestroyedBefore);
}

MainFormCentral::~MainFormCentral() = default;

QString MainFormCentral::settingsPath()
{
    return SettingsFilePath();
}

void MainFormCentral::attachDatabaseWindow(TDatabaseForm* window)
{
    connect(window, &TDatabaseForm::databaseArchived, m_link, &records::central::CentralLink::databaseArchived);
    // The check holds the bare link pointer, so it may run only while this object, the link's
    // parent, lives. With the link off it returns a default result without comparing; otherwise a
    // single problem makes the result false, and just the first is added below the summary.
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
    m_link->start(m_session.DatabasePath());
}

void MainFormCentral::recordStored()
{
    // The database may have moved or been archived since the last record.
    m_link->recordStored(m_session.DatabasePath());
}

void MainFormCentral::askDestroyedBefore(const QString& mediaSerial)
{
    // Kept before the question goes out, because the answer is matched against it: if the note was
    // A and a later run has made it B, showDestroyedElsewhere drops the answer.
    m_noteShown = m_session.destroyedBeforeNote();
    m_link->askDestroyedBefore(mediaSerial, m_session.Database().chainState().start);
}

void MainFormCentral::showStatus(const QString& text)
{
    m_session.setCentralStatus(text);
    m_window->showReplicationStatus(text);
}

void MainFormCentral::showDestroyedElsewhere(const QString& mediaSerial, const records::central::CentralRecord& record)
{
    // The note has changed since the question: a later run's.
    if (m_session.destroyedBeforeNote() != m_noteShown)
        return;
    m_session.setDestroyedBeforeNote(records::central::destroyedElsewhereNote(mediaSerial, record, m_noteShown));
}

} // namespace app
