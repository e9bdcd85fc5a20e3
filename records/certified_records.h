#pragma once

#include "certificate_statement.h"
#include "chain_memory.h"
#include "record_fields.h"
#include "record_lines.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace records {

// Record numbers as a user writes them: "7", "3-9", "1,4,12" or a mix such
// as "1-3, 7"; ascending, each once. Nothing, and the reason, for anything
// else or for more than `limit` records.
std::optional<QList<qsizetype>> parseRecordNumbers(const QString& text, QString* problem,
                                                   qsizetype limit = 100'000);

// A record a certificate names, as it stands in the database and its chain.
// Numbers count the database's record lines from 1 as the chain does,
// archive header lines left out.
struct CertifiedRecord {
    qsizetype number = 0;
    RecordFields fields; // trimmed, as the viewer shows them
    QByteArray chainValue; // the record's entry in the record chain
    QByteArray lineHash;   // SHA-256 of the record line, in hex
};

struct CertifiedRecords {
    QList<CertifiedRecord> records;
    QString problem; // empty when every record could be taken
};

// The records, each only when its proof holds: the database file holds it,
// and the record chain verifies from its start through it and agrees with
// what this station remembers writing. A record waiting to be written to
// the file, or for its chain entry, is not taken either.
CertifiedRecords readCertifiedRecords(const RecordLines& lines, const QString& databasePath,
                                      const QList<qsizetype>& numbers,
                                      const std::optional<chain::RememberedChain>& remembered);

// Why the record chain does not prove records 1 to `last`: the first record
// it fails for and what the check of the chain finds; nothing when it
// proves them all.
struct ProofProblem {
    qsizetype from = 1;
    QString finding;
};
std::optional<ProofProblem> proofProblemThrough(const QString& databasePath, qsizetype last,
                                                const std::optional<chain::RememberedChain>& remembered);

// The record field a statement's fact prints; nothing for facts that are
// not a field of the record line (the outcome, the chain value...).
std::optional<RecordField> recordFieldOfFact(QByteArrayView key);

// Whether the records a statement names still stand in the database as they
// did: one line per record that does not, the reason when the record chain
// no longer proves them, and a failure when the database cannot be read.
struct DatabaseComparison {
    QStringList problems;
    QString chainProblem;
    QString failure;
};
DatabaseComparison compareWithDatabase(const CertificateStatement& statement, const QString& databasePath,
                                       const std::optional<chain::RememberedChain>& remembered);

// The archives the database's record chain goes on from, newest first, as
// far as the station remembers them: archiving a database starts its next
// chain from the archive's last value.
QStringList archivesBefore(const QString& databasePath, const chain::ChainMemory& memory);

} // namespace records
