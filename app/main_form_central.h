#pragma once

#include "records/central/central_queries.h"
#include "records/central/central_settings.h"
#include "records/central/replication_status.h"

#include <QObject>
#include <QString>

#include <memory>

class TCentralDatabaseForm;

namespace records::central {
class CentralLookup;
class CentralReplicator;
} // namespace records::central

namespace app {

class StationSession;

// The station's link to the central database: the replication of each
// record the session stores, the status line it gives the session, and the
// question whether a medium the session asks about was destroyed at another
// station. Nothing happens while no central database is set.
class MainFormCentral : public QObject {
    Q_OBJECT
public:
    MainFormCentral(StationSession& session, QObject* parent = nullptr);
    ~MainFormCentral() override;

    // The supervisor's window for the central database.
    TCentralDatabaseForm* window() const { return m_window.get(); }

    // Reads the settings file and the stored password and (re)starts.
    void start();
    // A record was stored (or its append failed and waits): send it.
    void recordStored();
    // Asks the central database about the serial number; the session's
    // destroyed-before note is extended when the answer comes, if it still
    // stands then.
    void askDestroyedBefore(const QString& mediaSerial);

    static QString settingsPath();

private:
    void restart(const records::central::CentralSettings& settings);
    void showStatus(const records::central::ReplicationStatus& status);
    void showDestroyedElsewhere(const QString& mediaSerial, const QList<records::central::CentralRecord>& found);

    StationSession& m_session;
    records::central::CentralSettings m_settings;
    std::unique_ptr<TCentralDatabaseForm> m_window;
    std::unique_ptr<records::central::CentralReplicator> m_replicator;
    std::unique_ptr<records::central::CentralLookup> m_lookup;
    QString m_askedSerial;
    QString m_noteShown; // the note when the question was asked
};

} // namespace app
