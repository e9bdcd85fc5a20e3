#pragma once

#include "platform/qt_pdf_file.h"

#include <QByteArray>
#include <QByteArrayView>

namespace app {

// The certificate's signed statement, base64, in the PDF's metadata.
platform::PdfProperty certificateStatementProperty(const QByteArray& statement);

// The certificate's statement as the PDF carries it, read back from a file's
// bytes; empty when the file holds none.
QByteArray embeddedCertificateStatement(QByteArrayView pdf);

} // namespace app
