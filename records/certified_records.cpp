/*
 * Ties certificates to the record database and its record chain. readCertifiedRecords() collects
 * records for a new certificate, and only when the chain proves them up to the highest one asked
 * for; compareWithDatabase() holds the records of an existing statement against the database as it
 * is now. Both use readChainEntries() for the entries of single records and proofProblemThrough()
 * for the chain as a whole. The first gives up at the first problem and returns no records, while
 * the second notes at most one problem for each record and goes on. archivesBefore() follows
 * remembered chains back to older databases.
 */
#include "certified_records.h"

#include "record_chain.h"
#include "record_database.h"
#include "record_split.h"
#include "record_verification.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

namespace records {

namespace {

const QString kNoSuchRecord = QStringLiteral("Record %1 is not in the database, which holds %2 records.");
const QString kNotProved = QStringLiteral(
    "Record %1 cannot be certified: the record chain does not prove it. The check of the chain "
    "(TOLM_Logger --verify) finds: %2");
const QString kChainDiffers = QStringLiteral(
    "Record %1 does not match its entry in the record chain: it was changed after it was stored. "
    "Run TOLM_Logger --verify to see every difference.");
const QString kChainUnreadable = QStringLiteral("The record chain %1 cannot be read.");

struct ChainEntry {
    QByteArray lineHash;
    QByteArray value;
};

// The chain entries of the wanted records, read in one pass over the chain
// file. False when it cannot be read.
bool readChainEntries(const QString& chainPath, const std::set<qsizetype>& wanted,
                      std::map<qsizetype, ChainEntry>& entries)
{
    QFile file(chainPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The set is sorted, so its last element is the highest number wanted and reading can stop
    // once the chain gets there.
    const qsizetype last = wanted.empty() ? 0 : *wanted.rbegin();
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        chain::Entry entry;
        // A last line without its line feed may be an entry only partly written, so it is passed
        // over like any line that is not an entry.
        if (!line.endsWith('\n') || !chain::parseEntry(QByteArrayView(line).chopped(1), entry))
            continue;
        // The values are copied because `line` is gone after this turn of the loop.
        if (wanted.count(entry.number))
            entries[entry.number] = {entry.lineHash.toByteArray(), entry.value.toByteArray()};
        if (entry.number >= last)
            break;
    }
    // Tells a read error from the end of the file. A wanted record without an entry is no failure
    // here: it is just absent from `entries`, and the callers check for that.
    return file.error() == QFileDevice::NoError;
}

// The RecordLines index of record `number`, counting record lines only;
// -1 when there is no such record.
qsizetype lineOfRecord(const RecordLines& lines, qsizetype number)
{
    if (number < 1 || number > lines.count() - lines.headerLineCount())
        return -1;
    return lines.indexOfNonHeaderLine(number - 1);
}

// The statement facts that can be compared with a field of the database. "chain" and "line" are
// not among them, as compareWithDatabase() checks those against the chain entry and the raw line.
constexpr std::pair<const char*, RecordField> kFactFields[] = {
    {"date", RecordField::Date},
    {"time", RecordField::Time},
    {"media type", RecordField::MediaType},
    {"serial", RecordField::MediaSN},
    {"capacity", RecordField::MediaCapacity},
    {"part number", RecordField::MediaPN},
    {"classification", RecordField::MediaClass},
    {"asset tag", RecordField::MediaRemarks},
    {"owner", RecordField::MediaOwner},
    {"department", RecordField::MediaDepartment},
    {"operator", RecordField::Operator},
    {"company", RecordField::Company},
    {"site", RecordField::Site},
    {"supervisor", RecordField::Supervisor},
    {"machine", RecordField::Machine},
    {"model", RecordField::Model},
    {"machine serial", RecordField::SN},
    {"firmware", RecordField::FW},
    {"cycles", RecordField::Cycles},
    {"voltage", RecordField::CapacitorVoltage},
    {"field", RecordField::MagneticFieldGauss},
    {"result", RecordField::Result},
};

// A finding as the end of a sentence: one full stop.
QString sentence(QString finding)
{
    while (finding.endsWith(u'.'))
        finding.chop(1);
    return finding + u'.';
}

// A version 1 statement wrote its fields without commas.
QString v1FieldText(const QString& text)
{
    QString value = statementValue(text);
    value.replace(u',', u' ');
    return value.trimmed();
}

} // namespace

std::optional<RecordField> recordFieldOfFact(QByteArrayView key)
{
    for (const auto& [fact, field] : kFactFields) {
        if (key == QByteArrayView(fact))
            return field;
    }
    return std::nullopt;
}

// Gives the numbers in rising order without repeats: "9, 3-5, 4" becomes 3, 4, 5, 9. One bad
// piece, even an empty one from a trailing comma, refuses the whole text.
std::optional<QList<qsizetype>> parseRecordNumbers(const QString& text, QString* problem, qsizetype limit)
{
    // Twelve digits at most, so toLongLong() cannot overflow.
    static const QRegularExpression part(QStringLiteral("^\\s*([0-9]{1,12})\\s*(?:-\\s*([0-9]{1,12})\\s*)?$"));
    std::set<qsizetype> numbers;
    for (const QString& piece : text.split(u',')) {
        const QRegularExpressionMatch match = part.match(piece);
        // Without a match the captures are empty and read as 0; nothing is done with them before
        // hasMatch() is checked below.
        const qsizetype first = match.captured(1).toLongLong();
        const qsizetype last = match.captured(2).isEmpty() ? first : match.captured(2).toLongLong();
        if (!match.hasMatch() || first < 1 || last < first) {
            if (problem)
                *problem = QStringLiteral("\"%1\" is not a record number or a range of them such as 3-9.")
                               .arg(piece.trimmed());
            return std::nullopt;
        }
        // Checked before the range is filled in, so "1-999999999999" does not use up memory. A
        // range holds last - first + 1 numbers: with a limit of 5, "1-5" gives 4 and passes, "1-6"
        // gives 5 and is refused.
        if (last - first >= limit || qsizetype(numbers.size()) + (last - first) >= limit) {
            if (problem)
                *problem = QStringLiteral("A certificate names at most %1 records.").arg(limit);
            return std::nullopt;
        }
        for (qsizetype number = first; number <= last; ++number)
            numbers.insert(number);
    }
    return QList<qsizetype>(numbers.begin(), numbers.end());
}

// Nothing when the chain proves every record up to `last`; otherwise the reason and the record
// from which the proof fails. That record is not above `last` when `last` is at least 1, and the
// callers' lower_bound() relies on it.
std::optional<ProofProblem> proofProblemThrough(const QString& databasePath, qsizetype last,
                                                const std::optional<chain::RememberedChain>& remembered)
{
    const chain::VerifyReport report = chain::verifyDatabase(databasePath, remembered);
    // A check that could not be made, or a lost chain, leaves no record proved, so the problem
    // starts at record 1.
    if (!report.failure.isEmpty())
        return ProofProblem{1, report.failure};
    if (!report.chainLost.isEmpty())
        return ProofProblem{1, report.chainLost};
    for (const chain::VerifyProblem& problem : report.problems) {
        // Problems in records after `last` do not stand in the way of certifying the earlier ones.
        if (problem.record <= last)
            return ProofProblem{problem.record, problem.text()};
    }
    // With 10 records in the file and `last` at 12, the proof stops at record 11. The entries in
    // the chain are counted in the same way below.
    if (last > report.records)
        return ProofProblem{report.records + 1,
                            QStringLiteral("record %1 is not yet written to the database file").arg(report.records + 1)};
    if (last > report.chained)
        return ProofProblem{report.chained + 1,
                            QStringLiteral("record %1 has no entry in the record chain yet; it gets one when the "
                                           "program next starts")
                                .arg(report.chained + 1)};
    return std::nullopt;
}

CertifiedRecords readCertifiedRecords(const RecordLines& lines, const QString& databasePath,
                                      const QList<qsizetype>& numbers,
                                      const std::optional<chain::RememberedChain>& remembered)
{
    CertifiedRecords result;
    // Puts the numbers in order and drops repeats, so the result is in record order whatever order
    // was asked for.
    const std::set<qsizetype> wanted(numbers.begin(), numbers.end());
    if (wanted.empty())
        return result;
    // Every number is looked up before the chain is checked, so a number that does not exist is
    // reported as such and not as a fault of the chain.
    for (const qsizetype number : wanted) {
        if (lineOfRecord(lines, number) < 0) {
            result.problem = kNoSuchRecord.arg(number).arg(lines.count() - lines.headerLineCount());
            return result;
        }
    }
    if (const std::optional<ProofProblem> problem = proofProblemThrough(databasePath, *wanted.rbegin(), remembered)) {
        // Names the first wanted record the problem touches: with records 3 and 8 wanted and a
        // problem from 5 on, that is record 8.
        result.problem = kNotProved.arg(*wanted.lower_bound(problem->from)).arg(sentence(problem->finding));
        return result;
    }
    std::map<qsizetype, ChainEntry> entries;
    const QString chainPath = chain::chainPathFor(databasePath);
    if (!readChainEntries(chainPath, wanted, entries)) {
        result.problem = kChainUnreadable.arg(chainPath);
        return result;
    }
    for (const qsizetype number : wanted) {
        const qsizetype index = lineOfRecord(lines, number);
        // The hash is taken over the raw bytes of the line, not over the fields read from it, so a
        // change that does not show in any field still counts.
        const QByteArrayView raw = lines.rawLine(index);
        CertifiedRecord record;
        record.number = number;
        record.fields = viewerFields(lines.line(index));
        record.lineHash = chain::lineHash(raw);
        const auto entry = entries.find(number);
        // The lines in hand are the file's as it was proved.
        if (entry == entries.end() || record.lineHash != entry->second.lineHash) {
            result.problem = kChainDiffers.arg(number);
            // Records already collected are dropped, so that a caller cannot make a certificate
            // from part of what was asked for.
            result.records.clear();
            return result;
        }
        record.chainValue = entry->second.value;
        result.records.append(record);
    }
    return result;
}

// `failure` means the comparison could not be made, `problems` holds what differs in single
// records, and `chainProblem` says that the chain no longer proves them. A caller has to look at
// all three.
DatabaseComparison compareWithDatabase(const CertificateStatement& statement, const QString& databasePath,
                                       const std::optional<chain::RememberedChain>& remembered)
{
    DatabaseComparison comparison;
    RecordLines lines;
    const FileResult loaded = RecordDatabase(databasePath).load(lines);
    if (!loaded.ok) {
        comparison.failure = QStringLiteral("The database %1 cannot be read: %2").arg(databasePath, loaded.systemError);
        return comparison;
    }
    std::set<qsizetype> wanted;
    for (const StatementRecord& record : statement.records)
        wanted.insert(record.number);
    std::map<qsizetype, ChainEntry> entries;
    const QString chainPath = chain::chainPathFor(databasePath);
    // A chain file that does not exist is no failure here: `entries` stays empty, and the fields
    // can still be compared.
    if (!wanted.empty() && QFile::exists(chainPath) && !readChainEntries(chainPath, wanted, entries)) {
        comparison.failure = kChainUnreadable.arg(chainPath);
        return comparison;
    }

    for (const StatementRecord& certified : statement.records) {
        const qsizetype index = lineOfRecord(lines, certified.number);
        const QString which = QStringLiteral("Record %1: ").arg(certified.number);
        if (index < 0) {
            comparison.problems.append(which + QStringLiteral("missing from the database"));
            continue;
        }
        const RecordFields now = viewerFields(lines.line(index));
        QStringList differing;
        for (const StatementFact& fact : certified.facts) {
            const std::optional<RecordField> field = recordFieldOfFact(fact.key);
            // A fact without a field in the database, such as "reason", is passed over and not
            // reported.
            if (!field)
                continue;
            // The current field goes through the same clean-up as when the statement was written;
            // otherwise a tab or a space at the end would look like a change.
            const QString current = statement.version == 1 ? v1FieldText(now[*field]) : statementValue(now[*field]);
            if (current != fact.value)
                differing.append(factLabel(fact.key));
        }
        if (!differing.isEmpty()) {
            comparison.problems.append(which + QStringLiteral("its %1 %2 from the certificate")
                                                   .arg(differing.join(QStringLiteral(", ")),
                                                        differing.size() == 1 ? QStringLiteral("differs")
                                                                              : QStringLiteral("differ")));
            // Once a difference is found, the later checks of this record are skipped, as they
            // would mostly report the same change again.
            continue;
        }
        const auto entry = entries.find(certified.number);
        const QString chainValue = certified.value("chain");
        // A statement without a chain value is not held to one. When it has one, a missing chain
        // entry counts as a difference too.
        if (!chainValue.isEmpty() && (entry == entries.end() || entry->second.value != chainValue.toLatin1())) {
            comparison.problems.append(which + QStringLiteral("its chain value differs from the certificate"));
            continue;
        }
        const QByteArray lineHash = chain::lineHash(lines.rawLine(index));
        const QString certifiedLine = certified.value("line");
        // The line is held against the hash in the statement and against the one in the chain.
        // Version 1 statements have no "line" fact, so for them only the chain entry can show a
        // change outside the compared fields.
        if ((!certifiedLine.isEmpty() && certifiedLine.toLatin1() != lineHash)
            || (entry != entries.end() && entry->second.lineHash != lineHash))
            comparison.problems.append(which + QStringLiteral("changed since the certificate was made"));
    }
    if (!wanted.empty()) {
        // Asked even when every record matched, since an earlier record that was changed can break
        // the proof of the certified ones.
        if (const std::optional<ProofProblem> problem =
                proofProblemThrough(databasePath, *wanted.rbegin(), remembered)) {
            comparison.chainProblem =
                QStringLiteral("The record chain no longer proves the certified records from record %1 on: %2")
                    .arg(*wanted.lower_bound(problem->from))
                    .arg(sentence(problem->finding));
        }
    }
    return comparison;
}

// The older databases whose chains led up to this one, the most recent first.
QStringList archivesBefore(const QString& databasePath, const chain::ChainMemory& memory)
{
    QByteArray start;
    // The remembered start is preferred to the one in the chain file; with neither to be had,
    // there is nothing to follow and the list is empty.
    if (const std::optional<chain::RememberedChain> remembered = memory.recall(databasePath)) {
        start = remembered->start;
    } else {
        chain::ChainState state;
        if (chain::readChainState(chain::chainPathFor(databasePath), state) != chain::ReadStatus::Ok)
            return {};
        start = state.start;
    }
    QStringList archives;
    QString newer = databasePath;
    // Steps back one chain at a time: the archive whose last value is `start` comes just before
    // `newer`, and its own start then leads to the one before it.
    while (const std::optional<QString> archive = memory.chainEndingAt(start, newer)) {
        // Each chain starts from a fresh value or an older one's last, so
        // a loop means the memory was written by hand.
        if (archives.contains(*archive) || chain::ChainMemory::keyFor(databasePath) == *archive)
            break;
        archives.append(*archive);
        newer = *archive;
        start = memory.recall(*archive)->start;
    }
    return archives;
}

} // namespace records
