// What the database window does to the station when the database is
// archived or moved.

#include "main_form_database.h"

#include "station_session.h"

#include <QWidget>

namespace app {

records::RecordDatabase& MainFormDatabaseHost::Database()
{
    return m_session.Database();
}

records::RecordLines& MainFormDatabaseHost::RecordLines()
{
    return m_session.RecordLines();
}

QString MainFormDatabaseHost::SavedDatabasePath() const
{
    return m_session.savedDatabasePath();
}

void MainFormDatabaseHost::SaveDatabasePath(const QString& path)
{
    m_session.saveDatabasePath(path);
}

void MainFormDatabaseHost::RecordLinesChanged()
{
    m_session.recordLinesReplaced();
}

void MainFormDatabaseHost::SetDatabaseUnavailable()
{
    m_session.setDatabaseUnavailable();
}

void MainFormDatabaseHost::SendBehind()
{
    m_mainWindow.lower();
}

} // namespace app
