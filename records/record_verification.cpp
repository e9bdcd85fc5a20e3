#include "record_verification.h"

#include "record_chain.h"
#include "record_database.h"
#include "record_lines.h"
#include "sha256.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>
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
    if (hex.size() != 64)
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

struct ChainEntry {
    Digest line;
};

struct ChainFile {
    QByteArray start;
    qsizetype adopted = 0;
    std::vector<ChainEntry> entries;
    QList<VerifyProblem> altered;
};

qsizetype parseNumber(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 18)
        return -1;
    qsizetype value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Reads the whole chain file and checks that each entry's chain value
// follows from the one before it. Returns an empty text or why the file
// cannot serve as a chain at all.
QString readChainFile(const QString& path, ChainFile& chain)
{
    QFile file(path);
    if (!file.exists())
        return QStringLiteral("There is no chain file beside the database (%1).").arg(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The chain file cannot be read (%1): %2").arg(path, file.errorString());
    const QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("The chain file cannot be read (%1): %2").arg(path, file.errorString());

    ChainState header;
    if (readChainState(path, header) != ReadStatus::Ok)
        return QStringLiteral("The chain file is not a record chain (%1).").arg(path);
    chain.start = header.start;
    chain.adopted = header.adopted;

    Sha256 hash;
    QByteArrayView previous = chain.start;
    qsizetype begin = 0;
    while (begin < contents.size()) {
        qsizetype end = contents.indexOf('\n', begin);
        // An entry torn by a crash, without its line feed, is not an entry.
        if (end < 0)
            break;
        const QByteArrayView line = QByteArrayView(contents).sliced(begin, end - begin);
        begin = end + 1;
        if (line.isEmpty() || line.front() == '#')
            continue;

        const qsizetype firstBlank = line.indexOf(' ');
        const qsizetype number = parseNumber(line.first(qMax<qsizetype>(firstBlank, 0)));
        const qsizetype expected = qsizetype(chain.entries.size()) + 1;
        ChainEntry entry;
        Digest value;
        if (firstBlank < 0 || line.size() != firstBlank + 1 + 64 + 1 + 64 || line[firstBlank + 65] != ' '
            || number != expected || !parseDigest(line.sliced(firstBlank + 1, 64), entry.line)
            || !parseDigest(line.sliced(firstBlank + 66, 64), value))
            return QStringLiteral("The chain file is damaged at its entry for record %1 (%2).")
                .arg(expected)
                .arg(path);

        hash.reset();
        hash.addData(previous);
        hash.addData(line.sliced(firstBlank + 1, 64));
        if (hash.digest() != value)
            chain.altered.append({VerifyProblem::Kind::ChainAltered, number, number});
        previous = line.sliced(firstBlank + 66, 64);
        chain.entries.push_back(entry);
    }
    return {};
}

// Lines the database holds as records, hashed.
std::vector<Digest> recordDigests(const RecordLines& lines)
{
    std::vector<Digest> digests;
    digests.reserve(size_t(lines.count()));
    Sha256 hash;
    for (qsizetype i = 0; i < lines.count(); ++i) {
        const QByteArrayView line = lines.rawLine(i);
        if (RecordLines::isHeaderLine(line))
            continue;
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
QList<VerifyProblem> compare(const std::vector<Digest>& records, const std::vector<ChainEntry>& entries)
{
    QList<VerifyProblem> problems;
    const size_t n = records.size();
    const size_t m = entries.size();
    size_t i = 0;
    size_t j = 0;
    while (i < n && j < m && records[i] == entries[j].line) {
        ++i;
        ++j;
    }
    if (i == n && j == m)
        return problems;

    std::vector<Digest> chained(m);
    for (size_t k = 0; k < m; ++k)
        chained[k] = entries[k].line;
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

    RecordLines lines;
    const RecordDatabase database(databasePath);
    if (!database.exists()) {
        report.failure = QStringLiteral("There is no database file at %1.").arg(databasePath);
        return report;
    }
    const FileResult loaded = database.load(lines);
    if (!loaded.ok) {
        report.failure = QStringLiteral("The database cannot be read (%1): %2").arg(databasePath, loaded.systemError);
        return report;
    }

    ChainFile chain;
    report.failure = readChainFile(chainPathFor(databasePath), chain);
    if (!report.failure.isEmpty())
        return report;

    const std::vector<Digest> records = recordDigests(lines);
    report.records = qsizetype(records.size());
    report.chained = qsizetype(chain.entries.size());
    report.adopted = chain.adopted;
    report.problems = chain.altered + compare(records, chain.entries);
    std::stable_sort(report.problems.begin(), report.problems.end(),
                     [](const VerifyProblem& a, const VerifyProblem& b) { return a.record < b.record; });
    return report;
}

} // namespace records::chain
