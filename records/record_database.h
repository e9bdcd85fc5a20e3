#pragma once

#include "chain_memory.h"
#include "file_io.h"
#include "record_chain.h"
#include "record_fields.h"
#include "record_lines.h"
#include "record_messages.h"

#include <QByteArray>
#include <QString>

namespace records {

// False when no file exists at the path. True when the file cannot be opened
// for reading and writing, or another process holds the exclusive lock that
// a program using the database holds. On a file system that cannot lock at
// all the file is used without the lock.
bool FileInUse(const QString& path);

enum class DatabaseAccess {
    Missing,  // no file at the path
    Free,     // this program may use it
    InUse,    // another program holds it
    ReadOnly, // it cannot be written
};
// FileInUse, told apart: a file that cannot be written is not "in use".
DatabaseAccess CheckDatabaseAccess(const QString& path);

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

// How the record chain beside the database stands.
enum class ChainHealth {
    None,       // no chain attached yet
    Whole,      // every record written is chained in the chain file
    Behind,     // entries wait to be written: the last chain write failed
    NotAChain,  // the chain file is damaged or unreadable; left as it is
    Lost,       // gone, shorter or other than the chain this station wrote
};

// The CSV database file at one path.
//
// The program holds the file open with its exclusive lock from the first
// operation that needs it until release() or a new path, so a second
// program on the same file is refused at its start rather than numbering
// records alongside this one. Where the file system cannot lock, each
// append first reads what others added since this program last wrote, and
// numbers on from there.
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
    // Records still waiting for the file follow the database to its new
    // path; the file of the old path is let go.
    void setPath(const QString& path);

    bool exists() const;
    // Creates an empty file when there is none; an existing file is left as
    // it is.
    FileResult createEmpty() const;
    // Reads the whole file into `lines`; on failure `lines` is unchanged.
    FileResult load(RecordLines& lines) const;

    // Opens the file and takes its lock now; fails while another program
    // holds it (inUse) or when the file cannot be opened for writing.
    struct HoldResult {
        bool ok = true;
        bool inUse = false;
        QString systemError;
    };
    HoldResult hold();
    // Lets the file go, e.g. when the program ends.
    void release();
    bool holdsFile() const { return m_file.isOpen(); }
    // Makes the file at path() an empty database held by this program: a
    // missing file is created, an existing one emptied, unless another
    // program holds it. RecordLines is the caller's to empty.
    FileResult startEmpty();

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
    // empty file and RecordLines is emptied with it, or the records are
    // kept elsewhere.
    void discardPending();
    // Appends records kept from an earlier run (record lines without line
    // breaks), renumbered to follow `lines`, in one write; all or none.
    // They are added to `lines` only once they are in the file.
    FileResult appendKeptRecords(RecordLines& lines, const QByteArrayList& keptLines);

    // The record chain beside the database (record_chain.h).
    //
    // attachChain reads where the chain stands, or starts one covering the
    // records already in `lines`; from then on every append chains the
    // records it writes. A chain file that is not a chain, and one that is
    // gone, shorter or other than the chain this station remembers writing,
    // is left alone and nothing is chained, so the loss stays visible. The
    // records this station stored whose entries a crash lost are chained
    // late, with a mark.
    FileResult attachChain(const RecordLines& lines);
    // After the database was replaced by an empty file: a new chain that
    // starts from where the old one ended.
    FileResult restartChain();
    bool chainAttached() const { return m_chainHealth == ChainHealth::Whole || m_chainHealth == ChainHealth::Behind; }
    ChainHealth chainHealth() const { return m_chainHealth; }
    const chain::ChainState& chainState() const { return m_chain; }
    // Chain entries whose write failed; written with the next append.
    bool chainBehind() const { return !m_chainPending.isEmpty(); }
    // The records the last attachChain chained late (0 and 0 for none).
    qsizetype lateFirst() const { return m_lateFirst; }
    qsizetype lateLast() const { return m_lateLast; }

    // Where the station remembers the chains it has written
    // (chain_memory.h); none by default.
    void setChainMemoryPath(const QString& filePath)
    {
        m_memory = chain::ChainMemory(filePath);
        m_memory.setSyncEnabled(m_sync);
    }
    std::optional<chain::RememberedChain> rememberedChain() const { return m_memory.recall(m_path); }
    // The database has been copied whole, with its chain file, to
    // `archivePath`: the station remembers that chain under the archive's
    // name, so that the chain the database starts next, which goes on from
    // it, leads to it. False with the reason when that cannot be noted.
    bool rememberArchive(const QString& archivePath, QString* systemError);

    // What the operator should know of the chain, in plain words; empty
    // while all is well.
    QString chainStatusText() const;
    // The box for a chain that is gone, shorter or other than remembered;
    // empty otherwise.
    QString chainLostText() const;

    // Each append reaches the disk before it returns; the benchmark turns
    // that off to measure the program's own cost.
    void setSyncEnabled(bool enabled)
    {
        m_sync = enabled;
        m_memory.setSyncEnabled(enabled);
    }

    QString writeErrorText() const { return csvWriteErrorText(m_path); }

private:
    // Makes m_file the locked file at m_path, opening it when needed; 0 or
    // the system's error number.
    int openHeld();
    // Locks `file` and keeps it as m_file; 0 or the system's error number.
    int takeFile(file_io::FileDescriptor file);
    // Without locks, what others appended since this program last wrote.
    FileResult readOthersLines(RecordLines& lines);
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
    // Tells the memory where the chain stands, with `unchained` records
    // (the newest with line hash `newestHash`) not yet in the chain file.
    void rememberChain(qsizetype unchained, const QByteArray& newestHash);
    // Checks the chain file against the remembered chain; chains late the
    // records a crash left without entries.
    void checkAgainstMemory(const RecordLines& lines);

    QString m_path;
    file_io::FileDescriptor m_file; // held with its lock while in use
    bool m_lockless = false;        // the file system cannot lock
    // The file's size when this program last read or wrote it; -1 before.
    mutable qint64 m_knownSize = -1;

    chain::ChainState m_chain;
    ChainHealth m_chainHealth = ChainHealth::None;
    QString m_chainError;           // why the chain is behind or not a chain
    QByteArray m_chainPending;      // entries not yet in the chain file
    qsizetype m_chainPendingCount = 0;
    qsizetype m_fileChained = 0;    // entries whole in the chain file
    QByteArray m_fileLast;          // the chain value after them
    // The chain file ends with a whole entry: this object wrote it so.
    bool m_chainEndsWhole = false;
    qsizetype m_lateFirst = 0;
    qsizetype m_lateLast = 0;
    chain::ChainMemory m_memory;
    std::optional<chain::RememberedChain> m_remembered; // as written last
    // What the memory said when the chain was found lost, for the box.
    std::optional<chain::RememberedChain> m_lostFrom;
    qsizetype m_lostFoundCount = -1; // entries found then; -1 when gone
    QString m_memoryError;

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
