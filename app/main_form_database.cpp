// What the database window does to the main window when the database is
// archived or moved.

#include "main_form_database.h"

#include "database_location.h"
#include "main_form.h"

#include "cvlib/cv_ini_file.h"

namespace app {

records::RecordDatabase& MainFormDatabaseHost::Database()
{
    return m_form.Database;
}

records::RecordLines& MainFormDatabaseHost::RecordLines()
{
    return m_form.RecordLines;
}

QString MainFormDatabaseHost::SavedDatabasePath() const
{
    const QString saved = m_form.CvIniFile->String1();
    return isDatabasePathConfigured(saved) ? saved : m_form.DatabasePath();
}

void MainFormDatabaseHost::SaveDatabasePath(const QString& path)
{
    m_form.CvIniFile->setString1(path);
    m_form.CvIniFile->SaveToIniFile();
}

void MainFormDatabaseHost::RecordLinesChanged()
{
    m_form.DestroyedMedia.reset();
    m_form.PopulateListBox();
}

void MainFormDatabaseHost::ClearEntryFields()
{
    m_form.ClearCompanyFields();
    m_form.ClearMediaFields();
    m_form.ClearMediaInfoFields();
}

void MainFormDatabaseHost::SetDatabaseUnavailable()
{
    m_form.DatabaseUnavailable = true;
}

void MainFormDatabaseHost::SendBehind()
{
    m_form.lower();
}

} // namespace app
