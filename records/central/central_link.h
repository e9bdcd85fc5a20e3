#pragma once

#include "central_comparison.h"
#include "central_queries.h"
#include "central_settings.h"
#include "replication_status.h"

#include <QObject>
#include <QString>

#include <memory>

namespace records::central {

class CentralLookup;
class CentralReplicator;

// Where a station keeps what its link to the central database needs
// between starts.
struct CentralLinkFiles {
    QString settings;     // the program's settings file, section CentralDatabase
    QString mark;         // how far the server had confirmed (replication_mark.h)
    QString archiveQueue; // archives whose records may not all have arrived
    QString stationKey;   // the station's key file, whose public key the server keeps
};

// A station's link to the central database, without windows: the
// replication of its records, the status line, and the question whether a
// medium was destroyed at another station. Nothing happens while no central
// database is set.
class CentralLink : public QObject {
    Q_OBJECT
public:
    explicit CentralLink(CentralLinkFiles files, QObject* parent = nullptr);
    ~CentralLink() override;

    // Reads the settings file and the stored password and (re)starts with
    // the database at `databasePath`.
    void start(const QString& databasePath);
    // New settings were saved: starts again with them.
    void restart(const CentralSettings& settings);

    bool isOn() const { return m_replicator != nullptr; }
    const CentralSettings& settings() const { return m_settings; }

    // A record was stored (or its append failed and waits) in the database
    // at `databasePath`, which may have moved since the last one.
    void recordStored(const QString& databasePath);
    // The database was archived to `archivePath`: its records that have not
    // reached the server go from there, also after a restart.
    void databaseArchived(const QString& archivePath);
    // Asks about the serial number; `ownGeneration` is the database in use,
    // whose own records are not news.
    void askDestroyedBefore(const QString& mediaSerial, const QByteArray& ownGeneration);

    // The database at `databasePath` side by side with the server's copies
    // of its records (central_comparison.h); waits for the server, at most
    // a few seconds when it cannot be reached.
    CentralComparison compare(const QString& databasePath) const;

    // The status line; empty while the link is off.
    QString statusText() const;

signals:
    void statusChanged(const QString& text);
    // The first record of the serial number from another station or
    // another database of this one.
    void destroyedElsewhere(const QString& mediaSerial, const records::central::CentralRecord& record);

private:
    void showStatus(const ReplicationStatus& status);
    void takeAnswer(const QString& mediaSerial, const QList<CentralRecord>& found);

    CentralLinkFiles m_files;
    // Records stored since the replication last counted the file, and its
    // count then: they wait too, until it counts them.
    qint64 m_storedSince = 0;
    qint64 m_lastCounted = 0;
    ReplicationStatus m_replication;
    CentralSettings m_settings;
    QString m_databasePath;
    std::unique_ptr<CentralReplicator> m_replicator;
    std::unique_ptr<CentralLookup> m_lookup;
    QString m_askedSerial;
    QByteArray m_askedGeneration;
    QString m_status;
};

// The status bar note for a medium destroyed elsewhere: a note of its own,
// or `localNote` (the station's own finding) extended.
QString destroyedElsewhereNote(const QString& mediaSerial, const CentralRecord& record, const QString& localNote);

} // namespace records::central
