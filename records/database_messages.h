#pragma once

#include <QCoreApplication>
#include <QString>

// What archiving and moving the database tell the supervisor.
namespace records::database_messages {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(DatabaseMessages)
};

// The save dialog's file types.
inline QString saveDialogFilter()
{
    return Text::tr("CSV File (*.csv);;Text File (*.txt)");
}

inline QString ArchiveQuestion()
{
    return Text::tr("This will archive the current database and\r\nstart a new database in a SAME location\r\nwith "
                    "the SAME file name\r\n\r\nClick 'Yes' to start a new database.\r\n\r\nClick 'No' to abort this "
                    "operation");
}
inline QString MoveQuestion()
{
    return Text::tr("This will archive the current database and\r\nstart a new database in a NEW location.\r\n\r\n"
                    "Click 'Yes' to start a new database.\r\n\r\nClick 'No' to abort this operation");
}
inline QString SelectArchiveFile()
{
    return Text::tr("First Select a filename and location for the Archive File");
}
inline QString SelectNewCsvFile()
{
    return Text::tr("Now set a filename and location for the csv file.");
}
inline QString ArchiveWriteError()
{
    return Text::tr("Error Writing Archive File.\r\n\r\nPlease try again");
}

inline QString cannotRecreateCsvFile(const QString& databasePath)
{
    return Text::tr("Unable to create the CSV file.\r\n\r\nThe CSV File name is: \r\n%1\r\n\r\nPlease check that "
                    "this path is not write protected.\r\nIf a network drive location is being used,\r\ncheck that "
                    "this user is permitted to access it.")
        .arg(databasePath);
}

inline QString cannotCreateCsvFile(const QString& path)
{
    return Text::tr("Unable to create the CSV file.\r\n\r\nCSV File Name:\r\n\r\n%1\r\n\r\n").arg(path);
}

inline QString newCsvFileCreated(const QString& path)
{
    return Text::tr("A new csv file was created at:\r\n\r\n%1").arg(path);
}

// After "Archive Database": where the records went and that a new database
// took the old one's place.
inline QString databaseArchived(const QString& archivePath, const QString& databasePath)
{
    return Text::tr("The database was archived to:\r\n\r\n%1\r\n\r\nwith its checksum (.sha256) and record chain "
                    "(.chain) beside it.\r\n\r\nA new, empty database was started at:\r\n\r\n%2\r\n\r\nIts "
                    "records are numbered from 1 again; its record chain goes on from the archive's.")
        .arg(archivePath, databasePath);
}
inline QString nothingToArchive(const QString& databasePath)
{
    return Text::tr("There was no database file to archive.\r\n\r\nA new, empty database was started "
                    "at:\r\n\r\n%1")
        .arg(databasePath);
}
inline QString archiveNotRemembered(const QString& archivePath, const QString& systemError)
{
    return Text::tr("The station could not note where the archive went (%1).\r\n\r\nA certificate of the "
                    "archived records is checked against the archive by naming it: TOLM_Logger "
                    "--check-certificate FILE --database \"%2\"")
        .arg(systemError, archivePath);
}
// Added to the box above when the new database's chain could not be begun.
inline QString chainNotStarted(const QString& systemError)
{
    return Text::tr("The start of its record chain could not be written yet (%1); it is written again with the "
                    "next record.")
        .arg(systemError);
}

inline QString newCsvFileFailed(const QString& path)
{
    return Text::tr("Failed to create a new csv at:\r\n\r\n%1").arg(path);
}

// Writing the archive (or its checksum file) over the database would lose
// the records.
inline QString archiveIsDatabase(const QString& databasePath)
{
    return Text::tr("The Archive File cannot be the database file itself.\r\n\r\nThe CSV File name is: \r\n%1"
                    "\r\n\r\nPlease choose another filename for the Archive File.")
        .arg(databasePath);
}

// Writing the archive, its checksum or its chain copy over the database's
// record chain or the files beside it would lose the records' proof.
inline QString archiveIsBesideDatabase(const QString& databasePath)
{
    return Text::tr("The Archive File, and the .sha256 and .chain files written beside it, cannot take the "
                    "name of the database's record chain or of the files kept beside the database.\r\n\r\n"
                    "The CSV File name is: \r\n%1\r\n\r\nPlease choose another filename for the Archive File.")
        .arg(databasePath);
}

// The archive copy is in place, but its checksum or chain copy is not; the
// database was left as it was.
inline QString archiveCompanionNotInPlace(const QString& archivePath, const QString& companionPath,
                                          const QString& systemError)
{
    return Text::tr("The Archive File was written to:\r\n%1\r\n\r\nbut this file could not be put beside it (%2):"
                    "\r\n%3\r\n\r\nThe database was not changed. Please try again.")
        .arg(archivePath, systemError, companionPath);
}

// Creating the new database over the archive just written would empty it.
inline QString newCsvFileIsArchive(const QString& archivePath)
{
    return Text::tr("The new csv file cannot be the Archive File just written.\r\n\r\nThe Archive File name "
                    "is: \r\n%1\r\n\r\nPlease choose another filename for the csv file.")
        .arg(archivePath);
}

// A move that found no new place keeps the database where it was, empty,
// since its records are in the archive.
inline QString keptAtOldLocation(const QString& databasePath)
{
    return Text::tr("The database stays at its old location.\r\n\r\nA new empty csv file was created "
                    "at:\r\n\r\n%1")
        .arg(databasePath);
}

} // namespace records::database_messages
