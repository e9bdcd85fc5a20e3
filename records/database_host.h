#pragma once

#include <QString>

namespace records {

class RecordDatabase;
class RecordLines;

// What the database window and its archive workflow work on in the main
// window: the database and its lines, the record list, the saved database
// path and the entry fields.
class DatabaseHost {
public:
    virtual ~DatabaseHost() = default;

    // The database in use; its path is DatabasePath.
    virtual records::RecordDatabase& Database() = 0;
    virtual records::RecordLines& RecordLines() = 0;

    // The database path the settings hold (String1), or DatabasePath when
    // the settings name none.
    virtual QString SavedDatabasePath() const = 0;
    // Puts `path` into String1 and writes the settings file.
    virtual void SaveDatabasePath(const QString& path) = 0;

    // RecordLines has changed: the record list shows it afresh.
    virtual void RecordLinesChanged() = 0;
    // The database cannot be used: the program closes at the main window's
    // next activation.
    virtual void SetDatabaseUnavailable() = 0;
    // Sends the main window behind the other windows.
    virtual void SendBehind() = 0;
};

} // namespace records
