#pragma once

#include <QString>

// What the database window tells the supervisor.
namespace database_messages {

inline const QString ArchiveQuestion = QStringLiteral(
    "This will archive the current database and\r\nstart a new database in a SAME location\r\nwith the SAME file "
    "name\r\n\r\nClick 'Yes' to start a new database.\r\n\r\nClick 'No' to abort this operation");
inline const QString MoveQuestion = QStringLiteral(
    "This will archive the current database and\r\nstart a new database in a NEW location.\r\n\r\nClick 'Yes' to "
    "start a new database.\r\n\r\nClick 'No' to abort this operation");
inline const QString SelectArchiveFile = QStringLiteral("First Select a filename and location for the Archive File");
inline const QString SelectNewCsvFile = QStringLiteral("Now set a filename and location for the csv file.");
inline const QString ArchiveWriteError = QStringLiteral("Error Writing Archive File.\r\n\r\nPlease try again");

inline QString cannotRecreateCsvFile(const QString& databasePath)
{
    return QStringLiteral("Unable to create the CSV file.\r\n\r\nThe CSV File name is: \r\n") + databasePath
        + QStringLiteral("\r\n\r\nPlease check that this path is not write protected.\r\nIf a network drive location "
                         "is being used,\r\ncheck that this user is permitted to access it.");
}

inline QString cannotCreateCsvFile(const QString& path)
{
    return QStringLiteral("Unable to create the CSV file.\r\n\r\nCSV File Name:\r\n\r\n") + path
        + QStringLiteral("\r\n\r\n");
}

inline QString newCsvFileCreated(const QString& path)
{
    return QStringLiteral("A new csv file was created at:\r\n\r\n") + path;
}

inline QString newCsvFileFailed(const QString& path)
{
    return QStringLiteral("Failed to create a new csv at:\r\n\r\n") + path;
}

// Writing the archive (or its checksum file) over the database would lose
// the records.
inline QString archiveIsDatabase(const QString& databasePath)
{
    return QStringLiteral("The Archive File cannot be the database file itself.\r\n\r\nThe CSV File name is: \r\n")
        + databasePath + QStringLiteral("\r\n\r\nPlease choose another filename for the Archive File.");
}

// Writing the archive, its checksum or its chain copy over the database's
// record chain or the files beside it would lose the records' proof.
inline QString archiveIsBesideDatabase(const QString& databasePath)
{
    return QStringLiteral("The Archive File, and the .sha256 and .chain files written beside it, cannot take the "
                          "name of the database's record chain or of the files kept beside the database.\r\n\r\n"
                          "The CSV File name is: \r\n")
        + databasePath + QStringLiteral("\r\n\r\nPlease choose another filename for the Archive File.");
}

// The archive copy is in place, but its checksum or chain copy is not; the
// database was left as it was.
inline QString archiveCompanionNotInPlace(const QString& archivePath, const QString& companionPath,
                                          const QString& systemError)
{
    return QStringLiteral("The Archive File was written to:\r\n") + archivePath
        + QStringLiteral("\r\n\r\nbut this file could not be put beside it (") + systemError
        + QStringLiteral("):\r\n") + companionPath
        + QStringLiteral("\r\n\r\nThe database was not changed. Please try again.");
}

// Creating the new database over the archive just written would empty it.
inline QString newCsvFileIsArchive(const QString& archivePath)
{
    return QStringLiteral("The new csv file cannot be the Archive File just written.\r\n\r\nThe Archive File name "
                          "is: \r\n")
        + archivePath + QStringLiteral("\r\n\r\nPlease choose another filename for the csv file.");
}

// A move that found no new place keeps the database where it was, empty,
// since its records are in the archive.
inline QString keptAtOldLocation(const QString& databasePath)
{
    return QStringLiteral("The database stays at its old location.\r\n\r\nA new empty csv file was created "
                          "at:\r\n\r\n")
        + databasePath;
}

} // namespace database_messages
