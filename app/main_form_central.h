#pragma once

#include "records/central/central_queries.h"

#include <QObject>
#include <QString>

#include <memory>

class TCentralDatabaseForm;
class TDatabaseForm;

namespace records::central {
class CentralLink;
}

namespace app {

class StationSession;

// The station session's side of the central database (records/central):
// each record the session stores goes to the link, whose status line the
// session shows, and a medium the session asks about is asked about at the
// other stations too. Also the supervisor's window for it.
class MainFormCentral : public QObject {
    Q_OBJECT
public:
    MainFormCentral(StationSession& session, QObject* parent = nullptr);
    ~MainFormCentral() override;

    // The supervisor's window for the central database.
    TCentralDatabaseForm* window() const { return m_window.get(); }
    records::central::CentralLink& link() const { return *m_link; }

    // Archives made in the database window reach the server too, and its
    // "Verify Records" compares with the server's copies.
    void attachDatabaseWindow(TDatabaseForm* window);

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
    void showStatus(const QString& text);
    void showDestroyedElsewhere(const QString& mediaSerial, const records::central::CentralRecord& record);

    StationSession& m_session;
    std::unique_ptr<TCentralDatabaseForm> m_window;
    records::central::CentralLink* m_link = nullptr;
    QString m_noteShown; // the note when the question was asked
};

} // namespace app
