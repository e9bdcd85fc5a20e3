#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

namespace platform {

// A word of a PDF page's text and the box it is printed in, in points from
// the page's top-left corner.
struct PdfWord {
    QString text;
    QRectF box;
};

// An 8-bit grey picture, row by row, 0 black.
struct GreyImage {
    int width = 0;
    int height = 0;
    QByteArray pixels;
};

// The pages of a PDF file as a reader sees them: their text and how they
// look. Nothing in the file runs or is fetched.
class PdfPages {
public:
    virtual ~PdfPages() = default;

    virtual int pageCount() const = 0;
    // Points; empty for a page that is not there.
    virtual QSizeF pageSize(int page) const = 0;
    virtual QList<PdfWord> words(int page) const = 0;
    // The part of the page within `region` (points), drawn at the
    // resolution given; an empty picture when it cannot be drawn.
    virtual GreyImage render(int page, const QRectF& region, int dotsPerInch) const = 0;
};

// Through poppler. Nothing, with the reason, for bytes that are no PDF it
// can read, or one locked with a password.
std::unique_ptr<PdfPages> openPdfPages(const QByteArray& bytes, QString* problem);

} // namespace platform
