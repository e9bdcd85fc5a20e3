#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace records {

// A record chain ties every record line of a database to the one before it,
// so that a changed, removed, added or moved line shows.
//
// It lives beside the database in "<database>.chain", a text file of its own
// that only ever grows:
//
//   # TOLM Logger record chain 1
//   # start <64 hex digits>
//   # adopted <n>
//   <record number> <SHA-256 of the line> <chain value>
//   ...
//   # late <record number>
//   <record number> <SHA-256 of the line> <chain value>
//   ...
//
// Records are the database's lines that are not archive header lines (those
// begin with "R"), counted from 1. A line's hash is the SHA-256 of its bytes
// exactly as stored, without the line break. A chain value is the SHA-256 of
// the previous chain value followed by the line's hash, both as the 64
// lower-case hexadecimal digits written in the file; the first record's
// previous value is the start value. A new database starts from a random
// value of its own (chains of earlier versions all started from
// ChainSeed(), and stay valid); the database that follows an archive starts
// from the archive's last chain value, so the chain runs on across archives.
// "adopted" counts the records that were already in the database when the
// chain was started for it: the chain vouches for them only from then on.
//
// "# late <n>" stands directly before the entry of record n when that entry
// was written late: the program had stored the record, but its entry was
// lost (a crash between the two writes) and was written at the next start.
// Like every line that begins with "#", it is no entry: readers that know
// nothing of it read the entries as before, and the entry itself has the
// form of any other. Every entry ends with a line feed; a last line without
// one was torn by a crash and is no entry.
namespace chain {

// 64 lower-case hexadecimal digits: a hash or chain value as the file
// writes it.
bool isHexValue(QByteArrayView text);
// A record count or number as the program writes it: decimal digits, no
// sign, no leading zero, at most 18 of them.
bool parseCount(QByteArrayView text, qsizetype& value);

// An entry line, "<record number> <line hash> <chain value>", without its
// line feed. The chain is read in one way only: the reader at start and the
// reader of a check take the same lines as entries.
struct Entry {
    qsizetype number = 0;
    QByteArrayView lineHash; // 64 hex digits, within the line
    QByteArrayView value;    // likewise
};
bool parseEntry(QByteArrayView line, Entry& entry);

// SHA-256 of the text "TOLM Logger record chain", in hex: where every chain
// of earlier versions started.
QByteArray ChainSeed();
// 256 random bits in hex, from the system's random source: the start of a
// new database's chain, so that no two databases share one.
QByteArray newChainStart();
QByteArray lineHash(QByteArrayView line);
QByteArray nextChainValue(QByteArrayView previousValue, QByteArrayView lineHashHex);

QString chainPathFor(const QString& databasePath);

// Where a chain file stands: enough to append to it without reading it all.
struct ChainState {
    QByteArray start;      // the start value
    qsizetype adopted = 0; // records already there when the chain began
    qsizetype count = 0;   // records chained so far
    QByteArray last;       // the last chain value; the start value when none

    // The header lines of a new chain file with this start and adoption.
    QByteArray headerText() const;
    // Chains one more record line and returns its entry line, ended by LF.
    QByteArray chainLine(QByteArrayView line);
    // The same, preceded by the line that marks the entry as written late.
    QByteArray lateChainLine(QByteArrayView line);
};

// The late mark of record n: "# late <n>".
QByteArray lateMark(qsizetype record);
// The record a late mark names; false when the line is no late mark.
bool parseLateMark(QByteArrayView line, qsizetype& record);

enum class ReadStatus { Ok, Missing, Unreadable, Malformed };

// Reads the header and the last whole entry only, so a long chain opens at
// once. A torn piece after the last whole line is passed over however long
// it is; a file without the header lines whole, or whose last whole line
// is neither an entry nor a "#" line, is Malformed.
ReadStatus readChainState(const QString& chainPath, ChainState& state);

// The chain value after `record` entries (the start value for 0), read
// backwards from the end; false when the file has no such entry or cannot
// be read.
bool chainValueAfter(const QString& chainPath, const ChainState& state, qsizetype record, QByteArray& value);

} // namespace chain
} // namespace records
