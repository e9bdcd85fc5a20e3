#pragma once

#include "records/database_host.h"

class QWidget;

namespace app {

class StationSession;

// What the database window works on: the session's database, lines and
// entries, and the main window it sends behind.
class MainFormDatabaseHost final : public records::DatabaseHost {
public:
    MainFormDatabaseHost(StationSession& session, QWidget& mainWindow) : m_session(session), m_mainWindow(mainWindow)
    {
    }

    records::RecordDatabase& Database() override;
    records::RecordLines& RecordLines() override;
    QString SavedDatabasePath() const override;
    void SaveDatabasePath(const QString& path) override;
    void RecordLinesChanged() override;
    void SetDatabaseUnavailable() override;
    void SendBehind() override;

private:
    StationSession& m_session;
    QWidget& m_mainWindow;
};

} // namespace app
