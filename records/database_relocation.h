#pragma once

#include <QObject>
#include <QString>

namespace records {

class DatabaseHost;

// Empties the database into an archive the supervisor names, and starts it
// afresh: "Archive Database" where it is, "Move Database" where the
// supervisor says next. It asks and tells through the platform's message
// boxes and file dialogs and works on the station through its DatabaseHost;
// the database window starts it and shows what it reports.
class DatabaseRelocation : public QObject {
    Q_OBJECT
public:
    explicit DatabaseRelocation(QObject* parent = nullptr);

    // Until a host is handed over, neither workflow does anything.
    void setHost(DatabaseHost* host) { m_host = host; }

    // "Archive Database": once the supervisor agrees, archives the database
    // and starts it afresh, empty, at its path.
    void archiveAndStartAfresh();
    // "Move Database": once the supervisor agrees, archives the database and
    // starts a new one at the path chosen next; without a new path the
    // database starts afresh, empty, where it was.
    void archiveAndMove();

signals:
    // The database was copied to `archivePath` and its file removed.
    void databaseArchived(const QString& archivePath);
    // The database lives at `path` from now on, and the settings say so.
    void databaseMoved(const QString& path);
    // The main window went behind the others once the archive was dealt
    // with, so the window the supervisor works in comes to the front.
    void mainWindowSentBehind();
    // Copying a large database takes a moment: it runs between these two.
    void copyStarted();
    void copyFinished();

private:
    // The save dialog, opened in the folder of `suggestedPath` and offering
    // its name; an empty suggestion offers no name. An empty text when it
    // was cancelled.
    QString GetNewFileName(const QString& suggestedPath = QString());
    // True when an archive name was chosen and either the archive was
    // written and the database file removed, or there was no database to
    // archive. False, having told the supervisor why where it matters, when
    // the dialog was cancelled, the name was refused or writing failed.
    bool ArchiveExistingCsvFile();
    // Creates an empty file at the path and empties RecordLines and the
    // record list; false, after its own error box, when it cannot.
    bool CreateCsvFile(const QString& szFilePathname);
    // The second half of a move that found no new database: the database
    // starts afresh, empty, where it was.
    void KeepDatabaseAtOldLocation();

    DatabaseHost* m_host = nullptr;
    // The archive the last ArchiveExistingCsvFile wrote; empty when it wrote
    // none.
    QString m_archivePath;
};

} // namespace records
