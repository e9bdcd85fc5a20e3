// A database file's bytes: loaded whole and piece by piece, then every row
// and column of the record list read from it.

#include "fuzz_check.h"

#include "platform/text_codec.h"
#include "records/record_lines.h"
#include "records/record_list_model.h"
#include "records/record_split.h"

#include <QAbstractItemModelTester>
#include <QList>

#include <algorithm>
#include <cstring>

using namespace records;

namespace {

// The file's lines by another road: cut at LF, one CR before it dropped.
QList<QByteArray> expectedLines(const QByteArray& file)
{
    if (file.isEmpty())
        return {};
    QList<QByteArray> lines = file.split('\n');
    if (file.endsWith('\n'))
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// Hands out the file in pieces of `piece` bytes, failing after `failAfter`
// bytes when that is not negative.
RecordLines::Reader readerOf(const QByteArray& file, qsizetype piece, qsizetype failAfter = -1)
{
    return [&file, piece, failAfter, at = qsizetype(0)](char* target, qsizetype maxBytes) mutable -> qsizetype {
        if (failAfter >= 0 && at >= failAfter)
            return -1;
        const qsizetype n = std::min({maxBytes, piece, file.size() - at});
        std::memcpy(target, file.constData() + at, static_cast<size_t>(n));
        at += n;
        return n;
    };
}

bool sameLines(const RecordLines& a, const RecordLines& b)
{
    if (a.count() != b.count() || a.headerLineCount() != b.headerLineCount())
        return false;
    for (qsizetype i = 0; i < a.count(); ++i) {
        if (a.rawLine(i) != b.rawLine(i))
            return false;
    }
    return true;
}

void checkLines(const RecordLines& lines, const QList<QByteArray>& expected)
{
    FUZZ_CHECK(lines.count() == expected.size());
    qsizetype headers = 0;
    for (qsizetype i = 0; i < lines.count(); ++i) {
        FUZZ_CHECK(lines.rawLine(i) == expected[i]);
        FUZZ_CHECK(lines.line(i) == platform::decodeLine(expected[i]));
        headers += RecordLines::isHeaderLine(expected[i]) ? 1 : 0;
    }
    FUZZ_CHECK(lines.headerLineCount() == headers);

    // The k-th record line is the k-th line that is not a header line.
    qsizetype k = 0;
    for (qsizetype i = 0; i < lines.count(); ++i) {
        if (!RecordLines::isHeaderLine(expected[i])) {
            FUZZ_CHECK(lines.indexOfNonHeaderLine(k++) == i);
            FUZZ_CHECK(lines.recordNumberOfLine(i) == k);
        }
    }
}

void checkModel(const RecordLines& lines, RecordListModel& model)
{
    const int rows = model.rowCount();
    FUZZ_CHECK(rows == lines.count() - lines.headerLineCount());
    FUZZ_CHECK(model.columnCount() == int(kRecordListColumns.size()));
    qsizetype previous = lines.count();
    for (int row = 0; row < rows; ++row) {
        // Newest first: each row shows an older line than the row above.
        const qsizetype index = model.rowToRecordIndex(row);
        FUZZ_CHECK(index >= 0 && index < previous);
        FUZZ_CHECK(!RecordLines::isHeaderLine(lines.rawLine(index)));
        FUZZ_CHECK(model.rowToRecordNumber(row) == index + 1);
        previous = index;
        const QStringList pieces = splitRecordLine(lines.line(index));
        for (int column = 0; column < model.columnCount(); ++column) {
            const QVariant cell = model.data(model.index(row, column));
            FUZZ_CHECK(cell.toString() == pieces[int(kRecordListColumns[size_t(column)].field)]);
        }
    }
    FUZZ_CHECK(model.rowToRecordIndex(-1) == -1 && model.rowToRecordIndex(rows) == -1);
    FUZZ_CHECK(model.rowToRecordNumber(rows) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> expected = expectedLines(file);

    RecordLines whole;
    whole.assign(file);
    checkLines(whole, expected);

    // Piece sizes that put the line breaks at every offset of a read.
    const qsizetype piece = 1 + (file.isEmpty() ? 0 : static_cast<unsigned char>(file.back()));
    RecordLines loaded;
    FUZZ_CHECK(loaded.load(file.size(), readerOf(file, piece)));
    FUZZ_CHECK(sameLines(loaded, whole));
    RecordLines misjudged;
    FUZZ_CHECK(misjudged.load(file.size() / 3, readerOf(file, piece * 7)));
    FUZZ_CHECK(sameLines(misjudged, whole));

    // A failed read leaves the lines as they were.
    RecordLines kept;
    kept.assign("1, kept, \r\n");
    FUZZ_CHECK(!kept.load(file.size(), readerOf(file, piece, file.size() / 2)));
    FUZZ_CHECK(kept.count() == 1 && kept.rawLine(0) == "1, kept, ");

    RecordListModel model(loaded);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    checkModel(loaded, model);

    // A line added after loading is the newest row, without its line breaks.
    const QString added = platform::decodeLine(expected.isEmpty() ? QByteArray() : expected.back()) + QStringLiteral("\r\nx");
    loaded.append(added);
    model.refresh();
    QString stored = added;
    stored.remove(u'\r');
    stored.remove(u'\n');
    FUZZ_CHECK(loaded.line(loaded.count() - 1) == stored);
    if (!RecordLines::isHeaderLine(loaded.rawLine(loaded.count() - 1)))
        FUZZ_CHECK(model.rowToRecordIndex(0) == loaded.count() - 1);
    checkModel(loaded, model);
    return 0;
}
