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
namespace chain {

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
};

enum class ReadStatus { Ok, Missing, Unreadable, Malformed };

// Reads the header and the last entry only, so a long chain opens at once.
ReadStatus readChainState(const QString& chainPath, ChainState& state);

// Copies a database's chain to go beside its archive copy, whole or not at
// all. True also when the database has no chain file.
bool copyChainFile(const QString& databasePath, const QString& archivePath);

} // namespace chain
} // namespace records
