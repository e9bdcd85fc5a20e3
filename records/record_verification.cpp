#include "record_verification.h"

#include "file_io.h"
#include "record_chain.h"
#include "record_fields.h"
#include "sha256.h"

#include "platform/text_codec.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace records::chain {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(VerifyReport)
};

using Digest = Sha256::Digest;
using file_io::FileDescriptor;

constexpr qsizetype kHexDigits = 64;
// The shortest entry line: "1 <64 hex> <64 hex>" and its line feed.
constexpr qint64 kShortestEntry = 1 + 1 + kHexDigits + 1 + kHexDigits + 1;
constexpr qsizetype kPieceSize = 4 << 20;
// Beyond this many, problems are counted but not listed.
constexpr qsizetype kMostListed = 10000;

bool parseDigest(QByteArrayView hex, Digest& digest)
{
    // Each hex digit's value, 16 for what is none: two are read per byte of
    // a million records' entries.
    static constexpr auto kDigitValue = [] {
        std::array<unsigned char, 256> table{};
        table.fill(16);
        for (unsigned char c = '0'; c <= '9'; ++c)
            table[c] = static_cast<unsigned char>(c - '0');
        for (unsigned char c = 'a'; c <= 'f'; ++c)
            table[c] = static_cast<unsigned char>(c - 'a' + 10);
        return table;
    }();
    if (hex.size() != kHexDigits)
        return false;
    const auto* digits = reinterpret_cast<const unsigned char*>(hex.data());
    unsigned char invalid = 0;
    for (size_t i = 0; i < digest.size(); ++i) {
        const unsigned char high = kDigitValue[digits[2 * i]];
        const unsigned char low = kDigitValue[digits[2 * i + 1]];
        invalid |= (high | low) & 16;
        digest[i] = static_cast<unsigned char>(high << 4 | (low & 15));
    }
    return invalid == 0;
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

// A file read front to back a piece at a time, line by line. A line is
// valid until the next call; one longer than a piece is gathered whole.
class LineReader {
public:
    explicit LineReader(int fd) : m_fd(fd), m_pieceSize(pieceSizeFor(fd)), m_piece(new char[size_t(m_pieceSize)]) {}

    // The next line without its LF; `ended` tells whether it had one. False
    // at the end, and on a read error (failed() then says so).
    bool next(QByteArrayView& line, bool& ended)
    {
        for (;;) {
            if (m_at < m_size) {
                const auto* found =
                    static_cast<const char*>(std::memchr(m_piece.get() + m_at, '\n', size_t(m_size - m_at)));
                if (found) {
                    const qsizetype end = found - m_piece.get();
                    if (m_carry.isEmpty()) {
                        line = QByteArrayView(m_piece.get() + m_at, end - m_at);
                    } else {
                        m_carry.append(m_piece.get() + m_at, end - m_at);
                        m_line.swap(m_carry);
                        m_carry.clear();
                        line = m_line;
                    }
                    m_at = end + 1;
                    ended = true;
                    return true;
                }
                m_carry.append(m_piece.get() + m_at, m_size - m_at);
                m_at = m_size;
            }
            if (m_atEnd)
                return false;
            const qsizetype got = file_io::readSome(m_fd, m_piece.get(), m_pieceSize);
            if (got < 0) {
                m_failed = true;
                m_atEnd = true;
                return false;
            }
            m_at = 0;
            m_size = got;
            if (got == 0) {
                m_atEnd = true;
                if (m_carry.isEmpty())
                    return false;
                m_line.swap(m_carry);
                m_carry.clear();
                line = m_line;
                ended = false;
                return true;
            }
        }
    }
    bool failed() const { return m_failed; }

private:
    // A small file is read in one piece of about its size, not in a piece
    // of the size a long one takes.
    static qsizetype pieceSizeFor(int fd)
    {
        struct stat info;
        if (::fstat(fd, &info) != 0)
            return kPieceSize;
        return qsizetype(std::clamp<qint64>(qint64(info.st_size) + 1, 64 * 1024, kPieceSize));
    }

    int m_fd;
    qsizetype m_pieceSize;
    std::unique_ptr<char[]> m_piece;
    qsizetype m_at = 0;
    qsizetype m_size = 0;
    QByteArray m_carry;
    QByteArray m_line;
    bool m_atEnd = false;
    bool m_failed = false;
};

// The record lines of a database as the program reads them: lines end at
// LF, one CR before it is not part of the line, a last line without a line
// break is a line. The archive header lines at the top are no records; any
// other line beginning with "R" is hidden from the record list and is
// reported, not chained. Each record's hash is handed to `record`.
class RecordHasher {
public:
    explicit RecordHasher(int fd) : m_reader(fd), m_header(platform::encodeLine(MakeFileHeader())) {}

    template <typename Record, typename Hidden>
    bool run(Record record, Hidden hidden)
    {
        QByteArrayView line;
        bool ended = false;
        bool atTop = true;
        qsizetype lineNumber = 0;
        while (m_reader.next(line, ended)) {
            ++lineNumber;
            if (ended && line.endsWith('\r'))
                line.chop(1);
            if (atTop && line == m_header)
                continue;
            atTop = false;
            if (line.startsWith('R')) {
                hidden(lineNumber);
                continue;
            }
            // A run of equal lines (blank ones, say) is hashed once.
            if (!m_haveLast || line.size() != m_last.size()
                || (!line.isEmpty() && std::memcmp(line.data(), m_last.constData(), size_t(line.size())) != 0)) {
                m_hash.reset();
                m_hash.addData(line);
                m_digest = m_hash.digest();
                m_last.resize(line.size());
                std::memcpy(m_last.data(), line.data(), size_t(line.size()));
                m_haveLast = true;
            }
            if (!record(m_digest))
                return true;
        }
        return !m_reader.failed();
    }

private:
    LineReader m_reader;
    QByteArray m_header;
    Sha256 m_hash;
    Digest m_digest{};
    QByteArray m_last;
    bool m_haveLast = false;
};

bool splitEntry(QByteArrayView line, qsizetype expectedNumber, Digest& lineHash, QByteArrayView& value);

// The chain file's entries, read and checked on a thread of their own while
// the database is hashed: each entry's line hash, whether its chain value
// follows from the one before, and the late marks. The line hashes are
// handed over through a ring of fixed size, so the memory a check takes
// does not grow with the chain.
class ChainReader {
public:
    ChainReader(int fd, qint64 fileSize, QByteArray start, qsizetype rememberedRecord)
        : m_fd(fd),
          m_mostEntries(qsizetype(fileSize / kShortestEntry + 1)),
          m_ringSize(std::min(m_mostEntries, kLargestRing)),
          m_ring(new Digest[size_t(m_ringSize)]),
          m_start(std::move(start)),
          m_rememberedRecord(rememberedRecord)
    {
        m_thread = std::thread([this] { run(); });
    }
    ~ChainReader() { join(); }
    ChainReader(const ChainReader&) = delete;
    ChainReader& operator=(const ChainReader&) = delete;

    // No more line hashes are taken: the reading goes on to the chain's end
    // without waiting for them.
    void stopTaking()
    {
        m_taken.store(kStopped, std::memory_order_release);
        m_taken.notify_all();
    }

    void join()
    {
        stopTaking();
        if (m_thread.joinable())
            m_thread.join();
    }

    // The line hash of entry k (0-based), asked for in order from 0 on;
    // waits until it is read. False when the chain has no such entry.
    bool lineHash(qsizetype k, Digest& digest)
    {
        for (;;) {
            const qsizetype progress = m_progress.load(std::memory_order_acquire);
            if (k < progress / 2) {
                digest = m_ring[size_t(k % m_ringSize)];
                if ((k + 1) % kHandOverStep == 0) {
                    m_taken.store(k + 1, std::memory_order_release);
                    m_taken.notify_all();
                }
                return true;
            }
            if (progress % 2 == 1)
                return false;
            m_progress.wait(progress, std::memory_order_acquire);
        }
    }

    // After join():
    qsizetype count() const { return m_progress.load() / 2; }
    qsizetype damagedEntry() const { return m_damagedEntry; }
    bool failed() const { return m_failed; }
    const std::vector<qsizetype>& altered() const { return m_altered; }
    const std::vector<qsizetype>& late() const { return m_late; }
    // The chain value after the remembered record's entry, when reached.
    const QByteArray& rememberedValue() const { return m_rememberedValue; }

private:
    static constexpr qsizetype kLargestRing = 64 * 1024;
    static constexpr qsizetype kHandOverStep = 1024;
    static constexpr qsizetype kStopped = std::numeric_limits<qsizetype>::max();

    // Twice the entries read, plus one once the reading is over: a waiter
    // sees every change, the last one too.
    void publish(qsizetype count, bool done = false)
    {
        m_progress.store(2 * count + (done ? 1 : 0), std::memory_order_release);
        m_progress.notify_all();
    }

    // Waits, when the ring is full, until the entries at its far end are
    // taken; they are published first, as the taker may be waiting for them.
    void makeRoomFor(qsizetype count)
    {
        qsizetype taken = m_taken.load(std::memory_order_acquire);
        if (count - taken < m_ringSize)
            return;
        publish(count);
        while (count - taken >= m_ringSize) {
            m_taken.wait(taken, std::memory_order_acquire);
            taken = m_taken.load(std::memory_order_acquire);
        }
    }

    void run()
    {
        LineReader reader(m_fd);
        QByteArrayView line;
        bool ended = false;
        std::array<char, kHexDigits> previous;
        std::memcpy(previous.data(), m_start.constData(), kHexDigits);
        Sha256 hash;
        qsizetype count = 0;
        while (reader.next(line, ended)) {
            // An entry torn by a crash, without its line feed, is no entry.
            if (!ended)
                break;
            if (line.isEmpty())
                continue;
            if (line.front() == '#') {
                qsizetype record = 0;
                if (parseLateMark(line, record))
                    m_late.push_back(record);
                continue;
            }
            // Entries appended while the file is read are left for the next
            // check.
            if (count >= m_mostEntries)
                break;
            Digest lineHash;
            QByteArrayView value;
            if (!splitEntry(line, count + 1, lineHash, value)) {
                m_damagedEntry = count;
                break;
            }
            makeRoomFor(count);
            m_ring[size_t(count % m_ringSize)] = lineHash;
            hash.reset();
            hash.addData(QByteArrayView(previous.data(), kHexDigits));
            hash.addData(line.sliced(line.indexOf(' ') + 1, kHexDigits));
            if (std::memcmp(hexOf(hash.digest()).data(), value.data(), kHexDigits) != 0)
                m_altered.push_back(count);
            std::memcpy(previous.data(), value.data(), kHexDigits);
            ++count;
            if (count == m_rememberedRecord)
                m_rememberedValue = value.toByteArray();
            if (count % kHandOverStep == 0)
                publish(count);
        }
        m_failed = reader.failed();
        publish(count, true);
    }

    int m_fd;
    qsizetype m_mostEntries;
    // As many as the chain file can hold, up to kLargestRing.
    qsizetype m_ringSize;
    std::unique_ptr<Digest[]> m_ring;
    QByteArray m_start;
    qsizetype m_rememberedRecord;
    std::atomic<qsizetype> m_progress{0};
    std::atomic<qsizetype> m_taken{0};
    qsizetype m_damagedEntry = -1;
    bool m_failed = false;
    std::vector<qsizetype> m_altered;
    std::vector<qsizetype> m_late;
    QByteArray m_rememberedValue;
    std::thread m_thread;
};

// An entry's line hash and chain value, when it is the entry expected.
bool splitEntry(QByteArrayView line, qsizetype expectedNumber, Digest& lineHash, QByteArrayView& value)
{
    Entry entry;
    if (!parseEntry(line, entry) || entry.number != expectedNumber)
        return false;
    value = entry.value;
    return parseDigest(entry.lineHash, lineHash);
}

// The line hashes of the first `count` entries, which the chain reader has
// found whole and in order; read again only for a database that does not
// match its chain.
bool readLineHashes(int chainFd, qsizetype count, std::vector<Digest>& hashes)
{
    hashes.clear();
    hashes.reserve(size_t(count));
    if (::lseek(chainFd, 0, SEEK_SET) != 0)
        return false;
    LineReader reader(chainFd);
    QByteArrayView line;
    bool ended = false;
    while (qsizetype(hashes.size()) < count && reader.next(line, ended)) {
        if (!ended)
            break;
        if (line.isEmpty() || line.front() == '#')
            continue;
        Digest lineHash;
        QByteArrayView value;
        if (!splitEntry(line, qsizetype(hashes.size()) + 1, lineHash, value))
            return false;
        hashes.push_back(lineHash);
    }
    return qsizetype(hashes.size()) == count;
}

// Digests kept by their first 128 bits, enough to tell lines apart: an open
// table, so memory stays near 24 bytes a distinct line.
class DigestTable {
public:
    explicit DigestTable(bool withPositions) : m_withPositions(withPositions) { grow(1024); }

    // The position first given for the digest; inserts `position` when new.
    qsizetype insert(const Digest& digest, qsizetype position)
    {
        if ((m_used + 1) * 10 > qsizetype(m_keys.size()) * 7)
            grow(m_keys.size() * 2);
        const size_t slot = find(keyOf(digest));
        if (!m_taken[slot]) {
            m_taken[slot] = true;
            m_keys[slot] = keyOf(digest);
            if (m_withPositions)
                m_positions[slot] = position;
            ++m_used;
            return position;
        }
        return m_withPositions ? m_positions[slot] : 0;
    }
    // The position of a digest, or -1.
    qsizetype position(const Digest& digest) const
    {
        const size_t slot = find(keyOf(digest));
        if (!m_taken[slot])
            return -1;
        return m_withPositions ? m_positions[slot] : 0;
    }

private:
    using Key = std::array<quint64, 2>;
    static Key keyOf(const Digest& digest)
    {
        Key key;
        std::memcpy(key.data(), digest.data(), sizeof key);
        return key;
    }
    size_t find(const Key& key) const
    {
        const size_t mask = m_keys.size() - 1;
        size_t slot = size_t(key[0]) & mask;
        while (m_taken[slot] && m_keys[slot] != key)
            slot = (slot + 1) & mask;
        return slot;
    }
    void grow(size_t size)
    {
        std::vector<Key> keys(size);
        std::vector<qsizetype> positions(m_withPositions ? size : 0);
        std::vector<bool> taken(size);
        keys.swap(m_keys);
        positions.swap(m_positions);
        taken.swap(m_taken);
        m_used = 0;
        for (size_t i = 0; i < taken.size(); ++i) {
            if (!taken[i])
                continue;
            const size_t slot = find(keys[i]);
            m_taken[slot] = true;
            m_keys[slot] = keys[i];
            if (m_withPositions)
                m_positions[slot] = positions[i];
            ++m_used;
        }
    }

    bool m_withPositions;
    std::vector<Key> m_keys;
    std::vector<qsizetype> m_positions;
    std::vector<bool> m_taken;
    qsizetype m_used = 0;
};

class ProblemList {
public:
    explicit ProblemList(VerifyReport& report) : m_report(report) {}

    void add(VerifyProblem::Kind kind, qsizetype record, qsizetype chainRecord = 0)
    {
        if (kind != VerifyProblem::Kind::HiddenLine)
            noteConcerned(record);
        QList<VerifyProblem>& problems = m_report.problems;
        // Runs of the same kind, such as the lines after a cut chain file,
        // make one problem.
        if (!problems.isEmpty() && m_lastListed && kind != VerifyProblem::Kind::OutOfOrder
            && kind != VerifyProblem::Kind::HiddenLine && problems.last().kind == kind && problems.last().lastRecord + 1 == record) {
            problems.last().lastRecord = record;
            return;
        }
        if (problems.size() >= kMostListed) {
            ++m_report.unlistedProblems;
            m_lastListed = false;
            return;
        }
        problems.append({kind, record, record, chainRecord});
        m_lastListed = true;
    }

    // Every record concerned once, whichever problems name it.
    void finish()
    {
        std::sort(m_concerned.begin(), m_concerned.end());
        qsizetype count = 0;
        qsizetype coveredTo = 0;
        for (const auto& [first, last] : m_concerned) {
            const qsizetype from = qMax(first, coveredTo + 1);
            if (last >= from)
                count += last - from + 1;
            coveredTo = qMax(coveredTo, last);
        }
        m_report.recordsConcerned = qMin(count, qMax(m_report.records, m_report.chained));
        std::stable_sort(m_report.problems.begin(), m_report.problems.end(),
                         [](const VerifyProblem& a, const VerifyProblem& b) {
                             const bool aHidden = a.kind == VerifyProblem::Kind::HiddenLine;
                             const bool bHidden = b.kind == VerifyProblem::Kind::HiddenLine;
                             return aHidden != bHidden ? bHidden : a.record < b.record;
                         });
    }

private:
    void noteConcerned(qsizetype record)
    {
        if (!m_concerned.empty() && m_concerned.back().second + 1 == record)
            m_concerned.back().second = record;
        else
            m_concerned.emplace_back(record, record);
    }

    VerifyReport& m_report;
    bool m_lastListed = true;
    std::vector<std::pair<qsizetype, qsizetype>> m_concerned;
};

QString recordsText(qsizetype first, qsizetype last)
{
    return first == last ? Text::tr("record %1").arg(first)
                         : Text::tr("records %1 to %2").arg(first).arg(last);
}

// Lines up the database's records with the chain's entries the way a
// difference of two texts does, walking both once: the database is hashed
// again, and the chain's line hashes are at hand.
bool compareWithChain(int databaseFd, const std::vector<Digest>& chainedHashes, ProblemList& problems)
{
    using Kind = VerifyProblem::Kind;
    const qsizetype m = qsizetype(chainedHashes.size());
    const Digest* chained = chainedHashes.data();

    DigestTable inChain(true);
    for (qsizetype j = 0; j < m; ++j)
        inChain.insert(chained[j], j);
    DigestTable inDatabase(false);
    if (::lseek(databaseFd, 0, SEEK_SET) != 0)
        return false;
    if (!RecordHasher(databaseFd).run([&](const Digest& digest) { inDatabase.insert(digest, 0); return true; },
                                      [](qsizetype) {}))
        return false;

    if (::lseek(databaseFd, 0, SEEK_SET) != 0)
        return false;
    qsizetype i = 0;
    qsizetype j = 0;
    const bool read = RecordHasher(databaseFd).run(
        [&](const Digest& record) {
            for (;;) {
                if (j == m) {
                    problems.add(Kind::ChainShorter, i + 1);
                    break;
                }
                if (record == chained[j]) {
                    ++j;
                    break;
                }
                const qsizetype chainPosition = inChain.position(record);
                const bool lineChained = chainPosition >= 0;
                const bool entryStored = inDatabase.position(chained[j]) >= 0;
                if (!lineChained && !entryStored) {
                    problems.add(Kind::Changed, i + 1);
                    ++j;
                    break;
                }
                if (lineChained && !entryStored) {
                    problems.add(Kind::Missing, j + 1);
                    ++j;
                    continue;
                }
                if (!lineChained) {
                    problems.add(Kind::Added, i + 1);
                    break;
                }
                problems.add(Kind::OutOfOrder, i + 1, chainPosition + 1);
                ++j;
                break;
            }
            ++i;
            return true;
        },
        [](qsizetype) {});
    for (; j < m; ++j)
        problems.add(Kind::Missing, j + 1);
    return read;
}

// The runs of consecutive record numbers in a list, sorted.
QList<std::pair<qsizetype, qsizetype>> runsOf(std::vector<qsizetype> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    QList<std::pair<qsizetype, qsizetype>> runs;
    for (const qsizetype n : numbers) {
        if (!runs.isEmpty() && runs.last().second + 1 == n)
            runs.last().second = n;
        else if (runs.isEmpty() || runs.last().second != n)
            runs.append({n, n});
    }
    return runs;
}

QString chainLostText(const QString& chainPath, const RememberedChain& remembered, ReadStatus status,
                      qsizetype found)
{
    if (status == ReadStatus::Missing) {
        return Text::tr("The chain file %1 has gone, but this station kept a chain for this database and "
                        "wrote %2 entries to it.")
            .arg(chainPath)
            .arg(remembered.chained);
    }
    if (found < remembered.chained) {
        return Text::tr("The chain file %1 holds %2 entries, but this station wrote %3 entries to it.")
            .arg(chainPath)
            .arg(found)
            .arg(remembered.chained);
    }
    return Text::tr("The chain file %1 is not the chain this station wrote: its first %2 entries are not the "
                    "ones this station wrote.")
        .arg(chainPath)
        .arg(remembered.chained);
}

} // namespace

QString VerifyProblem::text() const
{
    if (kind == Kind::HiddenLine) {
        return Text::tr("line %1 of the file: begins with \"R\" but is no archive header; the record list "
                        "does not show it and the chain does not cover it")
            .arg(record);
    }
    const QString which = recordsText(record, lastRecord);
    switch (kind) {
    case Kind::Changed:
        return which + Text::tr(": changed since it was stored");
    case Kind::Missing:
        return which + Text::tr(": missing from the database");
    case Kind::Added:
        return which + Text::tr(": added; the chain has no such record");
    case Kind::OutOfOrder:
        return which + Text::tr(": out of order; the chain has this line as record %1").arg(chainRecord);
    case Kind::ChainShorter:
        return which + Text::tr(": not in the chain file; the chain file is shorter than the database");
    case Kind::ChainAltered:
        return which + Text::tr(": the chain file's entry was altered");
    case Kind::HiddenLine:
        break;
    }
    return which;
}

VerifyReport::Verdict VerifyReport::verdict() const
{
    if (!chainLost.isEmpty())
        return Verdict::ChainLost;
    if (!failure.isEmpty())
        return Verdict::CannotCheck;
    if (!problems.isEmpty())
        return Verdict::Problems;
    if (!late.isEmpty() || waiting.first > 0)
        return Verdict::ChainedLate;
    return Verdict::Clean;
}

QStringList VerifyReport::problemLines() const
{
    QStringList lines;
    for (const VerifyProblem& problem : problems)
        lines.append(problem.text());
    if (unlistedProblems > 0)
        lines.append(Text::tr("... and %1 more problems").arg(unlistedProblems));
    for (const auto& [first, last] : late) {
        lines.append(recordsText(first, last)
                     + (first == last ? Text::tr(": chained late; its chain entry was lost in a crash and "
                                                 "written at the next start")
                                      : Text::tr(": chained late; their chain entries were lost in a crash "
                                                 "and written at the next start")));
    }
    if (waiting.first > 0) {
        const auto [first, last] = waiting;
        lines.append(recordsText(first, last)
                     + (first == last ? Text::tr(": waiting for its chain entry, lost in a crash; the program "
                                                 "writes it at its next start")
                                      : Text::tr(": waiting for their chain entries, lost in a crash; the program "
                                                 "writes them at its next start")));
    }
    return lines;
}

QString VerifyReport::summary() const
{
    if (!chainLost.isEmpty())
        return databasePath + QStringLiteral(": ") + chainLost;
    if (!failure.isEmpty())
        return failure;
    if (!problems.isEmpty()) {
        QStringList sentences;
        const auto firstRecord = std::find_if(problems.cbegin(), problems.cend(), [](const VerifyProblem& p) {
            return p.kind != VerifyProblem::Kind::HiddenLine;
        });
        if (firstRecord != problems.cend()) {
            sentences.append(Text::tr("%1: %2 of %3 records do not match the chain; the first concerns record "
                                      "%4.")
                                 .arg(databasePath)
                                 .arg(recordsConcerned)
                                 .arg(qMax(records, chained))
                                 .arg(firstRecord->record));
        }
        const qsizetype hidden = std::count_if(problems.cbegin(), problems.cend(), [](const VerifyProblem& p) {
            return p.kind == VerifyProblem::Kind::HiddenLine;
        });
        if (hidden > 0) {
            const VerifyProblem& first = problems[problems.size() - hidden];
            sentences.append(
                hidden == 1
                    ? Text::tr("%1: 1 line begins with \"R\" but is no archive header; the first is line %2.")
                          .arg(databasePath, QString::number(first.record))
                    : Text::tr("%1: %2 lines begin with \"R\" but are no archive header; the first is line %3.")
                          .arg(databasePath, QString::number(hidden), QString::number(first.record)));
        }
        return sentences.join(u' ');
    }
    QString text = waiting.first > 0
        ? Text::tr("%1: all %2 chained records match the chain.").arg(databasePath).arg(waiting.first - 1)
        : Text::tr("%1: all %2 records match the chain.").arg(databasePath).arg(records);
    if (!late.isEmpty()) {
        qsizetype count = 0;
        for (const auto& [first, last] : late)
            count += last - first + 1;
        text.chop(1);
        text += count == 1
            ? Text::tr("; 1 of them was chained late, after a crash (the first is record %1).").arg(late.first().first)
            : Text::tr("; %1 of them were chained late, after a crash (the first is record %2).")
                  .arg(QString::number(count), QString::number(late.first().first));
    }
    if (waiting.first > 0) {
        const qsizetype count = waiting.second - waiting.first + 1;
        text += count == 1
            ? Text::tr(" Record %1 waits for its chain entry after a crash.").arg(waiting.first)
            : Text::tr(" Records %1 to %2 wait for their chain entries after a crash.")
                  .arg(waiting.first)
                  .arg(waiting.second);
    }
    if (adopted > 0) {
        text += Text::tr(" Records 1 to %1 were already stored when this station started the chain; "
                         "from record %2 on, each was chained as it was stored.")
                    .arg(adopted)
                    .arg(adopted + 1);
    }
    return text;
}

VerifyReport verifyDatabase(const QString& databasePath, const std::optional<RememberedChain>& remembered)
{
    VerifyReport report;
    report.databasePath = databasePath;

    const FileDescriptor database(file_io::openFile(databasePath, O_RDONLY));
    if (!database.isOpen()) {
        const int error = errno;
        report.failure = error == ENOENT
            ? Text::tr("There is no database file at %1.").arg(databasePath)
            : Text::tr("The database cannot be read (%1): %2").arg(databasePath, file_io::errorText(error));
        return report;
    }
    ::posix_fadvise(database.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    const QString chainPath = chainPathFor(databasePath);
    ChainState header;
    const ReadStatus status = readChainState(chainPath, header);
    switch (status) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::Missing:
        if (remembered) {
            report.chainLost = chainLostText(chainPath, *remembered, status, 0);
            return report;
        }
        report.failure = Text::tr("There is no chain file beside the database (%1).").arg(chainPath);
        return report;
    case ReadStatus::Unreadable:
        report.failure = Text::tr("The chain file cannot be read (%1).").arg(chainPath);
        return report;
    case ReadStatus::Malformed:
        report.failure = Text::tr("The chain file is not a record chain (%1).").arg(chainPath);
        return report;
    }
    const FileDescriptor chainFile(file_io::openFile(chainPath, O_RDONLY));
    struct stat chainInfo;
    if (!chainFile.isOpen() || ::fstat(chainFile.get(), &chainInfo) != 0) {
        report.failure = Text::tr("The chain file cannot be read (%1): %2")
                             .arg(chainPath, file_io::errorText(errno));
        return report;
    }
    report.adopted = header.adopted;

    // One pass over both files, side by side; as long as every record's hash
    // is its entry's, nothing more is needed.
    ProblemList problems(report);
    ChainReader chain(chainFile.get(), chainInfo.st_size, header.start, remembered ? remembered->chained : -1);
    qsizetype records = 0;
    bool linesDiffer = false;
    qsizetype firstDiffering = -1;
    Digest newest{};
    const bool databaseRead = RecordHasher(database.get()).run(
        [&](const Digest& digest) {
            Digest entry;
            if (!linesDiffer && (!chain.lineHash(records, entry) || entry != digest)) {
                linesDiffer = true;
                firstDiffering = records;
                chain.stopTaking();
            }
            newest = digest;
            ++records;
            return true;
        },
        [&](qsizetype lineNumber) { problems.add(VerifyProblem::Kind::HiddenLine, lineNumber); });
    chain.join();
    report.records = records;
    report.chained = chain.count();
    if (!databaseRead) {
        report.failure = Text::tr("The database cannot be read (%1).").arg(databasePath);
        return report;
    }
    if (chain.failed()) {
        report.failure = Text::tr("The chain file cannot be read (%1).").arg(chainPath);
        return report;
    }
    if (chain.damagedEntry() >= 0) {
        report.failure = Text::tr("The chain file is damaged at its entry for record %1 (%2).")
                             .arg(chain.damagedEntry() + 1)
                             .arg(chainPath);
        return report;
    }

    if (remembered) {
        const bool same = header.start == remembered->start && report.chained >= remembered->chained
            && (remembered->chained == 0 ? true : chain.rememberedValue() == remembered->last);
        if (!same)
            report.chainLost = chainLostText(chainPath, *remembered, status, report.chained);
    }

    // Right after a crash between a record's database write and its chain
    // write, the newest records have no entries yet; this station noted
    // them before writing them, and writes their entries at its next start.
    const qsizetype unchained = records - report.chained;
    if (remembered && report.chainLost.isEmpty() && chain.altered().empty() && unchained > 0
        && unchained <= remembered->unchained && firstDiffering == report.chained
        && QByteArrayView(hexOf(newest).data(), kHexDigits) == remembered->newestHash) {
        report.waiting = {report.chained + 1, records};
        problems.finish();
        report.late = runsOf(chain.late());
        return report;
    }

    for (const qsizetype k : chain.altered())
        problems.add(VerifyProblem::Kind::ChainAltered, k + 1);
    if (linesDiffer || records != report.chained) {
        // Only a database that does not match is looked at closely.
        std::vector<Digest> chainedHashes;
        if (!readLineHashes(chainFile.get(), report.chained, chainedHashes)) {
            report.failure = Text::tr("The chain file cannot be read (%1).").arg(chainPath);
            return report;
        }
        if (!compareWithChain(database.get(), chainedHashes, problems)) {
            report.failure = Text::tr("The database cannot be read (%1).").arg(databasePath);
            return report;
        }
    }
    problems.finish();
    report.late = runsOf(chain.late());
    return report;
}

} // namespace records::chain
