#pragma once

#include <QString>

// Every text the main window's "Certificate" shows.
namespace app::certificate_messages {

inline const QString NoRecordsHighlighted = QStringLiteral(
    "No records were selected for the certificate.\r\n\r\nPlease highlight the records the certificate is to cover.");
inline const QString SaveCaption = QStringLiteral("Save Certificate");
inline const QString SaveFilter = QStringLiteral("PDF File (*.pdf)");

// The file is written; Yes prints it too.
inline QString savedAskPrint(int records, int pages, const QString& path)
{
    return QStringLiteral("The certificate of %1 record%2 (%3 page%4) was saved to\r\n%5\r\n\r\nPrint it as well?")
        .arg(records)
        .arg(records == 1 ? QString() : QStringLiteral("s"))
        .arg(pages)
        .arg(pages == 1 ? QString() : QStringLiteral("s"))
        .arg(path);
}

// Added when the station's signing key was made for this certificate.
inline QString keyMade(const QString& keyPath)
{
    return QStringLiteral("\r\n\r\nA new station key was made for signing certificates in %1. Give customers its "
                          "public key (TOLM_Logger --public-key) so they can check them.")
        .arg(keyPath);
}

inline QString notPrinted(const QString& printerName, const QString& path)
{
    return QStringLiteral("The certificate could not be printed on %1.\r\n\r\nIt is saved in %2.")
        .arg(printerName, path);
}

} // namespace app::certificate_messages
