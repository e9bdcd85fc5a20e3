#pragma once

#include "platform/printer.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace printing {

// What a page or a label draws, as plain values: built by the layouts
// without a printer, then drawn on the open job by replay().

struct SetFont {
    platform::PrinterFont font;
    bool operator==(const SetFont&) const = default;
};

// A text whose first character cell has its top-left corner at (x, y).
struct TextOut {
    int x = 0;
    int y = 0;
    QString text;
    bool operator==(const TextOut&) const = default;
};

// A bitmap file drawn one printer dot per pixel into `target`.
struct DrawBitmap {
    QString path;
    QRect target;
    bool operator==(const DrawBitmap&) const = default;
};

// Rectangles filled in black.
struct FillRects {
    QList<QRect> rects;
    bool operator==(const FillRects&) const = default;
};

// A picture held in memory, such as a QR code, drawn into `target`.
struct DrawMonochrome {
    platform::MonochromeImage image;
    QRect target;
    bool operator==(const DrawMonochrome&) const = default;
};

using DrawOp = std::variant<SetFont, TextOut, DrawBitmap, FillRects, DrawMonochrome>;
using Drawing = std::vector<DrawOp>;

// One line per operation, for tests and diagnostics:
//   font Courier New 12 bold #000000
//   text 200,300 "Media Destruction Record "
//   bitmap /path/logo.bmp 1,1 120x90
//   fill 200,300 40x40 (one line per rectangle)
//   image 37x37 3000,5000 1110x1110
QString describe(const DrawOp& op);
QStringList describe(const Drawing& drawing);

// Draws on the printer's open job, in order. Stops and returns false at a
// bitmap the printer could not draw.
bool replay(const Drawing& drawing, platform::Printer& printer);

} // namespace printing
