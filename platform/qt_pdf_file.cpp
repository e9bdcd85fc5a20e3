/*
 * Draws a document into a PDF held in memory and puts it on disk in one step at the end.
 * beginDoc() chains a QBuffer, a QPdfWriter and a QPainter, and a non-null m_painter is the sign
 * of an open job that the drawing calls, newPage() and endDoc() test for. The creator, language,
 * property, paper and resolution are read in beginDoc(), so they have to be set before it.
 * endDoc() corrects the metadata's date and saves the bytes, while abortDoc() drops them.
 * readProperty() and readLanguage() find in a file's bytes the tags xmpMetadata() wrote, so
 * writing and reading have to change together.
 */
#include "qt_pdf_file.h"

#include "painter_drawing.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QImage>
#include <QDateTime>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

namespace platform {

namespace {

// Replaces <, >, & and the double quote, which is enough both for element text and for the
// double-quoted attributes in xmpMetadata(). readProperty() undoes exactly these four, so another
// escape added here needs its counterpart there.
QString xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// With prefix "tolm" and name "statement" this gives <tolm:statement>, the same text
// readProperty() builds to search for.
QString openTag(const PdfProperty& property)
{
    return QStringLiteral("<%1:%2>").arg(property.prefix, property.name);
}

QString closeTag(const PdfProperty& property)
{
    return QStringLiteral("</%1:%2>").arg(property.prefix, property.name);
}

// "D:20260305140731Z" of the information dictionary as XMP writes a date.
QString xmpDate(const QByteArray& pdfDate)
{
    // Skips the "D:" and takes the 14 digits: "D:20260305140731Z" gives "20260305140731", which
    // becomes "2026-03-05T14:07:31Z". Digits that are no real date give an invalid QDateTime and
    // so an empty string, which endDoc() rejects by its length.
    const QDateTime moment = QDateTime::fromString(QString::fromLatin1(pdfDate.mid(2, 14)),
                                                   QStringLiteral("yyyyMMddHHmmss"));
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

} // namespace

QtPdfFile::QtPdfFile(QString path) : m_path(std::move(path))
{
}

// A job still open is thrown away, and no file is written for it.
QtPdfFile::~QtPdfFile()
{
    abortDoc();
}

// Takes effect at the next beginDoc(); printableSize() follows at once, so a change during a job
// would make the two disagree.
void QtPdfFile::setUserPaperSize(int widthTenthsMm, int lengthTenthsMm)
{
    m_paperWidthTenthsMm = widthTenthsMm;
    m_paperLengthTenthsMm = lengthTenthsMm;
}

// Builds the whole XMP packet as UTF-8. The date goes in twice, as creation and modification date,
// in the very form endDoc() later searches the finished file for. The several texts passed to one
// arg() call are filled in together, so a title containing "%2" is not taken for a place marker.
// Without a language the %5 line vanishes instead of leaving an empty element.
QByteArray QtPdfFile::xmpMetadata(const QString& title, const QString& createDate) const
{
    // What Qt writes for PDF/A-1b, and our property with the extension
    // schema that declares it.
    QString xmp = QStringLiteral(
        "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "<rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" rdf:about=\"\">\n"
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
        "%5"
        "</rdf:Description>\n"
        "<rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" rdf:about=\"\" xmp:CreatorTool=\"%2\" "
        "xmp:CreateDate=\"%3\" xmp:ModifyDate=\"%3\"/>\n"
        "<rdf:Description xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" rdf:about=\"\" pdf:Producer=\"%4\"/>\n"
        "<rdf:Description xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" rdf:about=\"\" pdfaid:part=\"1\" "
        "pdfaid:conformance=\"B\"/>\n")
                      .arg(xmlEscaped(title), xmlEscaped(m_creator), createDate, QStringLiteral("Qt " QT_VERSION_STR),
                           m_language.isEmpty()
                               ? QString()
                               : QStringLiteral("<dc:language><rdf:Bag><rdf:li>%1</rdf:li></rdf:Bag></dc:language>\n")
                                     .arg(xmlEscaped(m_language)));
    // Without a property neither the schema declaration nor the value is written. With one, the
    // declaration comes first and a second rdf:Description then binds the prefix and holds the
    // value.
    if (m_property) {
        const PdfProperty& p = *m_property;
        xmp += QStringLiteral(
                   "<rdf:Description rdf:about=\"\" xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\" "
                   "xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\" "
                   "xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n"
                   "<pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType=\"Resource\">\n"
                   "<pdfaSchema:schema>%1</pdfaSchema:schema>\n"
                   "<pdfaSchema:namespaceURI>%2</pdfaSchema:namespaceURI>\n"
                   "<pdfaSchema:prefix>%3</pdfaSchema:prefix>\n"
                   "<pdfaSchema:property><rdf:Seq><rdf:li rdf:parseType=\"Resource\">\n"
                   "<pdfaProperty:name>%4</pdfaProperty:name>\n"
                   "<pdfaProperty:valueType>Text</pdfaProperty:valueType>\n"
                   "<pdfaProperty:category>external</pdfaProperty:category>\n"
                   "<pdfaProperty:description>%5</pdfaProperty:description>\n"
                   "</rdf:li></rdf:Seq></pdfaSchema:property>\n"
                   "</rdf:li></rdf:Bag></pdfaExtension:schemas>\n"
                   "</rdf:Description>\n")
                   .arg(xmlEscaped(m_creator), xmlEscaped(p.namespaceUri), xmlEscaped(p.prefix), xmlEscaped(p.name),
                        xmlEscaped(p.description));
        xmp += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:%1=\"%2\">\n")
                   .arg(xmlEscaped(p.prefix), xmlEscaped(p.namespaceUri));
        xmp += openTag(p) + xmlEscaped(p.value) + closeTag(p) + QStringLiteral("\n</rdf:Description>\n");
    }
    xmp += QStringLiteral("</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>");
    return xmp.toUtf8();
}

// Starts a job, or returns false and leaves the running one alone when there is one. On failure
// m_lastError holds the reason and abortDoc() has cleared what was set up, so the call can be
// repeated.
bool QtPdfFile::beginDoc(const QString& title)
{
    if (m_painter)
        return false;
    m_lastError.clear();
    m_buffer = std::make_unique<QBuffer>();
    m_buffer->open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(m_buffer.get());
    // The writer is set up completely before the painter begins on it, because beginning is what
    // starts the document.
    m_writer->setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    m_writer->setResolution(m_resolution);
    // Tenths of a millimetre become millimetres: 2100 by 2970 gives 210.0 by 297.0. FuzzyMatch
    // lets a size within Qt's tolerance of a standard one count as that standard size.
    m_writer->setPageSize(QPageSize(QSizeF(m_paperWidthTenthsMm / 10.0, m_paperLengthTenthsMm / 10.0),
                                    QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    // Without margins, the origin of the drawing calls is the corner of the paper, which agrees
    // with printableSize().
    m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    m_writer->setTitle(title);
    m_writer->setCreator(m_creator);
    // The writer dates the file as it begins; endDoc() makes the metadata's
    // date agree should a second have passed meanwhile.
    m_createDate = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
    m_writer->setDocumentXmpMetadata(xmpMetadata(title, m_createDate));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get())) {
        m_lastError = QCoreApplication::translate("QtPdfFile", "The PDF writer could not start.");
        abortDoc();
        return false;
    }
    return true;
}

// A failure leaves the job open; the caller still has to end or abort it.
bool QtPdfFile::newPage()
{
    if (!m_painter)
        return false;
    if (!m_writer->newPage()) {
        m_lastError = QCoreApplication::translate("QtPdfFile", "The PDF writer could not start a new page.");
        return false;
    }
    return true;
}

// Finishes the PDF in memory, then saves it. The job is closed before anything can fail, so after
// a false return a new beginDoc() is possible and the drawn pages are gone.
bool QtPdfFile::endDoc()
{
    if (!m_painter)
        return false;
    const bool drawn = m_painter->end();
    // The painter goes before the writer and the writer before the buffer, since each works on the
    // next through a plain pointer. The bytes are taken out before the buffer is destroyed.
    m_painter.reset();
    m_writer.reset();
    QByteArray pdf = m_buffer->data();
    m_buffer.reset();
    if (!drawn) {
        m_lastError = QCoreApplication::translate("QtPdfFile", "The PDF writer failed.");
        return false;
    }

    // The metadata stream is written as it is, so the date can be put right
    // in place: it keeps its length, and every offset in the file stays.
    static const QRegularExpression infoDate(QStringLiteral("/CreationDate \\((D:[0-9]{14}Z)\\)"));
    // Only the first 4096 bytes are searched for the date; when it is not found there, the
    // metadata keeps the date from beginDoc().
    const QRegularExpressionMatch match = infoDate.match(QString::fromLatin1(pdf.left(4096)));
    if (match.hasMatch()) {
        const QString date = xmpDate(match.captured(1).toLatin1());
        // Both dates have 20 characters, as in "2026-03-05T14:07:31Z". Replacing text by text of
        // another length would shift the bytes behind it and make the file's cross-reference
        // offsets wrong.
        if (date.size() == m_createDate.size() && date != m_createDate)
            pdf.replace(m_createDate.toLatin1(), date.toLatin1());
    }

    QSaveFile file(m_path);
    // QSaveFile writes to a temporary file and puts it in place of the target at commit(). If
    // opening, writing or committing fails, a file already at m_path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
        m_lastError = file.errorString();
        return false;
    }
    return true;
}

// Does nothing harmful without a job, so beginDoc() and the destructor can call it in whatever
// state they find.
void QtPdfFile::abortDoc()
{
    if (m_painter)
        m_painter->end();
    m_painter.reset();
    m_writer.reset();
    m_buffer.reset();
}

void QtPdfFile::setFont(const PrinterFont& font)
{
    if (m_painter)
        painter_drawing::setFont(*m_painter, font, false);
}

void QtPdfFile::textOut(int x, int y, const QString& text)
{
    if (m_painter)
        painter_drawing::textOut(*m_painter, x, y, text);
}

void QtPdfFile::fillRects(const QList<QRect>& rects)
{
    if (m_painter)
        painter_drawing::fillRects(*m_painter, rects);
}

void QtPdfFile::drawMonochrome(const MonochromeImage& image, const QRect& target)
{
    if (m_painter)
        painter_drawing::drawMonochrome(*m_painter, image, target);
}

// Keeps one bitmap, with its path as the key. When reading fails, the earlier bitmap and its path
// stay as they were.
std::optional<QSize> QtPdfFile::loadBitmap(const QString& path)
{
    std::optional<QImage> image = painter_drawing::readWindowsBitmap(path);
    if (!image)
        return std::nullopt;
    m_bitmapPath = path;
    m_bitmap = std::move(*image);
    return m_bitmap.size();
}

// Returns 1 when the image was handed to the painter and -1 without a job or a readable bitmap. A
// path equal to the last loaded one uses the image in memory, so a file changed on disk is read
// again only after freeBitmaps() or another path.
int QtPdfFile::drawBitmap(const QString& path, const QRect& target)
{
    if (!m_painter)
        return -1;
    if (path != m_bitmapPath && !loadBitmap(path))
        return -1;
    m_painter->drawImage(target, m_bitmap);
    return 1;
}

void QtPdfFile::freeBitmaps()
{
    m_bitmapPath.clear();
    m_bitmap = QImage();
}

// Looks at the first <dc:language> alone and expects the tags without spaces between them, as
// xmpMetadata() writes them.
std::optional<QString> QtPdfFile::readLanguage(QByteArrayView pdf)
{
    static const QRegularExpression language(
        QStringLiteral("<dc:language><rdf:Bag><rdf:li>([A-Za-z-]{2,12})</rdf:li></rdf:Bag></dc:language>"));
    const qsizetype start = pdf.indexOf("<dc:language>");
    if (start < 0)
        return std::nullopt;
    // The longest text the pattern can match has 75 characters, so 200 bytes are ample and the
    // rest of the file need not be converted. The minimum keeps the slice inside the data when the
    // tag stands near the end.
    const QRegularExpressionMatch match = language.match(QString::fromLatin1(pdf.sliced(start, std::min<qsizetype>(200, pdf.size() - start))));
    return match.hasMatch() ? std::optional<QString>(match.captured(1)) : std::nullopt;
}

// Searches the raw bytes, so it finds the property only in metadata stored uncompressed. A second
// opening tag makes the value ambiguous and gives nothing.
std::optional<QString> QtPdfFile::readProperty(QByteArrayView pdf, const QString& prefix, const QString& name)
{
    const QByteArray open = QStringLiteral("<%1:%2>").arg(prefix, name).toUtf8();
    const QByteArray close = QStringLiteral("</%1:%2>").arg(prefix, name).toUtf8();
    const qsizetype start = pdf.indexOf(open);
    if (start < 0 || pdf.indexOf(open, start + 1) >= 0)
        return std::nullopt;
    const qsizetype end = pdf.indexOf(close, start);
    if (end < 0)
        return std::nullopt;
    // With "<tolm:statement>", 16 bytes long, at 100 and the closing tag at 150, the value is the
    // 34 bytes from 116 on.
    const QByteArrayView value = pdf.sliced(start + open.size(), end - start - open.size());
    // Only what xmlEscaped() writes needs undoing.
    QString text = QString::fromUtf8(value);
    // The ampersand comes last. A value "&lt;" is stored as "&amp;lt;"; undoing &amp; first would
    // make "&lt;" of it and then wrongly "<".
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

} // namespace platform
