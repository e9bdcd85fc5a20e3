#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace records::chain {

// One thing wrong between a database and its chain, about one record or a
// run of records (numbers count records from 1).
struct VerifyProblem {
    enum class Kind { Changed, Missing, Added, OutOfOrder, ChainShorter, ChainAltered };
    Kind kind;
    qsizetype record = 0;
    qsizetype lastRecord = 0; // equal to record for a single one
    qsizetype chainRecord = 0; // out of order: where the chain has the line

    QString text() const;
};

struct VerifyReport {
    QString databasePath;
    qsizetype records = 0; // record lines in the database
    qsizetype chained = 0; // entries in the chain file
    qsizetype adopted = 0;
    // The check could not be made at all: files missing or unreadable.
    QString failure;
    QList<VerifyProblem> problems;

    bool ok() const { return failure.isEmpty() && problems.isEmpty(); }
    QStringList problemLines() const;
    // One sentence: all well, or how many problems and the first record
    // concerned.
    QString summary() const;
};

// Checks the database against "<database>.chain"; changes no file.
VerifyReport verifyDatabase(const QString& databasePath);

} // namespace records::chain
