#include "record_verification.h"

#include "record_chain.h"
#include "record_database.h"
#include "record_lines.h"
#include "sha256.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <vector>

namespace records::chain {

namespace {

using Digest = Sha256::Digest;

struct DigestHash {
    size_t operator()(const Digest& digest) const
    {
        size_t value;
        std::memcpy(&value, digest.data(), sizeof value);
        return value;
    }
};

using Positions = std::unordered_map<Digest, qsizetype, DigestHash>;

constexpr qsizetype kHexDigits = 64;

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool parseDigest(QByteArrayView hex, Digest& digest)
{
    if (hex.size() != kHexDigits)
        return false;
    for (size_t i = 0; i < digest.size(); ++i) {
        const int high = hexValue(hex[qsizetype(2 * i)]);
        const int low = hexValue(hex[qsizetype(2 * i + 1)]);
        if (high < 0 || low < 0)
            return false;
        digest[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}

// The digest as the chain file writes it.
std::array<char, kHexDigits> hexOf(const Digest& digest)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::array<char, kHexDigits> hex;
    for (size_t i = 0; i < digest.size(); ++i) {
        hex[2 * i] = digits[digest[i] >> 4];
        hex[2 * i + 1] = digits[digest[i] & 15];
    }
    return hex;
}

bool sameHex(const std::array<char, kHexDigits>& hex, QByteArrayView text)
{
    return text.size() == kHexDigits && std::memcmp(hex.data(), text.data(), kHexDigits) == 0;
}

// A file's bytes: mapped where the system allows, so a large database is
// neither copied nor held twice; read whole otherwise.
class FileBytes {
public:
    bool open(const QString& path)
    {
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::ReadOnly))
            return false;
        const qint64 size = m_file.size();
        if (size == 0)
            return true;
        if (uchar* mapped = m_file.map(0, size)) {
            m_bytes = QByteArrayView(reinterpret_cast<const char*>(mapped), size);
            return true;
        }
        m_copy = m_file.readAll();
        m_bytes = m_copy;
        return m_file.error() == QFileDevice::NoError;
    }
    QByteArrayView bytes() const { return m_bytes; }
    QString errorString() const { return m_file.errorString(); }

private:
    QFile m_file;
    QByteArray m_copy;
    QByteArrayView m_bytes;
};

// The database's record lines, as RecordLines splits a file: lines end at
// LF, one CR before it is not part of the line, a last line without a line
// break is a line. Archive header lines are left out.
std::vector<QByteArrayView> recordLinesOf(QByteArrayView bytes)
{
    std::vector<QByteArrayView> lines;
    lines.reserve(size_t(bytes.size() / 200 + 1));
    qsizetype begin = 0;
    while (begin < bytes.size()) {
        const auto* found = static_cast<const char*>(
            std::memchr(bytes.data() + begin, '\n', size_t(bytes.size() - begin)));
        const qsizetype end = found ? found - bytes.data() : bytes.size();
        QByteArrayView line = bytes.sliced(begin, end - begin);
        if (found && line.endsWith('\r'))
            line.chop(1);
        if (!RecordLines::isHeaderLine(line))
            lines.push_back(line);
        begin = end + 1;
    }
    return lines;
}

// The chain file's entry lines; an entry torn by a crash, without its line
// feed, is not an entry.
std::vector<QByteArrayView> chainEntriesOf(QByteArrayView bytes)
{
    std::vector<QByteArrayView> entries;
    entries.reserve(size_t(bytes.size() / 140 + 1));
    qsizetype begin = 0;
    while (begin < bytes.size()) {
        const auto* found = static_cast<const char*>(
            std::memchr(bytes.data() + begin, '\n', size_t(bytes.size() - begin)));
        if (!found)
            break;
        const qsizetype end = found - bytes.data();
        const QByteArrayView line = bytes.sliced(begin, end - begin);
        if (!line.isEmpty() && line.front() != '#')
            entries.push_back(line);
        begin = end + 1;
    }
    return entries;
}

// An entry's hash and chain value, when it has the form
// "<number> <64 hex digits> <64 hex digits>" with the number expected.
bool splitEntry(QByteArrayView entry, qsizetype expectedNumber, QByteArrayView& lineHash, QByteArrayView& value)
{
    const qsizetype blank = entry.indexOf(' ');
    if (blank <= 0 || blank > 18 || entry.size() != blank + 1 + kHexDigits + 1 + kHexDigits
        || entry[blank + 1 + kHexDigits] != ' ')
        return false;
    qsizetype number = 0;
    for (const char c : entry.first(blank)) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    if (number != expectedNumber)
        return false;
    lineHash = entry.sliced(blank + 1, kHexDigits);
    value = entry.sliced(blank + 2 + kHexDigits, kHexDigits);
    for (qsizetype i = 0; i < kHexDigits; ++i) {
        if (hexValue(lineHash[i]) < 0 || hexValue(value[i]) < 0)
            return false;
    }
    return true;
}

// What one stretch of records showed in the single pass that a whole
// database normally needs.
struct PassOutcome {
    qsizetype damagedEntry = -1; // first entry that is not an entry, 0-based
    bool linesDiffer = false;
    QList<qsizetype> altered; // 0-based entries whose chain value does not follow
};

void checkStretch(const std::vector<QByteArrayView>& records, const std::vector<QByteArrayView>& entries,
                  QByteArrayView start, size_t from, size_t to, PassOutcome& outcome)
{
    Sha256 hash;
    QByteArrayView previousValue = start;
    if (from > 0) {
        QByteArrayView unused;
        if (!splitEntry(entries[from - 1], qsizetype(from), unused, previousValue)) {
            outcome.damagedEntry = qsizetype(from - 1);
            return;
        }
    }
    for (size_t k = from; k < to; ++k) {
        QByteArrayView lineHash;
        QByteArrayView value;
        if (!splitEntry(entries[k], qsizetype(k) + 1, lineHash, value)) {
            outcome.damagedEntry = qsizetype(k);
            return;
        }
        if (k < records.size() && !outcome.linesDiffer) {
            hash.reset();
            hash.addData(records[k]);
            if (!sameHex(hexOf(hash.digest()), lineHash))
                outcome.linesDiffer = true;
        }
        hash.reset();
        hash.addData(previousValue);
        hash.addData(lineHash);
        if (!sameHex(hexOf(hash.digest()), value))
            outcome.altered.append(qsizetype(k));
        previousValue = value;
    }
}

// Checks every entry and record once, the two halves side by side.
PassOutcome checkAll(const std::vector<QByteArrayView>& records, const std::vector<QByteArrayView>& entries,
                     QByteArrayView start)
{
    const size_t middle = entries.size() / 2;
    PassOutcome first;
    PassOutcome second;
    {
        std::thread secondHalf(checkStretch, std::cref(records), std::cref(entries), start, middle, entries.size(),
                               std::ref(second));
        checkStretch(records, entries, start, 0, middle, first);
        secondHalf.join();
    }
    PassOutcome all = first;
    if (all.damagedEntry < 0)
        all.damagedEntry = second.damagedEntry;
    all.linesDiffer = first.linesDiffer || second.linesDiffer || records.size() != entries.size();
    all.altered += second.altered;
    return all;
}

std::vector<Digest> digestsOf(const std::vector<QByteArrayView>& records)
{
    std::vector<Digest> digests;
    digests.reserve(records.size());
    Sha256 hash;
    for (const QByteArrayView line : records) {
        hash.reset();
        hash.addData(line);
        digests.push_back(hash.digest());
    }
    return digests;
}

Positions positionsOf(const std::vector<Digest>& digests)
{
    Positions positions;
    positions.reserve(digests.size());
    for (size_t i = 0; i < digests.size(); ++i)
        positions.emplace(digests[i], qsizetype(i));
    return positions;
}

void addProblem(QList<VerifyProblem>& problems, VerifyProblem::Kind kind, qsizetype record,
                qsizetype chainRecord = 0)
{
    // Runs of the same kind, such as the lines after a cut chain file, make
    // one problem.
    if (!problems.isEmpty() && kind != VerifyProblem::Kind::OutOfOrder && problems.last().kind == kind
        && problems.last().lastRecord + 1 == record) {
        problems.last().lastRecord = record;
        return;
    }
    problems.append({kind, record, record, chainRecord});
}

// Lines up the database's records with the chain's entries the way a
// difference of two texts does, walking both once.
QList<VerifyProblem> compare(const std::vector<Digest>& records, const std::vector<Digest>& chained)
{
    QList<VerifyProblem> problems;
    const size_t n = records.size();
    const size_t m = chained.size();
    size_t i = 0;
    size_t j = 0;
    while (i < n && j < m && records[i] == chained[j]) {
        ++i;
        ++j;
    }
    if (i == n && j == m)
        return problems;

    const Positions inChain = positionsOf(chained);
    const Positions inDatabase = positionsOf(records);

    while (i < n && j < m) {
        if (records[i] == chained[j]) {
            ++i;
            ++j;
            continue;
        }
        const auto chainPosition = inChain.find(records[i]);
        const bool lineChained = chainPosition != inChain.end();
        const bool entryStored = inDatabase.contains(chained[j]);
        if (!lineChained && !entryStored) {
            addProblem(problems, VerifyProblem::Kind::Changed, qsizetype(i) + 1);
            ++i;
            ++j;
        } else if (lineChained && !entryStored) {
            addProblem(problems, VerifyProblem::Kind::Missing, qsizetype(j) + 1);
            ++j;
        } else if (!lineChained) {
            addProblem(problems, VerifyProblem::Kind::Added, qsizetype(i) + 1);
            ++i;
        } else {
            addProblem(problems, VerifyProblem::Kind::OutOfOrder, qsizetype(i) + 1, chainPosition->second + 1);
            ++i;
            ++j;
        }
    }
    for (; i < n; ++i)
        addProblem(problems, VerifyProblem::Kind::ChainShorter, qsizetype(i) + 1);
    for (; j < m; ++j)
        addProblem(problems, VerifyProblem::Kind::Missing, qsizetype(j) + 1);
    return problems;
}

QString recordsText(qsizetype first, qsizetype last)
{
    return first == last ? QStringLiteral("record %1").arg(first)
                         : QStringLiteral("records %1 to %2").arg(first).arg(last);
}

} // namespace

QString VerifyProblem::text() const
{
    const QString which = recordsText(record, lastRecord);
    switch (kind) {
    case Kind::Changed:
        return which + QStringLiteral(": changed since it was stored");
    case Kind::Missing:
        return which + QStringLiteral(": missing from the database");
    case Kind::Added:
        return which + QStringLiteral(": added; the chain has no such record");
    case Kind::OutOfOrder:
        return which + QStringLiteral(": out of order; the chain has this line as record %1").arg(chainRecord);
    case Kind::ChainShorter:
        return which + QStringLiteral(": not in the chain file; the chain file is shorter than the database");
    case Kind::ChainAltered:
        return which + QStringLiteral(": the chain file's entry was altered");
    }
    return which;
}

QStringList VerifyReport::problemLines() const
{
    QStringList lines;
    for (const VerifyProblem& problem : problems)
        lines.append(problem.text());
    return lines;
}

QString VerifyReport::summary() const
{
    if (!failure.isEmpty())
        return failure;
    if (!problems.isEmpty()) {
        qsizetype count = 0;
        for (const VerifyProblem& problem : problems)
            count += problem.lastRecord - problem.record + 1;
        return QStringLiteral("%1: %2 of %3 records do not match the chain; the first concerns record %4.")
            .arg(databasePath)
            .arg(count)
            .arg(qMax(records, chained))
            .arg(problems.first().record);
    }
    QString text = QStringLiteral("%1: all %2 records match the chain.").arg(databasePath).arg(records);
    if (adopted > 0) {
        text += QStringLiteral(" Records 1 to %1 were already stored when this station started the chain; "
                               "from record %2 on, each was chained as it was stored.")
                    .arg(adopted)
                    .arg(adopted + 1);
    }
    return text;
}

VerifyReport verifyDatabase(const QString& databasePath)
{
    VerifyReport report;
    report.databasePath = databasePath;

    FileBytes database;
    if (!QFile::exists(databasePath)) {
        report.failure = QStringLiteral("There is no database file at %1.").arg(databasePath);
        return report;
    }
    if (!database.open(databasePath)) {
        report.failure = QStringLiteral("The database cannot be read (%1): %2").arg(databasePath, database.errorString());
        return report;
    }
    const QString chainPath = chainPathFor(databasePath);
    ChainState header;
    switch (readChainState(chainPath, header)) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::Missing:
        report.failure = QStringLiteral("There is no chain file beside the database (%1).").arg(chainPath);
        return report;
    case ReadStatus::Unreadable:
        report.failure = QStringLiteral("The chain file cannot be read (%1).").arg(chainPath);
        return report;
    case ReadStatus::Malformed:
        report.failure = QStringLiteral("The chain file is not a record chain (%1).").arg(chainPath);
        return report;
    }
    FileBytes chainFile;
    if (!chainFile.open(chainPath)) {
        report.failure = QStringLiteral("The chain file cannot be read (%1): %2").arg(chainPath, chainFile.errorString());
        return report;
    }

    const std::vector<QByteArrayView> records = recordLinesOf(database.bytes());
    const std::vector<QByteArrayView> entries = chainEntriesOf(chainFile.bytes());
    report.records = qsizetype(records.size());
    report.chained = qsizetype(entries.size());
    report.adopted = header.adopted;

    const PassOutcome pass = checkAll(records, entries, header.start);
    if (pass.damagedEntry >= 0) {
        report.failure = QStringLiteral("The chain file is damaged at its entry for record %1 (%2).")
                             .arg(pass.damagedEntry + 1)
                             .arg(chainPath);
        return report;
    }
    for (const qsizetype k : pass.altered)
        report.problems.append({VerifyProblem::Kind::ChainAltered, k + 1, k + 1});
    if (pass.linesDiffer) {
        // Only a database that does not match is looked at closely.
        std::vector<Digest> chained(entries.size());
        for (size_t k = 0; k < entries.size(); ++k)
            parseDigest(entries[k].sliced(entries[k].indexOf(' ') + 1, kHexDigits), chained[k]);
        report.problems += compare(digestsOf(records), chained);
    }
    std::stable_sort(report.problems.begin(), report.problems.end(),
                     [](const VerifyProblem& a, const VerifyProblem& b) { return a.record < b.record; });
    return report;
}

} // namespace records::chain
