#include "report_layout.h"

namespace printing {

namespace {

using records::RecordField;

constexpr int kLeft = 200;
const QString kFontName = QStringLiteral("Courier New");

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

Drawing PrintRecordCanvas(const ReportPageValues& page)
{
    const int s = page.lineSpacing;
    int y = s;
    Drawing drawing;
    drawing.reserve(std::size(kLines) + 16);
    drawing.push_back(font(12, false));
    drawing.push_back(TextOut{kLeft, y,
                              QStringLiteral("Page ") + QString::number(page.iPage) + QStringLiteral(" - ")
                                  + page.printedDate + QStringLiteral(" - ") + page.printedTime});

    for (const ReportLine& line : kLines) {
        y += line.steps * s;
        const QString caption = QString::fromLatin1(line.caption);
        switch (line.kind) {
        case ReportLine::Blank:
            break;
        case ReportLine::Title:
            drawing.push_back(font(20, true));
            drawing.push_back(TextOut{kLeft, y, caption});
            break;
        case ReportLine::EndOfTitle:
            // A blank line that brings the page back to its regular font.
            drawing.push_back(font(12, false));
            break;
        case ReportLine::BoldHeading:
            drawing.push_back(font(12, true));
            drawing.push_back(TextOut{kLeft, y, caption});
            drawing.push_back(font(12, false));
            break;
        case ReportLine::Heading:
            drawing.push_back(TextOut{kLeft, y, caption});
            break;
        case ReportLine::Value:
            drawing.push_back(TextOut{kLeft, y, caption + page.fields[line.field]});
            break;
        }
    }
    return drawing;
}

} // namespace printing
