#pragma once

#include "records/central/central_queries.h"
#include "records/central/central_settings.h"
#include "records/central/replication_status.h"

#include <QObject>
#include <QString>

#include <memory>

class QLabel;
class TCentralDatabaseForm;

namespace records::central {
class CentralLookup;
class CentralReplicator;
} // namespace records::central

namespace app {

class TMainForm;

// The main window's link to the central database: the replication of its
// records, its line in the status bar, and the question whether a medium
// was destroyed at another station. Nothing happens while no central
// database is set.
class MainFormCentral : public QObject {
    Q_OBJECT
public:
    explicit MainFormCentral(TMainForm& form);
    ~MainFormCentral() override;

    // The supervisor's window for the central database.
    TCentralDatabaseForm* window() const { return m_window.get(); }

    // Reads the settings file and the stored password and (re)starts.
    void start();
    // A record was stored (or its append failed and waits): send it.
    void recordStored();
    // Asks the central database about the serial number; the status bar
    // note is extended when the answer comes, if it still stands then.
    void askDestroyedBefore(const QString& mediaSerial);

    static QString settingsPath();

private:
    void restart(const records::central::CentralSettings& settings);
    void showStatus(const records::central::ReplicationStatus& status);
    void showDestroyedElsewhere(const QString& mediaSerial, const QList<records::central::CentralRecord>& found);

    TMainForm& m_form;
    records::central::CentralSettings m_settings;
    std::unique_ptr<TCentralDatabaseForm> m_window;
    std::unique_ptr<records::central::CentralReplicator> m_replicator;
    std::unique_ptr<records::central::CentralLookup> m_lookup;
    QLabel* m_statusLabel = nullptr;
    QString m_askedSerial;
    QString m_noteShown; // the status bar note when the question was asked
};

} // namespace app
