#pragma once

#include "chain_memory.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace records::chain {

// One thing wrong between a database and its chain, about one record or a
// run of records (numbers count records from 1), or about a line of the
// file that is no record.
struct VerifyProblem {
    enum class Kind {
        Changed,
        Missing,
        Added,
        OutOfOrder,
        ChainShorter,
        ChainAltered,
        HiddenLine, // `record` is the line's number in the file
    };
    Kind kind;
    qsizetype record = 0;
    qsizetype lastRecord = 0; // equal to record for a single one
    qsizetype chainRecord = 0; // out of order: where the chain has the line

    QString text() const;
};

struct VerifyReport {
    enum class Verdict {
        Clean,        // every record matches its chain
        ChainedLate,  // every record matches, some were chained late or
                      // wait for their entries after a crash
        Problems,     // records do not match
        CannotCheck,  // files missing, unreadable or damaged
        ChainLost,    // the chain is gone, shorter or other than the one this
                      // station remembers writing
    };

    QString databasePath;
    qsizetype records = 0; // record lines in the database
    qsizetype chained = 0; // entries in the chain file
    qsizetype adopted = 0;
    // The check could not be made at all: files missing or unreadable.
    QString failure;
    // The chain is not the one this station wrote: why, in one sentence.
    QString chainLost;
    QList<VerifyProblem> problems;
    // Problems past the listed ones, only counted.
    qsizetype unlistedProblems = 0;
    // Records whose entries were written late, as runs (first, last).
    QList<std::pair<qsizetype, qsizetype>> late;
    // Records stored just before a crash whose chain entries this station
    // writes at its next start (first, last); none when first is 0.
    std::pair<qsizetype, qsizetype> waiting{0, 0};
    // Records the problems concern, each counted once.
    qsizetype recordsConcerned = 0;

    Verdict verdict() const;
    bool ok() const { return verdict() == Verdict::Clean; }
    // One line per problem, then one per run of records chained late.
    QStringList problemLines() const;
    // One sentence: all well, or how many problems and the first record
    // concerned.
    QString summary() const;
};

// Checks the database against "<database>.chain"; changes no file. Given
// what this station remembers of the chain, a chain that is gone, shorter or
// other than that is reported as lost.
//
// Both files are read front to back in pieces, the chain on a thread of its
// own, never mapped: memory stays a fraction of the chain file's size
// however long the database, and a file cut short while it is read cannot
// stop the program. Only a database that does not match is read again to
// say where.
VerifyReport verifyDatabase(const QString& databasePath,
                            const std::optional<RememberedChain>& remembered = std::nullopt);

} // namespace records::chain
