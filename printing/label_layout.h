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

// Text may reach the label's right edge: its full width at the label
// printer's resolution, unless the printer says its printable width is less.
inline constexpr int kLabelPrintableWidth = kLabelWidth * kLabelDotsPerInch * 10 / 2540;

// The digits of the chain value on a label with "Record Proof": 96 bits, far
// too many to forge a record to match by trying.
inline constexpr int kRecordProofDigits = 24;

// The last line of a label with "Record Proof": the first kRecordProofDigits
// hexadecimal digits of the record's chain value, which no later edit of the
// record can match; "pending" while the record still waits for the database
// file.
QString recordProofLine(const QByteArray& chainValue);

// True when a logo offset leaves at least part of the logo on the label: an
// empty or unreadable edit gives the default, which does.
bool logoOffsetOnTheLabel(const QString& logoOffset);

// Top margin T and logo offset X in dots; an empty or unreadable edit gives
// the default of 1.
int labelTopMargin(const LabelSettings& settings);
int labelLogoOffset(const LabelSettings& settings);

// The record label's paper length in tenths of a millimetre:
// 300 + 45 per ticked field (and for the proof line) + T, and 45 more for
// each line a value too long for the label wrapped onto.
int FindLabelLength(const LabelSettings& settings, int extraLines = 0);

// The logo with its top-left corner at (X, T), one dot per pixel.
DrawBitmap labelLogo(const LabelSettings& settings, const QString& logoPath, const QSize& logoSize);

// The text of a record label for the newest record line. The line's values
// are its comma pieces as they stand, each but the record number beginning
// with the blank after its comma; only the result is trimmed. A line wider
// than `printableWidth` dots is printed smaller, or wrapped onto extra lines
// below it when even the smallest size is too wide; the lines below move
// down with it.
struct LabelText {
    Drawing drawing;
    int extraLines = 0; // lines added by wrapping, for FindLabelLength
};
LabelText labelText(QStringView newestRecordLine, const LabelSettings& settings, const QByteArray& chainValue = {},
                    int printableWidth = kLabelPrintableWidth);
Drawing PrintLabelInformation(QStringView newestRecordLine, const LabelSettings& settings,
                              const QByteArray& chainValue = {}, int printableWidth = kLabelPrintableWidth);

// The text of the test label; date and time are the moment of printing.
Drawing PrintTestLabelData(const LabelSettings& settings, const QString& printedDate, const QString& printedTime);

} // namespace printing
