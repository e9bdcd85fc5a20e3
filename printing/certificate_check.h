#pragma once

#include "certificate_layout.h"

#include "platform/pdf_pages.h"
#include "records/certificate_statement.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace records {
class PublicKey;
}

namespace printing {

// What a certificate's pages show, held against its signed statement: each
// page's QR code must carry a statement signed with the key that is the
// part of the whole statement the page prints, and the page's text must be
// exactly what that statement prints.
struct PageCheck {
    QStringList problems; // each names the page and, where it can, the record and fact
    QString failure;      // the pages could not be checked at all
    bool holds() const { return problems.isEmpty() && failure.isEmpty(); }
};

PageCheck checkCertificatePages(const records::CertificateStatement& whole, const QByteArray& wholeText,
                                const platform::PdfPages& pdf, const records::PublicKey& key);

// Compares what one page shows with what its statement prints; a line per
// difference.
QStringList comparePageText(int pageNumber, const QList<PrintedText>& printed,
                            const QList<platform::PdfWord>& shown);

// The paper a page of that size in points is.
CertificatePaper paperOfPage(const QSizeF& points);

} // namespace printing
