#pragma once

#include "record_fields.h"
#include "record_lines.h"
#include "record_messages.h"

#include <QByteArray>
#include <QString>

namespace records {

// False when no file exists at the path. True when the file cannot be opened
// for reading and writing, or another process holds the exclusive lock that
// every append takes.
bool FileInUse(const QString& path);

struct FileResult {
    bool ok = true;
    QString systemError; // the operating system's reason when not ok
};

struct StoreResult {
    bool ok = true;
    qsizetype recordNumber = 0;
    // Records held in RecordLines whose append has not succeeded yet.
    qsizetype pendingCount = 0;
    QString systemError;
};

// The CSV database file at one path. The file is opened for each operation
// and closed before it returns; nothing stays open between runs.
//
// A record whose append fails is not lost: it stays in RecordLines and is
// held here, and the next append that succeeds writes it first, in order, so
// that the file's lines and the record numbers agree again.
class RecordDatabase {
public:
    explicit RecordDatabase(QString path = QString());

    const QString& path() const { return m_path; }
    // Records still waiting for the file follow the database to its new path.
    void setPath(const QString& path) { m_path = path; }

    bool exists() const;
    // Creates an empty file when there is none; an existing file is left as
    // it is.
    FileResult createEmpty() const;
    // Reads the whole file into `lines`; on failure `lines` is unchanged.
    FileResult load(RecordLines& lines) const;

    // The append behind StoreData: numbers the record by its position, adds
    // its line to `lines` whatever happens, then appends it, after any
    // records still waiting, with one write.
    StoreResult storeRecord(RecordLines& lines, const RecordFields& fields);
    // Appends the waiting records alone, e.g. before the file is copied.
    FileResult writePending();
    qsizetype pendingCount() const { return m_pendingCount; }
    // The waiting records' lines, each ended by CR LF, oldest first.
    QByteArrayView pendingLines() const { return m_pending; }
    // Forgets the waiting records, for when the database is replaced by an
    // empty file and RecordLines is emptied with it.
    void discardPending();

    // Each append reaches the disk before it returns; the benchmark turns
    // that off to measure the program's own cost.
    void setSyncEnabled(bool enabled) { m_sync = enabled; }

    QString writeErrorText() const { return csvWriteErrorText(m_path); }

private:
    FileResult appendToFile(QByteArrayView newLines);

    QString m_path;
    QByteArray m_pending; // waiting record lines, each ended by CR LF
    qsizetype m_pendingCount = 0;
    bool m_sync = true;
};

} // namespace records
