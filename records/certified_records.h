#pragma once

#include "certificate_statement.h"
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
    QByteArray chainValue; // empty when the chain has no entry for it
};

struct CertifiedRecords {
    QList<CertifiedRecord> records;
    bool chained = false; // the database has a chain file
    QString problem;      // empty when every record could be taken
};

// The records, each checked against its chain entry: a record that no
// longer matches the chain is never certified.
CertifiedRecords readCertifiedRecords(const RecordLines& lines, const QString& databasePath,
                                      const QList<qsizetype>& numbers);

// The statement's record as the database gives it now.
StatementRecord statementRecordOf(const CertifiedRecord& record);

// Whether the records a statement names still stand in the database as they
// did: one line per record that does not, and a failure when the database
// cannot be read.
struct DatabaseComparison {
    QStringList problems;
    QString failure;
};
DatabaseComparison compareWithDatabase(const CertificateStatement& statement, const QString& databasePath);

} // namespace records
