/*
 * Carries a certificate's signed statement in PDF metadata: one function wraps the bytes as
 * base64, the other finds the property by the same prefix and name and unwraps it.
 */
#include "certificate_property.h"

namespace app {

namespace {

const QString kPropertyPrefix = QStringLiteral("tolm");
const QString kPropertyName = QStringLiteral("statement");
const QString kPropertyNamespace = QStringLiteral("https://www.tolm.example/ns/certificate/1/");

} // namespace

platform::PdfProperty certificateStatementProperty(const QByteArray& statement)
{
    return {kPropertyNamespace, kPropertyPrefix, kPropertyName, QStringLiteral("The certificate's signed statement, base64"),
            QString::fromLatin1(statement.toBase64())};
}

QByteArray embeddedCertificateStatement(QByteArrayView pdf)
{
    const std::optional<QString> embedded = platform::QtPdfFile::readProperty(pdf, kPropertyPrefix, kPropertyName);
    if (!embedded)
        return {};
    // Strict decoding: one bad character gives an empty result instead of being skipped, which
    // would yield altered bytes.
    const auto decoded =
        QByteArray::fromBase64Encoding(embedded->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? decoded.decoded : QByteArray();
}

} // namespace app
