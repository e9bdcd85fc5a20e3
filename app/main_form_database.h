#pragma once

#include "records/ui/database_host.h"

namespace app {

class TMainForm;

// The main window's side of the database window.
class MainFormDatabaseHost final : public DatabaseHost {
public:
    explicit MainFormDatabaseHost(TMainForm& form) : m_form(form) {}

    records::RecordDatabase& Database() override;
    records::RecordLines& RecordLines() override;
    QString SavedDatabasePath() const override;
    void SaveDatabasePath(const QString& path) override;
    void RecordLinesChanged() override;
    void ClearEntryFields() override;
    void SetDatabaseUnavailable() override;
    void SendBehind() override;

private:
    TMainForm& m_form;
};

} // namespace app
