#pragma once

#include "certificate.h"
#include "drawing.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <vector>

namespace platform {
class Printer;
}

namespace printing {

// Certificate pages are A4, laid out in dots of a 600 dots-per-inch page
// measured from the paper's top-left corner, with margins of their own.
inline constexpr int kCertificateDotsPerInch = 600;
inline constexpr int kA4WidthTenthsMm = 2100;
inline constexpr int kA4LengthTenthsMm = 2970;
// Rows of the record table on one page: their statement must fit the
// page's QR code.
inline constexpr int kCertificateRowsPerPage = 12;

// A statement's signed text (records/certificate_statement.h); empty when
// it could not be signed. Called from two threads at once.
using StatementSigner = std::function<QByteArray(const records::CertificateStatement&)>;

struct CertificateDocument {
    QByteArray wholeStatement;        // signed; goes into the PDF
    QList<QByteArray> pageStatements; // signed; each page's QR code
    std::vector<Drawing> pages;
    QString problem; // why there is no document
};

// One record: one page with every field of the standard certificate.
// Several: a first page with the customer, the period, the counts by
// result, the people, tools and signature lines, then a table of every
// record. Each page carries the key's fingerprint and a QR code of its
// statement.
CertificateDocument layOutCertificate(const Certificate& certificate, const StatementSigner& sign);

// Draws the document as one job on the printer: A4, 600 dots per inch.
// False, with the job thrown away, when the printer fails.
bool printCertificate(const CertificateDocument& document, const QString& title, platform::Printer& printer);

} // namespace printing
