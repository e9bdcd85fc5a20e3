#include "certified_records.h"

#include "record_chain.h"
#include "record_database.h"
#include "record_split.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

namespace records {

namespace {

const QString kNoSuchRecord = QStringLiteral("Record %1 is not in the database, which holds %2 records.");
const QString kChainDiffers = QStringLiteral(
    "Record %1 does not match its entry in the record chain: it was changed after it was stored. "
    "Run TOLM_Logger --verify to see every difference.");
const QString kChainUnreadable = QStringLiteral("The record chain %1 cannot be read.");

struct ChainEntry {
    QByteArray lineHash;
    QByteArray value;
};

// The chain entries of the wanted records, read in one pass over the chain
// file. False when the file exists but cannot be read.
bool readChainEntries(const QString& chainPath, const std::set<qsizetype>& wanted,
                      std::map<qsizetype, ChainEntry>& entries, bool& exists)
{
    QFile file(chainPath);
    exists = file.exists();
    if (!exists)
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qsizetype last = wanted.empty() ? 0 : *wanted.rbegin();
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.isEmpty() || line.front() == '#' || !line.endsWith('\n'))
            continue;
        const QList<QByteArray> parts = line.trimmed().split(' ');
        bool ok = false;
        const qsizetype number = parts.value(0).toLongLong(&ok);
        if (!ok || parts.size() != 3)
            continue;
        if (wanted.count(number))
            entries[number] = {parts[1], parts[2]};
        if (number >= last)
            break;
    }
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

QString fieldText(const QString& text)
{
    // As the statement writes a field: one line, no commas, trimmed.
    QString value = text;
    for (QChar& c : value) {
        if (c.unicode() < 32 || c == QChar(0x7F) || c == u',')
            c = u' ';
    }
    return value.trimmed();
}

} // namespace

std::optional<QList<qsizetype>> parseRecordNumbers(const QString& text, QString* problem, qsizetype limit)
{
    static const QRegularExpression part(QStringLiteral("^\\s*([0-9]{1,12})\\s*(?:-\\s*([0-9]{1,12})\\s*)?$"));
    std::set<qsizetype> numbers;
    for (const QString& piece : text.split(u',')) {
        const QRegularExpressionMatch match = part.match(piece);
        const qsizetype first = match.captured(1).toLongLong();
        const qsizetype last = match.captured(2).isEmpty() ? first : match.captured(2).toLongLong();
        if (!match.hasMatch() || first < 1 || last < first) {
            if (problem)
                *problem = QStringLiteral("\"%1\" is not a record number or a range of them such as 3-9.")
                               .arg(piece.trimmed());
            return std::nullopt;
        }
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

CertifiedRecords readCertifiedRecords(const RecordLines& lines, const QString& databasePath,
                                      const QList<qsizetype>& numbers)
{
    CertifiedRecords result;
    const std::set<qsizetype> wanted(numbers.begin(), numbers.end());
    for (const qsizetype number : wanted) {
        if (lineOfRecord(lines, number) < 0) {
            result.problem = kNoSuchRecord.arg(number).arg(lines.count() - lines.headerLineCount());
            return result;
        }
    }
    std::map<qsizetype, ChainEntry> entries;
    const QString chainPath = chain::chainPathFor(databasePath);
    if (!readChainEntries(chainPath, wanted, entries, result.chained)) {
        result.problem = kChainUnreadable.arg(chainPath);
        return result;
    }
    for (const qsizetype number : wanted) {
        const QByteArrayView raw = lines.rawLine(lineOfRecord(lines, number));
        CertifiedRecord record;
        record.number = number;
        record.fields = viewerFields(lines.line(lineOfRecord(lines, number)));
        const auto entry = entries.find(number);
        if (entry != entries.end()) {
            if (chain::lineHash(raw) != entry->second.lineHash) {
                result.problem = kChainDiffers.arg(number);
                result.records.clear();
                return result;
            }
            record.chainValue = entry->second.value;
        }
        result.records.append(record);
    }
    return result;
}

StatementRecord statementRecordOf(const CertifiedRecord& record)
{
    return {record.number,
            fieldText(record.fields[RecordField::Date]),
            fieldText(record.fields[RecordField::Time]),
            fieldText(record.fields[RecordField::MediaSN]),
            fieldText(record.fields[RecordField::Result]),
            record.chainValue};
}

DatabaseComparison compareWithDatabase(const CertificateStatement& statement, const QString& databasePath)
{
    DatabaseComparison comparison;
    RecordLines lines;
    const FileResult loaded = RecordDatabase(databasePath).load(lines);
    if (!loaded.ok) {
        comparison.failure = QStringLiteral("The database %1 cannot be read: %2").arg(databasePath, loaded.systemError);
        return comparison;
    }
    QList<qsizetype> numbers;
    for (const StatementRecord& record : statement.records)
        numbers.append(record.number);
    std::set<qsizetype> wanted(numbers.begin(), numbers.end());
    std::map<qsizetype, ChainEntry> entries;
    bool chained = false;
    const QString chainPath = chain::chainPathFor(databasePath);
    if (!readChainEntries(chainPath, wanted, entries, chained)) {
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
        CertifiedRecord now;
        now.number = certified.number;
        now.fields = viewerFields(lines.line(index));
        const auto entry = entries.find(certified.number);
        if (entry != entries.end())
            now.chainValue = entry->second.value;
        StatementRecord current = statementRecordOf(now);
        if (current.date != certified.date || current.time != certified.time
            || current.mediaSerial != certified.mediaSerial || current.result != certified.result) {
            comparison.problems.append(which + QStringLiteral("its date, time, media serial number or result differ "
                                                              "from the certificate"));
            continue;
        }
        if (certified.chainValue.isEmpty())
            continue;
        if (entry == entries.end() || entry->second.value != certified.chainValue) {
            comparison.problems.append(which + QStringLiteral("its chain value differs from the certificate"));
            continue;
        }
        if (chain::lineHash(lines.rawLine(index)) != entry->second.lineHash)
            comparison.problems.append(which + QStringLiteral("changed since the certificate was made"));
    }
    return comparison;
}

} // namespace records
