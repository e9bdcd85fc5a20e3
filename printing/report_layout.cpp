#include "report_layout.h"

#include "line_fitting.h"

#include <QCoreApplication>

#include <algorithm>

namespace printing {

namespace {

using records::RecordField;

constexpr int kLeft = 200;
const QString kFontName = QStringLiteral("Courier New");
constexpr int kReportFontSize = 12;
constexpr int kReportTitleSize = 20;
// How far a line may shrink to fit the page's width before it is wrapped.
constexpr int kReportShrinkPoints = 2;
// The smallest base size a page with very long values is set in.
constexpr int kSmallestReportFontSize = 6;

// One line of the page below the header, `steps` line spacings below the
// line before it. A value line is its caption, padded to the captions'
// width, followed directly by the field's text.
struct ReportLine {
    enum Kind { Blank, Heading, BoldHeading, Value, Title, EndOfTitle, Rule };
    Kind kind;
    const char* caption;
    RecordField field = RecordField::Record;
    int steps = 1;
};

// The page below its header.
constexpr ReportLine kLines[] = {
    {ReportLine::Title, QT_TRANSLATE_NOOP("ReportLayout", "Media Destruction Record"), RecordField::Record, 2},
    {ReportLine::EndOfTitle, "", RecordField::Record, 2},
    {ReportLine::BoldHeading, QT_TRANSLATE_NOOP("ReportLayout", "Company")},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Name:"), RecordField::Company},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Operator:"), RecordField::Operator},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Supervisor:"), RecordField::Supervisor},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Degaussing on Site:"), RecordField::Site},
    {ReportLine::Blank, ""},
    {ReportLine::BoldHeading, QT_TRANSLATE_NOOP("ReportLayout", "Media Owner")},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Company Name:"), RecordField::MediaOwner},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Department:"), RecordField::MediaDepartment},
    {ReportLine::Blank, ""},
    {ReportLine::BoldHeading, QT_TRANSLATE_NOOP("ReportLayout", "Media Information")},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Type:"), RecordField::MediaType},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Serial Number:"), RecordField::MediaSN},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Capacity:"), RecordField::MediaCapacity},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Part Number:"), RecordField::MediaPN},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Security Classification:"), RecordField::MediaClass},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Remarks:"), RecordField::MediaRemarks},
    {ReportLine::Blank, ""},
    {ReportLine::BoldHeading, QT_TRANSLATE_NOOP("ReportLayout", "Degausser/Crusher Details")},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Date:"), RecordField::Date},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Time:"), RecordField::Time},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Degausser/Crusher:"), RecordField::Machine},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Model:"), RecordField::Model},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Serial Number:"), RecordField::SN},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Firmware Version:"), RecordField::FW},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Number of Cycles:"), RecordField::Cycles},
    {ReportLine::Blank, ""},
    {ReportLine::Heading, QT_TRANSLATE_NOOP("ReportLayout", "Destruction Details,")},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Capacitor Voltage:"), RecordField::CapacitorVoltage},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Magnetic Field Gauss:"), RecordField::MagneticFieldGauss},
    {ReportLine::Value, QT_TRANSLATE_NOOP("ReportLayout", "Result:"), RecordField::Result},
    {ReportLine::Blank, ""},
    {ReportLine::Rule, "---------------------------------------------------------------"},
};

// The captions are padded to one width, so the values line up in the
// fixed-pitch font: 25 characters in English, more where a language's
// captions are longer.
constexpr qsizetype kCaptionWidth = 25;

QString shownCaption(const ReportLine& line)
{
    if (line.kind == ReportLine::Blank || line.kind == ReportLine::EndOfTitle)
        return QString();
    if (line.kind == ReportLine::Rule)
        return QString::fromLatin1(line.caption);
    return QCoreApplication::translate("ReportLayout", line.caption);
}

qsizetype captionWidth()
{
    qsizetype width = kCaptionWidth;
    for (const ReportLine& line : kLines) {
        if (line.kind == ReportLine::Value)
            width = std::max(width, shownCaption(line).size() + 1);
    }
    return width;
}

// The fields whose values the program itself stores, in English, and shows
// in the page's language.
bool storesProgramText(RecordField field)
{
    return field == RecordField::MediaType || field == RecordField::Machine || field == RecordField::SN
        || field == RecordField::Result;
}

SetFont font(int pointSize, bool bold)
{
    return {{.name = kFontName, .pointSize = pointSize, .bold = bold, .rgb = 0x000000}};
}

} // namespace

int reportLineSpacing(const QString& setting)
{
    bool ok = false;
    const int spacing = setting.trimmed().toInt(&ok);
    return ok ? spacing : kDefaultReportLineSpacing;
}

namespace {

// The page at a base font size: 12 points normally, smaller only when the
// wrapped values would run off the bottom of the page. The spacing follows
// the font. Returns where the last line stands.
int layOutPage(const ReportPageValues& page, int baseSize, Drawing& drawing)
{
    const int s = page.lineSpacing * baseSize / kReportFontSize;
    const int width = (page.printableWidth > 0 ? page.printableWidth : kReportPrintableWidth) - kLeft;
    const int titleSize = kReportTitleSize * baseSize / kReportFontSize;
    SetFont current{};
    int y = s;
    // One line of the page, smaller or wrapped when it is wider than the
    // page; the lines below it move down with each wrapped piece.
    const auto line = [&](const QString& text, int pointSize, bool bold, int smallest, qsizetype indent) {
        const FittedLine fitted = fitCourierLine(text, pointSize, smallest, width, kReportDotsPerInch, indent);
        const SetFont wanted = font(fitted.pointSize, bold);
        if (!(wanted == current)) {
            drawing.push_back(wanted);
            current = wanted;
        }
        for (qsizetype i = 0; i < fitted.pieces.size(); ++i) {
            if (i > 0)
                y += s;
            drawing.push_back(TextOut{kLeft, y, fitted.pieces[i]});
        }
    };
    const auto setFont = [&](int pointSize, bool bold) {
        current = font(pointSize, bold);
        drawing.push_back(current);
    };
    const int smallest = baseSize - kReportShrinkPoints;

    setFont(baseSize, false);
    line(QCoreApplication::translate("ReportLayout", "Page %1 - %2 - %3")
             .arg(QString::number(page.iPage), page.printedDate, page.printedTime),
         baseSize, false, smallest, 0);

    const qsizetype captionsWidth = captionWidth();
    for (const ReportLine& reportLine : kLines) {
        y += reportLine.steps * s;
        const QString caption = shownCaption(reportLine).leftJustified(reportLine.kind == ReportLine::Rule ? 0 : captionsWidth);
        switch (reportLine.kind) {
        case ReportLine::Blank:
            break;
        case ReportLine::Title:
            // The record's number follows the title, so a page tells which
            // record it is without the list beside it.
            setFont(titleSize, true);
            line(caption + page.fields[RecordField::Record].trimmed(), titleSize, true,
                 titleSize - kReportShrinkPoints, 0);
            break;
        case ReportLine::EndOfTitle:
            // A blank line that brings the page back to its regular font.
            setFont(baseSize, false);
            break;
        case ReportLine::BoldHeading:
            setFont(baseSize, true);
            line(caption, baseSize, true, smallest, 0);
            setFont(baseSize, false);
            break;
        case ReportLine::Heading:
        case ReportLine::Rule:
            line(caption, baseSize, false, smallest, 0);
            break;
        case ReportLine::Value: {
            const QString& value = page.fields[reportLine.field];
            line(caption + (storesProgramText(reportLine.field) ? records::shownValue(value) : value), baseSize,
                 false, smallest, caption.size());
            break;
        }
        }
    }
    return y;
}

} // namespace

Drawing PrintRecordCanvas(const ReportPageValues& page)
{
    Drawing drawing;
    for (int baseSize = kReportFontSize;; --baseSize) {
        drawing.clear();
        drawing.reserve(std::size(kLines) + 16);
        const int lastLine = layOutPage(page, baseSize, drawing);
        // A line's text reaches about one line spacing below where it stands.
        const int bottom = lastLine + page.lineSpacing * baseSize / kReportFontSize;
        if (page.printableHeight <= 0 || bottom <= page.printableHeight || baseSize <= kSmallestReportFontSize)
            return drawing;
    }
}

} // namespace printing
