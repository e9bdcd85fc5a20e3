/*
 * Runs the two supervisor workflows: both ask first, share one archive step, and only when it
 * succeeds start an empty database, at the old path or a new one. m_archivePath carries the result
 * of that step into the closing message and into the check that a new database does not take the
 * archive's names. After a successful archive step no database file is left at the old path, so
 * each later way out either starts an empty one or marks the database unavailable. The chain is
 * restarted only once the new file exists.
 */
#include "database_relocation.h"

#include "archive_name.h"
#include "database_archive.h"
#include "database_host.h"
#include "database_messages.h"
#include "record_database.h"
#include "record_lines.h"

#include "platform/clock.h"
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"
#include "platform/services.h"

#include <QDateTime>

namespace records {

namespace {

// A box about a new database, and why its chain has not begun when it has not.
QString withChainStart(const QString& told, const FileResult& chain)
{
    // A chain that has not begun only lengthens the message; the new database stays in use.
    return chain.ok ? told : told + QStringLiteral("\r\n\r\n") + database_messages::chainNotStarted(chain.systemError);
}

const QString SaveDialogDefaultSuffix = QStringLiteral("csv");

platform::MessageBoxes& boxes()
{
    return *platform::services().messageBoxes;
}

bool supervisorAgrees(const QString& question)
{
    return boxes().show(platform::MessageBoxes::Kind::Information, platform::MessageBoxes::Buttons::YesNo, question)
        == platform::MessageBoxes::Answer::Yes;
}

} // namespace

DatabaseRelocation::DatabaseRelocation(QObject* parent) : QObject(parent) {}

QString DatabaseRelocation::GetNewFileName(const QString& suggestedPath)
{
    // Without a dialog service the answer is empty, which callers treat as a cancelled dialog.
    platform::FileDialogs* dialogs = platform::services().fileDialogs;
    if (!dialogs)
        return {};
    // Only the archive is offered a name, one of its own: a name is never
    // chosen twice by accident.
    return dialogs->saveFileName(QString(), database_messages::saveDialogFilter(), SaveDialogDefaultSuffix,
                                 suggestedPath);
}

bool DatabaseRelocation::ArchiveExistingCsvFile()
{
    // Cleared before any early return, so a path from an earlier run cannot pass for this run's
    // archive.
    m_archivePath.clear();
    if (!m_host)
        return false;
    const platform::Clock* clock = platform::services().clock;
    const QString archivePath = GetNewFileName(
        suggestedArchivePath(m_host->SavedDatabasePath(), clock ? clock->now() : QDateTime::currentDateTime()));
    if (archivePath.isEmpty())
        return false;

    RecordDatabase& database = m_host->Database();
    // The database is pointed at the path from the settings before the name check, so the check
    // and the archiving both work on that same file.
    database.setPath(m_host->SavedDatabasePath());
    if (archiveNamesCollide(archivePath, database.path())) {
        // The checksum name counts as well: an archive named "log" brings "log.sha256", so a
        // database of that name gets the message about the database itself. Other collisions
        // concern the files beside it.
        const bool overDatabase = isSameFile(archivePath, database.path())
            || isSameFile(checksumPathFor(archivePath), database.path());
        boxes().error(overDatabase ? database_messages::archiveIsDatabase(database.path())
                                   : database_messages::archiveIsBesideDatabase(database.path()));
        return false;
    }

    emit copyStarted();
    const ArchiveResult archived = archiveDatabase(database, archivePath);
    // Emitted before the outcome is looked at, so a failed copy also ends what copyStarted began,
    // and no box opens in between.
    emit copyFinished();
    switch (archived.outcome) {
    case ArchiveOutcome::Failed:
        boxes().error(database_messages::ArchiveWriteError());
        return false;
    case ArchiveOutcome::CompanionNotInPlace:
        boxes().error(
            database_messages::archiveCompanionNotInPlace(archivePath, archived.notInPlace, archived.systemError));
        return false;
    case ArchiveOutcome::Archived:
        m_archivePath = archivePath;
        if (!archived.notRemembered.isEmpty())
            boxes().warning(database_messages::archiveNotRemembered(archivePath, archived.notRemembered));
        emit databaseArchived(archivePath);
        break;
    // Counts as success with m_archivePath left empty, which is how the callers tell that no
    // archive was written.
    case ArchiveOutcome::NothingToArchive:
        break;
    }

    m_host->SendBehind();
    emit mainWindowSentBehind();
    return true;
}

bool DatabaseRelocation::CreateCsvFile(const QString& szFilePathname)
{
    if (!m_host)
        return false;
    // The new file is the database from here on, held like the old one.
    RecordDatabase& database = m_host->Database();
    // Kept because startEmpty works on the path already set. On failure it is put back, and
    // KeepDatabaseAtOldLocation relies on that to find the old location.
    const QString previousPath = database.path();
    database.setPath(szFilePathname);
    if (!database.startEmpty().ok) {
        database.setPath(previousPath);
        boxes().error(database_messages::cannotCreateCsvFile(szFilePathname));
        return false;
    }
    // The lines are emptied only after the new file was started, so a failure leaves the list as
    // it was.
    m_host->RecordLines().clear();
    m_host->RecordLinesChanged();
    return true;
}

void DatabaseRelocation::archiveAndStartAfresh()
{
    if (!m_host)
        return;
    if (!supervisorAgrees(database_messages::ArchiveQuestion()))
        return;
    if (!ArchiveExistingCsvFile())
        return;

    // Numbering starts again at 1 with the empty database, which the program
    // holds from its creation on.
    const QString databasePath = m_host->Database().path();
    // The old file is already gone at this point, so a failure here leaves no database to fall
    // back on.
    if (!m_host->Database().startEmpty().ok) {
        m_host->SetDatabaseUnavailable();
        boxes().error(database_messages::cannotRecreateCsvFile(databasePath));
        return;
    }
    m_host->RecordLines().clear();
    m_host->RecordLinesChanged();
    // The new database's chain goes on from the archive's.
    const FileResult chain = m_host->Database().restartChain();
    boxes().information(withChainStart(m_archivePath.isEmpty()
                                           ? database_messages::nothingToArchive(databasePath)
                                           : database_messages::databaseArchived(m_archivePath, databasePath),
                                       chain));
}

void DatabaseRelocation::archiveAndMove()
{
    if (!m_host)
        return;
    if (!supervisorAgrees(database_messages::MoveQuestion()))
        return;
    boxes().information(database_messages::SelectArchiveFile());
    if (!ArchiveExistingCsvFile())
        return;
    boxes().information(database_messages::SelectNewCsvFile());

    QString newPath;
    for (;;) {
        newPath = GetNewFileName();
        if (newPath.isEmpty()) {
            KeepDatabaseAtOldLocation();
            return;
        }
        // An archive and a new database can collide through their companion files too, not just by
        // equal names. Without an archive there is nothing to protect, and the first name chosen
        // is taken.
        const bool overArchive = !m_archivePath.isEmpty() && archiveNamesCollide(m_archivePath, newPath);
        if (!overArchive)
            break;
        boxes().error(database_messages::newCsvFileIsArchive(m_archivePath));
    }

    if (!CreateCsvFile(newPath)) {
        boxes().error(database_messages::newCsvFileFailed(newPath));
        KeepDatabaseAtOldLocation();
        return;
    }
    const FileResult chain = m_host->Database().restartChain();
    boxes().information(withChainStart(database_messages::newCsvFileCreated(newPath), chain));
    // Saved last: a move that fails or is cancelled leaves the settings naming the old location.
    m_host->SaveDatabasePath(newPath);
    emit databaseMoved(newPath);
}

void DatabaseRelocation::KeepDatabaseAtOldLocation()
{
    const QString databasePath = m_host->Database().path();
    // Passing the database's own path makes the path change in CreateCsvFile harmless, and its
    // error box has already told the supervisor when this fails.
    if (!CreateCsvFile(databasePath)) {
        m_host->SetDatabaseUnavailable();
        return;
    }
    const FileResult chain = m_host->Database().restartChain();
    boxes().information(withChainStart(database_messages::keptAtOldLocation(databasePath), chain));
}

} // namespace records
