#pragma once

#include "record_chain.h"
#include "record_fields.h"
#include "record_lines.h"
#include "record_messages.h"

#include <QByteArray>
#include <QString>

namespace records {

// False when no file exists at the path. True when the file cannot be opened
// for reading and writing, or another process holds the exclusive lock that
// every append takes. On a file system that cannot lock at all the file is
// used without the lock.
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
// that the file's lines and the record numbers agree again. When a failed
// append has left part of its text in the file and it cannot be taken back,
// the next append finishes that text instead of writing it again.
class RecordDatabase {
public:
    explicit RecordDatabase(QString path = QString());

    const QString& path() const { return m_path; }
    // Records still waiting for the file follow the database to its new path.
    void setPath(const QString& path)
    {
        m_path = path;
        m_chainEndsWhole = false;
    }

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

    // The record chain beside the database (record_chain.h). attachChain
    // reads where the chain stands, or starts one covering the records
    // already in `lines`; from then on every append chains the records it
    // writes. A chain file that is not a chain is left alone and nothing is
    // chained, so its damage stays visible to the check.
    FileResult attachChain(const RecordLines& lines);
    // After the database was replaced by an empty file: a new chain that
    // starts from where the old one ended.
    FileResult restartChain();
    bool chainAttached() const { return m_chainAttached; }
    const chain::ChainState& chainState() const { return m_chain; }
    // Chain entries whose write failed; written with the next append.
    bool chainBehind() const { return !m_chainPending.isEmpty(); }

    // Each append reaches the disk before it returns; the benchmark turns
    // that off to measure the program's own cost.
    void setSyncEnabled(bool enabled) { m_sync = enabled; }

    QString writeErrorText() const { return csvWriteErrorText(m_path); }

private:
    FileResult appendToFile(QByteArrayView newLines);
    // Before an append: compares the file from m_tornAt with the text the
    // torn append set out to write. When the file holds the start of that
    // text and nothing after it, `onFile` is how much; otherwise the torn
    // append is forgotten, and the waiting records whole in the file with it.
    FileResult checkTornAppend(int fd, qint64 fileSize, qint64& onFile);
    // Drops the waiting records that lie whole within the first `written`
    // bytes of m_pending.
    void dropWrittenPending(qint64 written);
    void forgetTornAppend();

    // Chains the lines of `written` (each ended by CR LF) and appends their
    // entries to the chain file.
    void chainWritten(QByteArrayView written);
    FileResult appendChainText();

    QString m_path;
    chain::ChainState m_chain;
    bool m_chainAttached = false;
    QByteArray m_chainPending; // entries not yet in the chain file
    // The chain file ends with a whole entry: this object wrote it so.
    bool m_chainEndsWhole = false;
    QByteArray m_pending; // waiting record lines, each ended by CR LF
    qsizetype m_pendingCount = 0;
    // Where a failed append that could not be taken back began, and the line
    // break it wrote ahead of the waiting records; -1 when there is none.
    // From there the file holds the start of m_tornLead + m_pending.
    qint64 m_tornAt = -1;
    QByteArray m_tornLead;
    bool m_sync = true;
};

} // namespace records
