/*
 * Counts the records in a station's database file and hands them out in batches, paired with their
 * values from the chain file. refresh() comes first: it finds out whether there is a chain and
 * which generation the file is, and drops the stored positions when the file is no longer the one
 * read before. readAfter() then collects lines and has chainValuesFor() look up their entries.
 * Both files are read through scan(), whose cursors move past whole lines only.
 */
#include "record_feed.h"

#include "records/record_chain.h"
#include "records/record_lines.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace records::central {

namespace {

constexpr qint64 kChunk = 1 << 20;

qint64 fileIdentity(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return qint64(info.st_ino);
}

QByteArrayView withoutCr(QByteArrayView line)
{
    if (!line.isEmpty() && line.back() == '\r')
        line.chop(1);
    return line;
}

} // namespace

RecordFeed::RecordFeed(QString databasePath) : m_path(std::move(databasePath)) {}

void RecordFeed::setPath(const QString& databasePath)
{
    if (databasePath == m_path)
        return;
    // reset() leaves the generation alone, so it is cleared here.
    m_path = databasePath;
    m_generation.clear();
    reset();
}

void RecordFeed::reset()
{
    m_count = {};
    m_read = {};
    m_chainCursor = {};
    m_batchStart = {};
    m_chainBatchStart = {};
    m_fileId = -1;
}

// The offset moves past a line before `take` sees it, so the line on which `take` stops counts as
// read; the number is left to `take`. The view points into the chunk and must be copied to be
// kept.
template <typename Take>
bool RecordFeed::scan(QFile& file, Cursor& cursor, Take take)
{
    qint64 chunk = kChunk;
    for (;;) {
        if (!file.seek(cursor.offset))
            return false;
        const QByteArray bytes = file.read(chunk);
        if (bytes.isEmpty())
            return file.error() == QFile::NoError;
        const qint64 base = cursor.offset;
        qsizetype start = 0;
        for (;;) {
            const qsizetype lf = bytes.indexOf('\n', start);
            if (lf < 0)
                break;
            const QByteArrayView line = withoutCr(QByteArrayView(bytes).sliced(start, lf - start));
            start = lf + 1;
            cursor.offset = base + start;
            if (!take(cursor, line))
                return true;
        }
        if (start == 0) {
            // No whole line in the chunk: at the end of the file a line is
            // still being written; otherwise the line is longer than a chunk.
            if (bytes.size() < chunk)
                return true;
            // The offset has not moved, so the same place is read again at twice the size until
            // the line fits.
            chunk *= 2;
        } else {
            chunk = kChunk;
        }
    }
}

bool RecordFeed::refresh()
{
    chain::ChainState chain;
    const bool chained = chain::readChainState(chain::chainPathFor(m_path), chain) == chain::ReadStatus::Ok;
    QFile file(m_path);
    if (!file.exists()) {
        reset();
        m_chained = chained;
        m_generation = chained ? chain.start : QByteArray();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;

    QByteArray generation;
    if (chained) {
        generation = chain.start;
    } else {
        // A database without a chain is known by its first line, which
        // stays as long as the database does.
        const QByteArray first = file.readLine(64 * 1024);
        generation = first.isEmpty() ? QByteArray()
                                     : QByteArrayLiteral("unchained-") + chain::lineHash(withoutCr(first.trimmed()));
    }
    const qint64 id = fileIdentity(m_path);
    // Each of these makes the old positions void: another generation, another file under the same
    // name, or a file cut short, say to 500 bytes when counting had reached 900.
    if (generation != m_generation || id != m_fileId || file.size() < m_count.offset) {
        reset();
        m_generation = generation;
        m_fileId = id;
    }
    m_chained = chained;
    // Counting goes on from the last position. Header lines get no number, here as in readAfter(),
    // or the two would disagree.
    return scan(file, m_count, [](Cursor& cursor, QByteArrayView line) {
        if (!RecordLines::isHeaderLine(line))
            ++cursor.number;
        return true;
    });
}

bool RecordFeed::readAfter(qint64 after, int max, std::vector<FeedRecord>& out)
{
    out.clear();
    m_held = 0;
    m_heldMismatch = false;
    QFile file(m_path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Going back: after a batch of 101 to 150, asking again after 100 resumes at the batch's
    // start, while asking after 40 starts from the top of the file.
    if (after < m_read.number)
        m_read = m_batchStart.number <= after ? m_batchStart : Cursor{};

    Cursor resume = m_read; // where to go on from when a record must wait
    std::vector<Cursor> ends;
    const bool read = scan(file, m_read, [&](Cursor& cursor, QByteArrayView line) {
        if (RecordLines::isHeaderLine(line))
            return true;
        ++cursor.number;
        if (cursor.number <= after) {
            resume = cursor;
            return true;
        }
        out.push_back({cursor.number, line.toByteArray(), QByteArray()});
        ends.push_back(cursor);
        return qsizetype(out.size()) < max;
    });
    if (!read)
        return false;
    // An empty batch leaves the old start in place, so the batch before it can still be read
    // again.
    if (!out.empty())
        m_batchStart = resume;

    if (m_chained) {
        // A chain file that cannot be read leaves every record waiting,
        // as does one that is behind the database.
        chainValuesFor(out);
        // The list is cut at the first record without a value, so no number is skipped. If 103
        // lacks one among 101 to 105, 101 and 102 are returned, 103 is held and the next read goes
        // on after 102.
        std::size_t kept = 0;
        while (kept < out.size() && !out[kept].chainValue.isEmpty())
            ++kept;
        if (kept < out.size()) {
            m_held = out[kept].number;
            m_heldMismatch = m_mismatched == m_held;
            out.resize(kept);
            m_read = kept == 0 ? resume : ends[kept - 1];
        }
    }
    return true;
}

bool RecordFeed::chainValuesFor(std::vector<FeedRecord>& records)
{
    if (records.empty())
        return true;
    QFile file(chain::chainPathFor(m_path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The chain may have been read past a record that was held, so its entries are looked for
    // again from the last batch's start, or from the top when that lies too far on.
    if (records.front().number <= m_chainCursor.number)
        m_chainCursor = m_chainBatchStart.number < records.front().number ? m_chainBatchStart : Cursor{};
    m_chainBatchStart = m_chainCursor;
    m_mismatched = 0;

    // Paired by number, and only when the entry was made for this very
    // line: a chain that fell behind the database may number an entry for
    // the line after.
    std::size_t next = 0;
    std::size_t hashed = records.size(); // the record `hash` belongs to
    QByteArray hash;
    return scan(file, m_chainCursor, [&](Cursor& cursor, QByteArrayView line) {
        chain::Entry entry;
        if (!chain::parseEntry(line, entry))
            return true;
        const qint64 number = entry.number;
        cursor.number = number;
        // Records without an entry are passed over and keep an empty value, at which readAfter()
        // cuts the list.
        while (next < records.size() && records[next].number < number)
            ++next;
        if (next < records.size() && records[next].number == number) {
            if (hashed != next) {
                hash = chain::lineHash(records[next].line);
                hashed = next;
            }
            // On a mismatch `next` stays on this record, so a later entry with the same number can
            // still match it.
            if (entry.lineHash == hash)
                records[next++].chainValue = entry.value.toByteArray();
            else
                m_mismatched = number;
        }
        return next < records.size();
    });
}

} // namespace records::central
