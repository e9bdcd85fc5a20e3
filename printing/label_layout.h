#pragma once

#include "drawing.h"
#include "label_fields.h"

#include <QSize>
#include <QString>
#include <QStringView>

namespace printing {

// Labels are laid out in dots of a 300 dots-per-inch canvas, the label
// printer's own resolution: a line step of 50 dots is 4.2 mm, close to the
// 4.5 mm of paper each ticked field adds.
inline constexpr int kLabelDotsPerInch = 300;
// Paper sizes in tenths of a millimetre.
inline constexpr int kLabelWidth = 620;
inline constexpr int kTestLabelLength = 500;
inline constexpr int kDefaultLabelOffset = 1;

// The label setup as plain values: the ticks and the two offsets as the
// setup window's edits hold them.
struct LabelSettings {
    LabelTicks ticked = defaultLabelTicks();
    QString topMargin = QStringLiteral("1");
    QString logoOffset = QStringLiteral("1");
    // "Record Proof": the record's chain value ends the label.
    bool recordProof = false;
};

// The last line of a label with "Record Proof": the first 12 hexadecimal
// digits of the record's chain value, which no later edit of the record can
// match; "pending" while the record still waits for the database file.
QString recordProofLine(const QByteArray& chainValue);

// Top margin T and logo offset X in dots; an empty or unreadable edit gives
// the default of 1.
int labelTopMargin(const LabelSettings& settings);
int labelLogoOffset(const LabelSettings& settings);

// The record label's paper length in tenths of a millimetre:
// 300 + 45 per ticked field (and for the proof line) + T.
int FindLabelLength(const LabelSettings& settings);

// The logo with its top-left corner at (X, T), one dot per pixel.
DrawBitmap labelLogo(const LabelSettings& settings, const QString& logoPath, const QSize& logoSize);

// The text of a record label for the newest record line. The line's values
// are its comma pieces as they stand, each but the record number beginning
// with the blank after its comma; only the result is trimmed.
Drawing PrintLabelInformation(QStringView newestRecordLine, const LabelSettings& settings,
                              const QByteArray& chainValue = {});

// The text of the test label; date and time are the moment of printing.
Drawing PrintTestLabelData(const LabelSettings& settings, const QString& printedDate, const QString& printedTime);

} // namespace printing
