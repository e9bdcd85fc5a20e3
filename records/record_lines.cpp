#include "record_lines.h"

#include "platform/text_codec.h"

#include <QtAlgorithms>

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <sys/mman.h>
#include <unistd.h>

namespace records {

namespace {

// Pieces small enough to stay in the processor's cache until they are split.
constexpr qsizetype kPieceSize = 1 << 20;

// Room kept after a loaded file for the line break its last line may lack
// and for the records of this run, so appends seldom move the buffer.
qsizetype spareRoom(qsizetype size)
{
    return 1 + qMax<qsizetype>(64 * 1024, size / 128);
}

// A database of hundreds of megabytes loads markedly faster in huge pages:
// far fewer page faults while the file is copied in.
void adviseHugePages(QByteArray& bytes)
{
#ifdef MADV_HUGEPAGE
    if (bytes.capacity() < 8 * 1024 * 1024)
        return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
    auto end = begin + static_cast<std::uintptr_t>(bytes.capacity());
    begin = (begin + page - 1) & ~(page - 1);
    end &= ~(page - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(bytes);
#endif
}

// Calls found(position) for every LF in data[from, to), in order.
template <typename Found>
void forEachLineFeed(const char* data, qsizetype from, qsizetype to, Found found)
{
    qsizetype i = from;
#ifdef __SSE2__
    // 64 bytes at a time; a record line is a few hundred bytes, so most
    // blocks hold no line feed or one.
    const __m128i lineFeed = _mm_set1_epi8('\n');
    for (; i + 64 <= to; i += 64) {
        quint64 mask = 0;
        for (int part = 0; part < 4; ++part) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16 * part));
            const auto bits = static_cast<quint32>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeed)));
            mask |= static_cast<quint64>(bits) << (16 * part);
        }
        while (mask != 0) {
            found(i + qCountTrailingZeroBits(mask));
            mask &= mask - 1;
        }
    }
#endif
    const char* const end = data + to;
    for (const char* p = data + i; p < end;) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (lf == nullptr)
            break;
        found(lf - data);
        p = lf + 1;
    }
}

} // namespace

RecordLines::RecordLines()
{
    m_starts.push_back(0);
}

QByteArrayView RecordLines::rawLine(qsizetype index) const
{
    const qsizetype start = m_starts[static_cast<size_t>(index)];
    qsizetype end = m_starts[static_cast<size_t>(index) + 1] - 1;
    if (end > start && m_bytes.at(end - 1) == '\r')
        --end;
    return QByteArrayView(m_bytes.constData() + start, end - start);
}

QString RecordLines::line(qsizetype index) const
{
    return platform::decodeLine(rawLine(index));
}

void RecordLines::append(const QString& text)
{
    appendRaw(platform::encodeLine(text));
}

void RecordLines::appendRaw(QByteArrayView bytes)
{
    const qsizetype start = m_bytes.size();
    for (const char c : bytes) {
        if (c != '\r' && c != '\n')
            m_bytes.append(c);
    }
    m_bytes.append('\n');
    if (isHeaderLine(QByteArrayView(m_bytes.constData() + start, m_bytes.size() - start - 1)))
        m_headerLines.push_back(count());
    m_starts.push_back(m_bytes.size());
}

void RecordLines::clear()
{
    m_bytes.clear();
    m_starts.assign(1, 0);
    m_headerLines.clear();
}

void RecordLines::startSplitting(qsizetype expectedSize)
{
    m_starts.clear();
    m_headerLines.clear();
    // A record line is a few hundred bytes; reserving on the short side keeps
    // unused capacity small while avoiding most regrowth.
    m_starts.reserve(static_cast<size_t>(expectedSize / 128 + 16));
    m_starts.push_back(0);
    m_uncheckedStart = 0;
}

void RecordLines::splitLoaded(qsizetype from, qsizetype to)
{
    const char* data = m_bytes.constData();
    if (m_uncheckedStart >= 0 && m_uncheckedStart < to) {
        if (data[m_uncheckedStart] == 'R')
            m_headerLines.push_back(count());
        m_uncheckedStart = -1;
    }
    forEachLineFeed(data, from, to, [&](qsizetype lineFeed) {
        const qsizetype start = lineFeed + 1;
        m_starts.push_back(start);
        if (start == to)
            m_uncheckedStart = start;
        else if (data[start] == 'R')
            m_headerLines.push_back(count());
    });
}

void RecordLines::finishSplitting()
{
    if (!m_bytes.isEmpty() && !m_bytes.endsWith('\n')) {
        m_bytes.append('\n');
        m_starts.push_back(m_bytes.size());
    }
    m_uncheckedStart = -1;
}

void RecordLines::assign(QByteArray fileBytes)
{
    m_bytes = std::move(fileBytes);
    startSplitting(m_bytes.size());
    splitLoaded(0, m_bytes.size());
    finishSplitting();
}

bool RecordLines::load(qsizetype expectedSize, const Reader& read)
{
    RecordLines loaded;
    loaded.m_bytes.reserve(expectedSize + spareRoom(expectedSize));
    adviseHugePages(loaded.m_bytes);
    loaded.startSplitting(expectedSize);
    QByteArray& bytes = loaded.m_bytes;
    for (;;) {
        const qsizetype size = bytes.size();
        // One byte stays free for a missing last line break.
        if (bytes.capacity() - size < 2)
            bytes.reserve(size + spareRoom(size) + kPieceSize);
        const qsizetype room = qMin(kPieceSize, bytes.capacity() - size - 1);
        bytes.resize(size + room);
        const qsizetype got = read(bytes.data() + size, room);
        if (got < 0)
            return false;
        bytes.resize(size + got);
        if (got == 0)
            break;
        loaded.splitLoaded(size, size + got);
    }
    loaded.finishSplitting();
    *this = std::move(loaded);
    return true;
}

qsizetype RecordLines::recordNumberOfLine(qsizetype index) const
{
    const auto headersBefore = std::lower_bound(m_headerLines.begin(), m_headerLines.end(), index) - m_headerLines.begin();
    return index - qsizetype(headersBefore) + 1;
}

qsizetype RecordLines::indexOfNonHeaderLine(qsizetype k) const
{
    if (m_headerLines.empty())
        return k;
    // Header j stands before the k-th record line exactly when the number of
    // record lines before it, m_headerLines[j] - j, is at most k; that count
    // never falls as j grows, so the headers before it form a prefix.
    qsizetype lo = 0;
    qsizetype hi = headerLineCount();
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (m_headerLines[static_cast<size_t>(mid)] - mid <= k)
            lo = mid + 1;
        else
            hi = mid;
    }
    return k + lo;
}

} // namespace records
