#pragma once

#include "certificate.h"
#include "drawing.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace platform {
class Printer;
}

namespace printing {

// Certificate pages are laid out in dots of a 600 dots-per-inch page
// measured from the paper's top-left corner, with margins of their own.
inline constexpr int kCertificateDotsPerInch = 600;

struct CertificatePaper {
    int widthTenthsMm = 2100;
    int lengthTenthsMm = 2970;

    static CertificatePaper a4() { return {2100, 2970}; }
    static CertificatePaper letter() { return {2159, 2794}; }
    int widthDots() const { return widthTenthsMm * kCertificateDotsPerInch / 254; }
    int lengthDots() const { return lengthTenthsMm * kCertificateDotsPerInch / 254; }
    bool operator==(const CertificatePaper&) const = default;
};

// A QR code module is 12 dots (0.51 mm): 3 pixels of a page read at 150
// dots per inch, where phones and scanners still take it.
inline constexpr int kQrModuleDots = 12;
inline constexpr int kQrMostModules = 157;
// The most bytes a page's signed statement may take to fit its code.
int certificateQrCapacity();

// One record: the standard certificate's form, on as many pages as its
// values need. Several: summary pages, then a table of every record.
enum class CertificatePageKind { Form, Summary, Table };
CertificatePageKind certificatePageKind(const records::CertificateStatement& whole,
                                        const records::CertificateStatement& page);

// A text the page prints, where, and what it prints it for: the record
// (0 for none) and the fact.
struct PrintedText {
    QRect box; // the text's first character cell at the top-left, its width and line height
    int pointSize = 10;
    QString text;
    qsizetype record = 0;
    QByteArray fact; // empty for the form's own words
};

struct DrawnPage {
    Drawing drawing; // every text and rule; the QR code comes when signed
    QList<PrintedText> texts;
    int contentEnd = 0; // the y below the page's content, above its foot
};

// The facts a table row prints of a record.
std::span<const char* const> certificateTableFacts();

// Draws one page from its statement, as the certificate printed it.
DrawnPage drawCertificatePage(CertificatePageKind kind, const records::CertificateStatement& page,
                              const CertificatePaper& paper);

// Where each page's QR code stands: the square of the largest it may be,
// bottom right; a smaller one takes the square's bottom right.
QRect certificateQrZone(const CertificatePaper& paper);

// The whole statement split into pages, each with the statement of exactly
// what it prints (unsigned), which fits the page's QR code.
struct CertificatePagination {
    QList<records::CertificateStatement> pages;
    QString problem;
};
CertificatePagination paginateCertificate(const records::CertificateStatement& whole, const CertificatePaper& paper);

// A statement's signed text (records/certificate_statement.h); empty when
// it could not be signed. Called from two threads at once.
using StatementSigner = std::function<QByteArray(const records::CertificateStatement&)>;

struct CertificateDocument {
    CertificatePaper paper;
    QByteArray wholeStatement;        // signed; goes into the PDF
    QList<QByteArray> pageStatements; // signed; each page's QR code
    std::vector<Drawing> pages;
    QString problem; // why there is no document
};

// A picture printed at the top of every page, within a box of its own.
struct CertificateLogo {
    QString path; // a Windows bitmap
    QSize pixels;
};

CertificateDocument layOutCertificate(const records::CertificateStatement& whole, const CertificatePaper& paper,
                                      const StatementSigner& sign,
                                      const std::optional<CertificateLogo>& logo = std::nullopt);

// Draws the document as one job on the printer, 600 dots per inch. False,
// with the job thrown away, when the printer fails.
bool printCertificate(const CertificateDocument& document, const QString& title, platform::Printer& printer);

} // namespace printing
