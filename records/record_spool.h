#pragma once

#include "record_database.h"

#include <QByteArrayList>
#include <QList>
#include <QString>

namespace records {

// Records that could not reach their database when the program closed (its
// share or removable medium had gone), kept in a file in the station's own
// folder until a start can write them to the database:
//
//   # TOLM Logger waiting records 1
//   # database <database path, percent-encoded>
//   <record line>
//   ...
//
// one "# database" section for each database with records waiting. The file
// is replaced whole on each change and synced, so it is either the old or
// the new one.
class RecordSpool {
public:
    explicit RecordSpool(QString filePath);

    const QString& filePath() const { return m_filePath; }

    struct Section {
        QString databasePath;
        QByteArrayList lines; // record lines without line breaks
    };
    // The sections in the file; none when there is no file. False when the
    // file is there but cannot be read.
    bool read(QList<Section>& sections, QString* systemError = nullptr) const;
    // Adds the waiting records (lines each ended by CR LF) of a database
    // after any it holds already.
    FileResult add(const QString& databasePath, QByteArrayView pendingLines);
    // Drops the records of one database; the file goes with the last.
    FileResult removeDatabase(const QString& databasePath);

private:
    FileResult write(const QList<Section>& sections);

    QString m_filePath;
};

// Closing with records still waiting for the database: one more try at the
// file, else the records go to the spool.
struct CloseOutcome {
    enum class Kind { NothingWaiting, Written, Spooled, NotSpooled };
    Kind kind = Kind::NothingWaiting;
    qsizetype count = 0;
    QString systemError;
    // The box to show; empty for none.
    QString text() const;
    QString databasePath;
    QString spoolPath;
};
CloseOutcome keepWaitingRecords(RecordDatabase& database, RecordSpool& spool);

// At start, before any new record: the spooled records of the database in
// use are written to it, numbered on from `lines`, and leave the spool.
struct SpoolOutcome {
    qsizetype written = 0;      // records now in the database
    qsizetype firstNumber = 0;  // their numbers
    qsizetype lastNumber = 0;
    qsizetype notWritten = 0;   // records of this database still spooled
    QString systemError;
    // Why the spool still holds this database's records although they are
    // in it; empty when it holds none of them.
    QString notRemoved;
    qsizetype forOthers = 0;    // records spooled for other databases
    QString otherDatabase;      // the first of those
};
SpoolOutcome writeSpooledRecords(RecordSpool& spool, RecordDatabase& database, RecordLines& lines);

} // namespace records
