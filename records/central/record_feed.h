#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <vector>

namespace records::central {

// One record as the central database receives it.
struct FeedRecord {
    qint64 number = 0;     // counted from 1 within its database
    QByteArray line;       // exactly as stored, without the line break
    QByteArray chainValue; // empty when the database has no chain
};

// Reads a station's records straight from its database file and the chain
// beside it, never from the window's copy, so it may run on any thread and
// sends only what has reached the disk. Only lines ended by a line break are
// taken: a line being written is left for the next read.
//
// It keeps where it stopped in both files, so reading on from there costs
// only the new lines and memory stays flat however long the file.
class RecordFeed {
public:
    explicit RecordFeed(QString databasePath);

    void setPath(const QString& databasePath);
    const QString& path() const { return m_path; }

    // Looks at the files again: the generation (the chain's start value),
    // and how many records the file holds. False when the file cannot be
    // read; a missing file holds no records.
    bool refresh();
    const QByteArray& generation() const { return m_generation; }
    qint64 recordCount() const { return m_count.number; }
    // The database has a chain that could be read.
    bool chained() const { return m_chained; }

    // Up to `max` records numbered after `after`, oldest first, each with
    // the chain value of the chain entry of its number whose line hash is
    // its own. A record without one (its entry not yet written, or made for
    // another line) ends the list and is named by heldRecord(). False when
    // a file cannot be read.
    bool readAfter(qint64 after, int max, std::vector<FeedRecord>& out);
    // The record that ended the last readAfter early; 0 when none did.
    qint64 heldRecord() const { return m_held; }
    // Its chain entry is there but was made for another line.
    bool heldForMismatch() const { return m_heldMismatch; }

private:
    struct Cursor {
        qint64 offset = 0; // the byte after the last whole line read
        qint64 number = 0; // records before `offset`
    };
    void reset();
    // Moves `cursor` over whole lines of `file`, collecting records while
    // `take` says so; stops at the end or when `take` returns false.
    template <typename Take>
    bool scan(QFile& file, Cursor& cursor, Take take);
    bool chainValuesFor(std::vector<FeedRecord>& records);

    QString m_path;
    QByteArray m_generation;
    bool m_chained = false;
    qint64 m_fileId = -1; // inode, to notice a replaced file
    Cursor m_count;       // how far the file has been counted
    Cursor m_read;        // where the last readAfter stopped
    Cursor m_chainCursor; // in the chain file: offset, last entry number
    // Where the last batch began in each file, so that a batch sent again
    // after a failure is read from there rather than from the start.
    Cursor m_batchStart;
    Cursor m_chainBatchStart;
    qint64 m_held = 0;
    bool m_heldMismatch = false;
    qint64 m_mismatched = 0; // a record whose numbered entry has another hash
};

} // namespace records::central
