/*
 * Opens a PDF held in memory through Poppler and gives out its words, page sizes and grey pictures
 * of page regions. openPdfPages rejects unreadable and locked files first, so PopplerPdfPages
 * always holds a usable document. Each query then fetches its page anew through pageAt and drops
 * it when done.
 */
#include "pdf_pages.h"

#include <QImage>

#include <poppler-qt6.h>

namespace platform {

namespace {

class PopplerPdfPages final : public PdfPages {
public:
    explicit PopplerPdfPages(std::unique_ptr<Poppler::Document> document) : m_document(std::move(document)) {}

    int pageCount() const override { return m_document->numPages(); }

    QSizeF pageSize(int page) const override
    {
        const std::unique_ptr<Poppler::Page> p = pageAt(page);
        return p ? p->pageSizeF() : QSizeF();
    }

    QList<PdfWord> words(int page) const override
    {
        QList<PdfWord> list;
        const std::unique_ptr<Poppler::Page> p = pageAt(page);
        if (!p)
            return list;
        for (const std::unique_ptr<Poppler::TextBox>& box : p->textList())
            list.append({box->text(), box->boundingBox()});
        return list;
    }

    GreyImage render(int page, const QRectF& region, int dotsPerInch) const override
    {
        const std::unique_ptr<Poppler::Page> p = pageAt(page);
        if (!p || dotsPerInch <= 0)
            return {};
        const double scale = dotsPerInch / 72.0;
        // PDF points are 1/72 inch. The region is widened to whole pixels so that no edge is cut
        // off: at 144 dots per inch the scale is 2, and a span from 10.3 to 15.3 points becomes
        // 20.6 to 30.6, drawn as pixels 20 up to 31, 11 wide.
        const QRect pixels = QRectF(region.topLeft() * scale, region.size() * scale).toAlignedRect();
        const QImage image = p->renderToImage(dotsPerInch, dotsPerInch, pixels.x(), pixels.y(), pixels.width(),
                                              pixels.height())
                                 .convertToFormat(QImage::Format_Grayscale8);
        if (image.isNull())
            return {};
        GreyImage grey;
        grey.width = image.width();
        grey.height = image.height();
        grey.pixels.reserve(qsizetype(grey.width) * grey.height);
        // QImage pads its lines to a multiple of four bytes, so an 11-pixel line takes 12. Copying
        // just the width of each line keeps the padding out of GreyImage.
        for (int y = 0; y < grey.height; ++y)
            grey.pixels.append(reinterpret_cast<const char*>(image.constScanLine(y)), grey.width);
        return grey;
    }

private:
    // Gives null for a page number out of range, counted from 0. Callers must test for it and
    // return their empty result.
    std::unique_ptr<Poppler::Page> pageAt(int page) const
    {
        if (page < 0 || page >= m_document->numPages())
            return nullptr;
        return m_document->page(page);
    }

    std::unique_ptr<Poppler::Document> m_document;
};

} // namespace

std::unique_ptr<PdfPages> openPdfPages(const QByteArray& bytes, QString* problem)
{
    // Pages are read for their words and their black-and-white codes. The
    // colour profile a PDF/A file names for its output would be loaded
    // again for every page read, which takes most of the time: the copy
    // read here names it under another key of the same length, so that the
    // file's cross-references still hold.
    QByteArray copy = bytes;
    copy.replace("/OutputIntents", "/OutputIntentZ");
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(copy);
    if (!document) {
        if (problem)
            *problem = QStringLiteral("the file is not a PDF file that can be read");
        return nullptr;
    }
    // Poppler does return a document for a file that needs a password, so the lock is tested
    // separately from the null check.
    if (document->isLocked()) {
        if (problem)
            *problem = QStringLiteral("the PDF file is locked with a password");
        return nullptr;
    }
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    return std::make_unique<PopplerPdfPages>(std::move(document));
}

} // namespace platform
