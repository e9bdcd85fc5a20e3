#pragma once

#include "record_fields.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace records {

// A record line has 23 fields, each followed by ", ", so it splits into 24
// pieces.
inline constexpr int kRecordPieceCount = kRecordFieldCount + 1;

// Splits a record line at its commas. Piece k is field k; every piece after
// the first keeps the blank that followed its comma. Blanks and any other
// character inside a field stay as they are. The result has at least 24
// pieces: a short or empty line gives empty pieces for what it lacks.
QStringList splitRecordLine(QStringView line);

// Piece k alone, as splitRecordLine would give it; empty when the line has
// fewer pieces.
QString recordPiece(QStringView line, int k);

// Removes blanks and control characters (codes 0 to 32) at both ends.
QString trimRecordText(QStringView text);

// The record's fields as the viewer shows them: each piece trimmed.
RecordFields viewerFields(QStringView line);

// The same fields cut from the line's bytes without decoding them: commas,
// blanks and control characters are single bytes in UTF-8 and in
// Windows-1252 alike, so a million lines are cut without making a string.
using RecordFieldBytes = std::array<QByteArrayView, kRecordFieldCount>;
RecordFieldBytes viewerFieldBytes(QByteArrayView line);

} // namespace records
