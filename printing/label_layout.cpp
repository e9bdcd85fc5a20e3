/*
 * Builds the drawing commands for record and test labels, and works out the paper length to go
 * with them. The two offsets are kept as typed text and pass through offsetOrDefault() at each
 * use, so text, logo and paper length agree on the same numbers. For a record label, labelText()
 * splits the record line, fits each printed line to the width and counts the lines that wrapping
 * adds. FindLabelLength() needs that count, so the text has to be laid out before the paper length
 * is known.
 */
#include "label_layout.h"

#include "line_fitting.h"

#include "records/record_split.h"

#include <QCoreApplication>

namespace printing {

namespace {

constexpr int kTextLeft = 1;
constexpr int kFieldStep = 50;
// How far a line may shrink to fit before it is wrapped instead.
constexpr int kSmallestResultSize = 9;
constexpr int kSmallestTextSize = 7;

SetFont courier(int pointSize, bool bold)
{
    return {{.name = QStringLiteral("Courier"), .pointSize = pointSize, .bold = bold, .rgb = 0x000000}};
}

// "Date: " and "Time: " before the record's or the printing's date and time.
QString dateAndTimeLine(const QString& date, const QString& time)
{
    // Both values go in with a single arg() call, so a percent marker inside the date text is not
    // replaced by the time.
    return QCoreApplication::translate("LabelLayout", "Date: %1 Time: %2").arg(date, time);
}

int offsetOrDefault(const QString& text)
{
    // The flag, not the number, tells a failed conversion, which also yields 0: a typed "0" stays
    // 0, while an empty text or a number too big for an int gives the default.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : kDefaultLabelOffset;
}

} // namespace

int labelTopMargin(const LabelSettings& settings)
{
    return offsetOrDefault(settings.topMargin);
}

int labelLogoOffset(const LabelSettings& settings)
{
    return offsetOrDefault(settings.logoOffset);
}

bool logoOffsetOnTheLabel(const QString& logoOffset)
{
    // With a 620 wide label the limit is 620 * 300 * 10 / 2540 = 732 dots, so 731 passes and 732
    // does not.
    return offsetOrDefault(logoOffset) < kLabelPrintableWidth;
}

int FindLabelLength(const LabelSettings& settings, int extraLines)
{
    int ticked = settings.recordProof ? 1 : 0;
    for (const bool tick : settings.ticked)
        ticked += tick ? 1 : 0;
    // Three ticked fields, one wrapped line and a margin of 1 give 300 + 45 * 4 + 1 = 481, or 48.1
    // mm. The margin is in dots but is added as tenths of a millimetre; a dot is only about 0.85
    // of a tenth, so the paper grows a little more than the text moves down.
    return 300 + 45 * (ticked + extraLines) + labelTopMargin(settings);
}

DrawBitmap labelLogo(const LabelSettings& settings, const QString& logoPath, const QSize& logoSize)
{
    return {logoPath, QRect(QPoint(labelLogoOffset(settings), labelTopMargin(settings)), logoSize)};
}

QString recordProofLine(const QByteArray& chainValue)
{
    return QCoreApplication::translate("LabelLayout", "Proof: %1")
        .arg(chainValue.isEmpty() ? QCoreApplication::translate("LabelLayout", "pending")
                                  : QString::fromLatin1(chainValue.left(kRecordProofDigits)));
}

LabelText labelText(QStringView newestRecordLine, const LabelSettings& settings, const QByteArray& chainValue,
                    int printableWidth)
{
    using records::RecordField;
    const QStringList pieces = records::splitRecordLine(newestRecordLine);
    // at() requires the index to exist, so the split has to yield a piece for every field read
    // here.
    const auto value = [&](RecordField field) { return pieces.at(int(field)); };
    const int t = labelTopMargin(settings);
    const int width = printableWidth - kTextLeft;

    LabelText label;
    int currentSize = 0;
    int shift = 0; // dots the lines below moved down for the wrapped ones above
    // Puts one line at `y` (before any shift) in Courier of `pointSize`,
    // smaller or wrapped when it is wider than the label.
    const auto line = [&](int y, const QString& text, int pointSize, bool bold, int smallest, qsizetype indent) {
        const FittedLine fitted = fitCourierLine(text, pointSize, smallest, width, kLabelDotsPerInch, indent);
        // Only the size is compared, not the weight, so a change between bold and regular must
        // reset currentSize to force a new font command.
        if (fitted.pointSize != currentSize) {
            label.drawing.push_back(courier(fitted.pointSize, bold));
            currentSize = fitted.pointSize;
        }
        for (qsizetype i = 0; i < fitted.pieces.size(); ++i) {
            if (i > 0) {
                // The shift is kept across calls: after one wrapped line, a field at y 280 with a
                // margin of 1 is drawn at 1 + 280 + 50 = 331.
                shift += kFieldStep;
                ++label.extraLines;
            }
            label.drawing.push_back(TextOut{kTextLeft, t + y + shift, fitted.pieces[i]});
        }
    };

    // At 12 points a character takes 30 dots, so 24 fit in the 731 dots of a full-width label;
    // shrinking to 9 points makes room for 32 before the result wraps.
    line(120, records::shownValue(records::trimRecordText(value(RecordField::Result))), 12, true, kSmallestResultSize,
         0);
    // A long result may itself have shrunk to 9 points; without this reset the next line would
    // find its size already set and print in bold.
    currentSize = 0; // the result's font is bold, every later line's regular
    line(180, QCoreApplication::translate("LabelLayout", "Cannot be re-used"), 9, false, kSmallestTextSize, 0);
    int y = 230;
    line(y, dateAndTimeLine(value(RecordField::Date), value(RecordField::Time)), 9, false, kSmallestTextSize, 0);
    for (int i = 0; i < kLabelFieldCount; ++i) {
        if (!settings.ticked[i])
            continue;
        const LabelField& field = kLabelFields[i];
        // The position advances only for ticked fields, so an unticked one leaves no gap.
        y += kFieldStep;
        const QString prefix = labelFieldText(field.prefix);
        // The machine type and the serial number's "not set" are the
        // program's own words, stored in English.
        const QString shown = field.field == RecordField::Machine || field.field == RecordField::SN
                || field.field == RecordField::MediaType
            ? records::shownValue(value(field.field))
            : value(field.field);
        line(y, prefix + shown + labelFieldText(field.suffix), 9, false, kSmallestTextSize, prefix.size());
    }
    if (settings.recordProof)
        line(y + kFieldStep, recordProofLine(chainValue), 9, false, kSmallestTextSize, 0);
    return label;
}

Drawing PrintLabelInformation(QStringView newestRecordLine, const LabelSettings& settings,
                              const QByteArray& chainValue, int printableWidth)
{
    // Drops the count of wrapped lines; a caller that must also size the paper needs labelText().
    return labelText(newestRecordLine, settings, chainValue, printableWidth).drawing;
}

Drawing PrintTestLabelData(const LabelSettings& settings, const QString& printedDate, const QString& printedTime)
{
    // These lines are short and skip the fitting: the last stands 350 dots below the margin, on
    // paper about 590 dots long.
    const int t = labelTopMargin(settings);
    return {
        courier(12, true),
        TextOut{kTextLeft, t + 100, QCoreApplication::translate("LabelLayout", "TEST LABEL")},
        courier(9, false),
        TextOut{kTextLeft, t + 200, dateAndTimeLine(printedDate, printedTime)},
        TextOut{kTextLeft, t + 250, QStringLiteral("123456789 123456789 123456789")},
        TextOut{kTextLeft, t + 300, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")},
        TextOut{kTextLeft, t + 350, QStringLiteral("abcdefghijklmnopqrstuvwxyz")},
    };
}

} // namespace printing
