/*
 * Checks a store of record lines that is filled from a whole byte array, through a read callback
 * or by appending text. Lines keep their order, empty ones included, while those beginning with R
 * are counted as headers and left out of the record numbering. The tests compare the decoded lines
 * and the header count after each way of filling, because the two have to stay in step. Each test
 * builds its own stores, so the tests do not depend on one another.
 */
#include "records/record_lines.h"

#include <QtTest>

#include <cstring>

using records::RecordLines;

namespace {

QStringList allLines(const RecordLines& lines)
{
    QStringList result;
    for (qsizetype i = 0; i < lines.count(); ++i)
        result.append(lines.line(i));
    return result;
}

} // namespace

class TestRecordLines : public QObject {
    Q_OBJECT

private slots:
    void loading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("headers");
        QTest::newRow("empty file") << QByteArray() << QStringList() << 0;
        QTest::newRow("CR LF lines") << QByteArray("1, a, \r\n2, b, \r\n") << QStringList{"1, a, ", "2, b, "} << 0;
        QTest::newRow("LF lines") << QByteArray("1, a, \n2, b, \n") << QStringList{"1, a, ", "2, b, "} << 0;
        QTest::newRow("no final line break") << QByteArray("1, a, \r\n2, b") << QStringList{"1, a, ", "2, b"} << 0;
        // A line break ends a line and does not open another, so a lone break makes one empty
        // line, while an empty file makes none.
        QTest::newRow("one line break only") << QByteArray("\r\n") << QStringList{""} << 0;
        QTest::newRow("empty lines are kept") << QByteArray("\r\n\n1, a, \r\n\r\n")
                                              << QStringList{"", "", "1, a, ", ""} << 0;
        QTest::newRow("one CR stripped") << QByteArray("x\r\r\n") << QStringList{"x\r"} << 0;
        QTest::newRow("short line") << QByteArray("3, 01 Jan\r\n") << QStringList{"3, 01 Jan"} << 0;
        // Byte 0x80 must become the euro sign, which Latin-1 would not give.
        QTest::newRow("Windows-1252") << QByteArray("1, caf\xe9 \x80 \xde\r\n")
                                      << QStringList{QStringLiteral("1, café € Þ")} << 0;
        // The encoding is settled line by line: c3 a9 and a single e9 both become é within one
        // file.
        QTest::newRow("UTF-8 and Windows-1252 lines")
            << QByteArray("1, caf\xc3\xa9\r\n2, caf\xe9\r\n")
            << QStringList{QStringLiteral("1, café"), QStringLiteral("2, café")} << 0;
        QTest::newRow("header line") << QByteArray("Record, Date\r\n1, a, \r\n")
                                     << QStringList{"Record, Date", "1, a, "} << 1;
        {
            // Line breaks at every position within the blocks the splitter
            // scans at once.
            QByteArray file;
            QStringList lines;
            int headers = 0;
            for (int length = 0; length <= 150; ++length) {
                QByteArray line(length, 'x');
                // Lengths 1, 10, 19 and so on up to 145 start with R, giving 17 headers among 151
                // lines. The empty line is left alone because it has no first byte to set.
                if (length > 0)
                    line[0] = length % 9 == 1 ? 'R' : '7';
                headers += line.startsWith('R') ? 1 : 0;
                file += line + (length % 2 ? "\r\n" : "\n");
                lines.append(QString::fromLatin1(line));
            }
            QTest::newRow("lines of every length") << file << lines << headers;
        }
        QTest::newRow("header lines later on") << QByteArray("1, a, \r\nRecord\r\n\r\nRecord")
                                               << QStringList{"1, a, ", "Record", "", "Record"} << 2;
    }

    void loading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        QFETCH(int, headers);
        RecordLines whole;
        whole.assign(file);
        QCOMPARE(allLines(whole), lines);
        QCOMPARE(whole.headerLineCount(), headers);

        // A file read in pieces, with line starts and breaks falling on piece
        // edges, and one that grew after its size was taken.
        for (const qsizetype piece : {1, 2, 3, 7, 64, 1000}) {
            // The size is only a hint: with 0 the load must still go on until the callback has no
            // more bytes.
            for (const qsizetype expectedSize : {file.size(), qsizetype(0)}) {
                RecordLines pieces;
                qsizetype position = 0;
                QVERIFY(pieces.load(expectedSize, [&](char* target, qsizetype maxBytes) {
                    // Copies no more than the target can take, the piece size or what is left. At
                    // the end of the file this gives 0, which tells load to stop.
                    const qsizetype n = qMin(qMin(maxBytes, piece), file.size() - position);
                    std::memcpy(target, file.constData() + position, static_cast<size_t>(n));
                    position += n;
                    return n;
                }));
                QCOMPARE(allLines(pieces), lines);
                QCOMPARE(pieces.headerLineCount(), headers);
            }
        }
    }

    // The first read delivers a header and a record, the second fails. Neither may reach the
    // store: the old line and its header count of 0 have to survive, so new data may replace the
    // old only once reading has succeeded.
    void failedLoadKeepsTheLines()
    {
        RecordLines lines;
        lines.append(QStringLiteral("1, kept, "));
        int calls = 0;
        QVERIFY(!lines.load(100, [&](char* target, qsizetype) -> qsizetype {
            if (++calls > 1)
                return -1;
            std::memcpy(target, "R\n2, x\n", 7);
            return 7;
        }));
        QCOMPARE(allLines(lines), QStringList{"1, kept, "});
        QCOMPARE(lines.headerLineCount(), 0);
    }

    void appendAfterLoading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("whole last line") << QByteArray("1, a, \r\n") << QStringLiteral("1, a, ");
        QTest::newRow("torn last line") << QByteArray("1, a") << QStringLiteral("1, a");
    }

    // A last line that lost its line break must not swallow the next record.
    void appendAfterLoading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, firstLine);
        RecordLines lines;
        lines.assign(file);
        // If no break were added first, the torn case would run both records together as "1, a2,
        // café, ".
        lines.append(QStringLiteral("2, café, "));
        QCOMPARE(lines.count(), 2);
        QCOMPARE(lines.line(1), QStringLiteral("2, café, "));
        // Appended text is held as UTF-8, so é takes two bytes, and the raw view leaves out the
        // line break.
        QCOMPARE(lines.rawLine(1), QByteArrayView("2, caf\xc3\xa9, "));
        QCOMPARE(lines.line(0), firstLine);
    }

    // Each append must add exactly one line: breaks inside the text are dropped, and an empty
    // string still adds a line. Headers are counted here too, not only on loading.
    void appendedTextStaysOneLine()
    {
        RecordLines lines;
        lines.append(QStringLiteral("1, two\r\nlines, "));
        lines.append(QString());
        lines.append(QStringLiteral("Record, Date"));
        QCOMPARE(allLines(lines), (QStringList{"1, twolines, ", "", "Record, Date"}));
        QCOMPARE(lines.headerLineCount(), 1);
        lines.clear();
        QCOMPARE(lines.count(), 0);
        QCOMPARE(lines.headerLineCount(), 0);
    }

    // Many appends move the buffer; earlier lines must read the same after.
    void linesSurviveGrowth()
    {
        RecordLines lines;
        lines.assign(QByteArray("1, first, \r\n"));
        for (int i = 2; i <= 5000; ++i)
            lines.append(QStringLiteral("%1, record %1, ").arg(i));
        QCOMPARE(lines.count(), 5000);
        QCOMPARE(lines.line(0), QStringLiteral("1, first, "));
        QCOMPARE(lines.line(2499), QStringLiteral("2500, record 2500, "));
        QCOMPARE(lines.line(4999), QStringLiteral("5000, record 5000, "));
    }

    void recordLinesAroundHeaders_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<qsizetype>>("recordLineIndexes");
        QTest::newRow("no header") << QByteArray("1\n2\n3\n") << QList<qsizetype>{0, 1, 2};
        QTest::newRow("header on top") << QByteArray("R\n1\n2\n") << QList<qsizetype>{1, 2};
        QTest::newRow("header in the middle") << QByteArray("1\nR\n2\n") << QList<qsizetype>{0, 2};
        QTest::newRow("header at the end") << QByteArray("1\n2\nR\n") << QList<qsizetype>{0, 1};
        QTest::newRow("headers together") << QByteArray("R\nR\n1\nR\n2\n3\nR") << QList<qsizetype>{2, 4, 5};
    }

    // Tests both directions: the position among non-header lines counts from 0, the record number
    // from 1. In the last row, seven lines less four headers leave three records; for k = 1 the
    // line index is 4 and its record number is 2.
    void recordLinesAroundHeaders()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<qsizetype>, recordLineIndexes);
        RecordLines lines;
        lines.assign(file);
        QCOMPARE(lines.count() - lines.headerLineCount(), recordLineIndexes.size());
        for (qsizetype k = 0; k < recordLineIndexes.size(); ++k) {
            QCOMPARE(lines.indexOfNonHeaderLine(k), recordLineIndexes.at(k));
            QCOMPARE(lines.recordNumberOfLine(recordLineIndexes.at(k)), k + 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestRecordLines)
#include "tst_record_lines.moc"
