#include "report_layout.h"

#include "line_fitting.h"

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
// line before it. A value line is its 25-character caption followed directly
// by the field's text.
struct ReportLine {
    enum Kind { Blank, Heading, BoldHeading, Value, Title, EndOfTitle };
    Kind kind;
    const char* caption;
    RecordField field = RecordField::Record;
    int steps = 1;
};

// The page below its header.
constexpr ReportLine kLines[] = {
    {ReportLine::Title, "Media Destruction Record ", RecordField::Record, 2},
    {ReportLine::EndOfTitle, "", RecordField::Record, 2},
    {ReportLine::BoldHeading, "Company                  "},
    {ReportLine::Value, "Name:                    ", RecordField::Company},
    {ReportLine::Value, "Operator:                ", RecordField::Operator},
    {ReportLine::Value, "Supervisor:              ", RecordField::Supervisor},
    {ReportLine::Value, "Degaussing on Site:      ", RecordField::Site},
    {ReportLine::Blank, ""},
    {ReportLine::BoldHeading, "Media Owner              "},
    {ReportLine::Value, "Company Name:            ", RecordField::MediaOwner},
    {ReportLine::Value, "Department:              ", RecordField::MediaDepartment},
    {ReportLine::Blank, ""},
    {ReportLine::BoldHeading, "Media Information        "},
    {ReportLine::Value, "Type:                    ", RecordField::MediaType},
    {ReportLine::Value, "Serial Number:           ", RecordField::MediaSN},
    {ReportLine::Value, "Capacity:                ", RecordField::MediaCapacity},
    {ReportLine::Value, "Part Number:             ", RecordField::MediaPN},
    {ReportLine::Value, "Security Classification: ", RecordField::MediaClass},
    {ReportLine::Value, "Remarks:                 ", RecordField::MediaRemarks},
    {ReportLine::Blank, ""},
    {ReportLine::BoldHeading, "Degausser/Crusher Details"},
    {ReportLine::Value, "Date:                    ", RecordField::Date},
    {ReportLine::Value, "Time:                    ", RecordField::Time},
    {ReportLine::Value, "Degausser/Crusher:       ", RecordField::Machine},
    {ReportLine::Value, "Model:                   ", RecordField::Model},
    {ReportLine::Value, "Serial Number:           ", RecordField::SN},
    {ReportLine::Value, "Firmware Version:        ", RecordField::FW},
    {ReportLine::Value, "Number of Cycles:        ", RecordField::Cycles},
    {ReportLine::Blank, ""},
    {ReportLine::Heading, "Destruction Details,     "},
    {ReportLine::Value, "Capacitor Voltage:       ", RecordField::CapacitorVoltage},
    {ReportLine::Value, "Magnetic Field Gauss:    ", RecordField::MagneticFieldGauss},
    {ReportLine::Value, "Result:                  ", RecordField::Result},
    {ReportLine::Blank, ""},
    {ReportLine::Heading, "---------------------------------------------------------------"},
};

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
    line(QStringLiteral("Page ") + QString::number(page.iPage) + QStringLiteral(" - ") + page.printedDate
             + QStringLiteral(" - ") + page.printedTime,
         baseSize, false, smallest, 0);

    for (const ReportLine& reportLine : kLines) {
        y += reportLine.steps * s;
        const QString caption = QString::fromLatin1(reportLine.caption);
        switch (reportLine.kind) {
        case ReportLine::Blank:
            break;
        case ReportLine::Title:
            setFont(titleSize, true);
            line(caption, titleSize, true, titleSize - kReportShrinkPoints, 0);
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
            line(caption, baseSize, false, smallest, 0);
            break;
        case ReportLine::Value:
            line(caption + page.fields[reportLine.field], baseSize, false, smallest, caption.size());
            break;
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
