#pragma once

#include "certificate_maker.h"

#include <QDir>
#include <QString>

// Every text the main window's "Certificate" shows.
namespace app::certificate_messages {

inline const QString NoRecordsHighlighted = QStringLiteral(
    "No records were selected for the certificate.\r\n\r\nPlease highlight the records the certificate is to cover.");
inline const QString SaveCaption = QStringLiteral("Save Certificate");
inline const QString SaveFilter = QStringLiteral("PDF File (*.pdf)");

inline QString madeOne(const CertificateFile& file)
{
    return QStringLiteral("The certificate of %1 record%2 (%3 page%4) was saved to\r\n%5")
        .arg(file.records)
        .arg(file.records == 1 ? QString() : QStringLiteral("s"))
        .arg(file.pages)
        .arg(file.pages == 1 ? QString() : QStringLiteral("s"))
        .arg(QDir::toNativeSeparators(file.path));
}

// The files are written; Yes prints them too.
inline QString savedAskPrint(const QList<CertificateFile>& files)
{
    QStringList lines;
    for (const CertificateFile& file : files)
        lines.append(madeOne(file));
    return lines.join(QStringLiteral("\r\n\r\n"))
        + (files.size() == 1 ? QStringLiteral("\r\n\r\nPrint it as well?")
                             : QStringLiteral("\r\n\r\nPrint them as well?"));
}

// The records belong to several media owners.
inline QString folderCaption(int owners)
{
    return QStringLiteral("Save %1 Certificates, One for Each Media Owner").arg(owners);
}

// Said after the reason a certificate of several could not be made.
inline QString keptBefore(const QList<CertificateFile>& files)
{
    if (files.isEmpty())
        return QString();
    QStringList lines;
    for (const CertificateFile& file : files)
        lines.append(QDir::toNativeSeparators(file.path));
    return QStringLiteral("\r\n\r\nThe certificates made before it are kept:\r\n") + lines.join(QStringLiteral("\r\n"));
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
