#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

namespace records {

// The database file's lines, entry i being the record numbered i + 1.
//
// A database may hold a million records. The lines are kept as the file's own
// bytes in one buffer with the start of each line beside it, and a line is
// decoded only when it is read, so memory stays close to the file's size.
//
// Lines end at LF; one CR before the LF is not part of the line; a last line
// without a line break is a line, and empty lines are lines.
class RecordLines {
public:
    RecordLines();

    qsizetype count() const { return static_cast<qsizetype>(m_starts.size()) - 1; }
    bool isEmpty() const { return count() == 0; }

    // The line's text: UTF-8, or Windows-1252 for a line that is not UTF-8.
    QString line(qsizetype index) const;
    // The line's bytes without its line break; valid until the next change.
    QByteArrayView rawLine(qsizetype index) const;

    // Adds one line at the end. A line never holds a line break, so any CR or
    // LF in the text is dropped.
    void append(const QString& text);
    void appendRaw(QByteArrayView bytes);

    void clear();

    // Takes a whole file's bytes.
    void assign(QByteArray fileBytes);

    // Reads a whole file front to back: `read` copies up to `maxBytes` of it
    // into `target` and returns how many bytes it copied, 0 at the end, or -1
    // on failure. The lines are split piece by piece while each piece is
    // still in the processor's cache. On failure the lines stay as they were.
    using Reader = std::function<qsizetype(char* target, qsizetype maxBytes)>;
    bool load(qsizetype expectedSize, const Reader& read);

    // Lines beginning with "R" are archive header lines, never records.
    static bool isHeaderLine(QByteArrayView raw) { return !raw.isEmpty() && raw.front() == 'R'; }
    qsizetype headerLineCount() const { return static_cast<qsizetype>(m_headerLines.size()); }
    // Index of the line holding the k-th record line (0-based) when header
    // lines are skipped; equal to k when there is no header line.
    qsizetype indexOfNonHeaderLine(qsizetype k) const;
    // The number the record on line `index` has among the record lines,
    // counted from 1 with header lines left out (the chain's numbering).
    qsizetype recordNumberOfLine(qsizetype index) const;

private:
    void startSplitting(qsizetype expectedSize);
    void splitLoaded(qsizetype from, qsizetype to);
    void finishSplitting();

    // Every line in the buffer ends with LF, whether or not it did in the file.
    QByteArray m_bytes;
    // m_starts[i] is where line i begins; the last entry is the buffer's end.
    std::vector<qsizetype> m_starts;
    std::vector<qsizetype> m_headerLines;
    // While splitting: a line start whose first byte is not read yet, or -1.
    qsizetype m_uncheckedStart = -1;
};

} // namespace records
