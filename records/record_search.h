#pragma once

#include "record_lines.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <map>
#include <vector>

namespace records {

// What the search box looks through: for every record line its record
// number, date, media owner, media serial number and media part number,
// trimmed and case-folded in one compact buffer, so that a keystroke at a
// million records scans tens of megabytes rather than the whole database.
//
// A query matches a record when it equals the record's number, or when the
// media owner, the media serial number or the media part number contains
// it, letters compared without regard to case; the date (as the list shows
// it) too, unless the query is digits alone, which every year holds. Blanks
// and control characters around the query do not count; an empty query
// matches nothing (the list then shows every record).
//
// Indexing a million records takes a few hundred milliseconds, so the
// window's thread indexes in slices (update(lines, 20'000) from a timer until
// it returns true, about 10 ms each) and brings the index up to date before
// a query; a keystroke then filters in tens of milliseconds.
class RecordSearchIndex {
public:
    // Indexes the lines added since the last call, at most `maxLines` of
    // them; true when the index has caught up with `lines`. Lines that were
    // taken away (a database emptied or replaced) start the index afresh.
    bool update(const RecordLines& lines, qsizetype maxLines = -1);
    // Forgets everything, for a database that was replaced by another.
    void clear();

    qsizetype indexedLines() const { return qsizetype(m_blockStarts.size()) - 1; }
    bool upToDate(const RecordLines& lines) const { return indexedLines() == lines.count(); }

    // The query as the index compares it: trimmed, case-folded, UTF-8.
    static QByteArray foldQuery(QStringView query);

    // The RecordLines indices of the matching records, ascending. `within`,
    // when given, holds the text matches of a query that `folded` contains:
    // only those can match again, so typing on narrows the last result
    // instead of scanning everything.
    struct Matches {
        std::vector<qsizetype> byText;   // date, media owner, serial or part number
        std::vector<qsizetype> byNumber; // the record number
    };
    Matches find(const QByteArray& folded, const std::vector<qsizetype>* within = nullptr) const;

private:
    void addLine(QByteArrayView raw, qsizetype index);
    // The lines, of all or of `within`, whose block holds the query.
    std::vector<qsizetype> scan(const QByteArray& folded, const std::vector<qsizetype>* within) const;

    // Per line: "\x02" date "\x03" owner "\x03" serial "\x03" part number
    // "\x03"; nothing for an archive header line. m_blockStarts[i] is where
    // line i's block begins, the last entry the buffer's end.
    QByteArray m_keys;
    std::vector<qsizetype> m_blockStarts{0};
    // Lines whose record number is not their position (index + 1), which
    // only a file edited by hand or holding header lines has.
    std::multimap<QByteArray, qsizetype> m_unusualNumbers;
    std::vector<qsizetype> m_numberNotPosition;
};

// The search box's filter: the lines to show for what is typed, the record
// whose number it is first, then the others newest first, narrowing the
// previous result while the query only grows.
class RecordFilter {
public:
    // False when the query is empty: every record is shown.
    bool active() const { return !m_folded.isEmpty(); }
    // Filters for `query`; the result is valid until the next call.
    const std::vector<qsizetype>& apply(const RecordSearchIndex& index, QStringView query);
    const std::vector<qsizetype>& newestFirst() const { return m_newestFirst; }
    // The index was built afresh for another database: the next apply()
    // scans everything again. Lines added to the index are noticed alone.
    void invalidate() { m_folded.clear(); }

private:
    QByteArray m_folded;
    qsizetype m_indexedLines = 0;
    std::vector<qsizetype> m_byText;
    std::vector<qsizetype> m_newestFirst;
};

} // namespace records
