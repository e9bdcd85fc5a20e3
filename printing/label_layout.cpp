#include "label_layout.h"

#include "records/record_split.h"

namespace printing {

namespace {

constexpr int kTextLeft = 1;
constexpr int kFieldStep = 50;

SetFont courier(int pointSize, bool bold)
{
    return {{.name = QStringLiteral("Courier"), .pointSize = pointSize, .bold = bold, .rgb = 0x000000}};
}

int offsetOrDefault(const QString& text)
{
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

int FindLabelLength(const LabelSettings& settings)
{
    int ticked = settings.recordProof ? 1 : 0;
    for (const bool tick : settings.ticked)
        ticked += tick ? 1 : 0;
    return 300 + 45 * ticked + labelTopMargin(settings);
}

DrawBitmap labelLogo(const LabelSettings& settings, const QString& logoPath, const QSize& logoSize)
{
    return {logoPath, QRect(QPoint(labelLogoOffset(settings), labelTopMargin(settings)), logoSize)};
}

QString recordProofLine(const QByteArray& chainValue)
{
    return QStringLiteral("Proof: ")
        + (chainValue.isEmpty() ? QStringLiteral("pending") : QString::fromLatin1(chainValue.left(12)));
}

Drawing PrintLabelInformation(QStringView newestRecordLine, const LabelSettings& settings,
                              const QByteArray& chainValue)
{
    using records::RecordField;
    const QStringList pieces = records::splitRecordLine(newestRecordLine);
    const auto value = [&](RecordField field) { return pieces.at(int(field)); };
    const int t = labelTopMargin(settings);

    Drawing drawing;
    drawing.push_back(courier(12, true));
    drawing.push_back(TextOut{kTextLeft, t + 120, records::trimRecordText(value(RecordField::Result))});
    drawing.push_back(courier(9, false));
    drawing.push_back(TextOut{kTextLeft, t + 180, QStringLiteral("Cannot be re-used")});
    int y = t + 230;
    drawing.push_back(TextOut{kTextLeft, y,
                              QStringLiteral("Date: ") + value(RecordField::Date) + QStringLiteral(" Time: ")
                                  + value(RecordField::Time)});
    for (int i = 0; i < kLabelFieldCount; ++i) {
        if (!settings.ticked[i])
            continue;
        const LabelField& field = kLabelFields[i];
        y += kFieldStep;
        drawing.push_back(TextOut{kTextLeft, y,
                                  QString::fromLatin1(field.prefix) + value(field.field)
                                      + QString::fromLatin1(field.suffix)});
    }
    if (settings.recordProof)
        drawing.push_back(TextOut{kTextLeft, y + kFieldStep, recordProofLine(chainValue)});
    return drawing;
}

Drawing PrintTestLabelData(const LabelSettings& settings, const QString& printedDate, const QString& printedTime)
{
    const int t = labelTopMargin(settings);
    return {
        courier(12, true),
        TextOut{kTextLeft, t + 100, QStringLiteral("TEST LABEL")},
        courier(9, false),
        TextOut{kTextLeft, t + 200, QStringLiteral("Date: ") + printedDate + QStringLiteral(" Time: ") + printedTime},
        TextOut{kTextLeft, t + 250, QStringLiteral("123456789 123456789 123456789")},
        TextOut{kTextLeft, t + 300, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")},
        TextOut{kTextLeft, t + 350, QStringLiteral("abcdefghijklmnopqrstuvwxyz")},
    };
}

} // namespace printing
