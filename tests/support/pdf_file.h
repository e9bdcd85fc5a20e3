/*
 * Starts pdftotext or pdfinfo as a child process for each query and picks lines, values, page
 * sizes or word boxes out of what it prints. Nothing is kept between calls, so two questions about
 * one file run the tool twice. A tool that cannot start or finds nothing yields empty text or
 * zeros, not an error, so a test has to check toolsInstalled() first.
 */
#pragma once

// Reads back a PDF the program printed, with poppler's command-line tools.

#include "child_program.h"

#include <QList>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace pdf {

inline bool toolsInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

inline QString run(const QString& program, const QStringList& arguments)
{
    // The exit code is not looked at. Error output is dropped so that warnings do not mix with the
    // text being parsed, and a tool killed after 30 seconds leaves the runner's "(stopped after
    // 30000 ms)" at the end.
    return QString::fromUtf8(
        test_support::runChildProgram(program, arguments, 30000, test_support::ErrorOutput::Dropped).output);
}

// The text, one line per printed line, blanks between words kept.
inline QStringList lines(const QString& path)
{
    QStringList lines = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                            .split(u'\n');
    // A form feed counts as white space, so the one pdftotext puts at a page break is trimmed off
    // the next page's first line too.
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    lines.removeAll(QStringLiteral("\f"));
    return lines;
}

inline QString info(const QString& path, const QString& key)
{
    // Multiline matching lets ^ and $ stand at each line's ends. With the key "Pages", the line
    // "Pages:   3" gives "3", and "Page size: ..." does not match. A key that is not there gives
    // an empty string.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(run(QStringLiteral("pdfinfo"), {path})).captured(1).trimmed();
}

inline int pageCount(const QString& path)
{
    return info(path, QStringLiteral("Pages")).toInt();
}

// The first page's size in points as it is seen, its rotation applied.
inline QSizeF pageSize(const QString& path)
{
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("([0-9.]+) x ([0-9.]+)")).match(info(path, QStringLiteral("Page size")));
    // "595.28 x 841.89 pts" becomes 595.28 by 841.89. A rotation of 90 or 270 swaps the two,
    // giving 841.89 by 595.28, while 180 leaves them as they are.
    QSizeF points(size.captured(1).toDouble(), size.captured(2).toDouble());
    const int rotation = info(path, QStringLiteral("Page rot")).toInt();
    if (rotation == 90 || rotation == 270)
        points.transpose();
    return points;
}

// The right and bottom members are the far edges, not a width and height; y grows down the page.
struct Word {
    QString text;
    double x = 0;
    double y = 0;
    double right = 0;
    double bottom = 0;
};

// Every word with the corners of its box, in points.
inline QList<Word> words(const QString& path)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                 "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> found;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        found.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble()});
    }
    return found;
}

inline Word firstWord(const QList<Word>& words, const QString& text)
{
    for (const Word& word : words)
        if (word.text == text)
            return word;
    return {QStringLiteral("<no word ") + text + u'>'};
}

} // namespace pdf
