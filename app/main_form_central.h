#pragma once

#include "records/central/central_queries.h"

#include <QObject>
#include <QString>

#include <memory>

class QLabel;
class TCentralDatabaseForm;
class TDatabaseForm;
class TMainForm;

namespace records::central {
class CentralLink;
}

// The main window's side of the central database (records/central): the
// link's line in the status bar, its "destroyed elsewhere" note, and the
// supervisor's window for it.
class MainFormCentral : public QObject {
    Q_OBJECT
public:
    explicit MainFormCentral(TMainForm& form);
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
    // Asks the central database about the serial number; the status bar
    // note is extended when the answer comes, if it still stands then.
    void askDestroyedBefore(const QString& mediaSerial);

    static QString settingsPath();

private:
    void showStatus(const QString& text);
    void showDestroyedElsewhere(const QString& mediaSerial, const records::central::CentralRecord& record);

    TMainForm& m_form;
    std::unique_ptr<TCentralDatabaseForm> m_window;
    records::central::CentralLink* m_link = nullptr;
    QLabel* m_statusLabel = nullptr;
    QString m_noteShown; // the status bar note when the question was asked
};
