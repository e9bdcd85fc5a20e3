/*
 * Builds the texts and captions shown around making, saving and printing certificates and
 * exporting the public key. Each function returns finished text and keeps no state; savedAskPrint
 * is put together from madeOne and keyMade. Sentences go through Texts::tr so that they can be
 * translated, and lines are parted with \r\n.
 */
#pragma once

#include "certificate_maker.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>

// Every text the main window's "Certificate" shows.
namespace app::certificate_messages {

// Exists only to give tr() the context name "CertificateMessages". Translations are looked up by
// that name, so changing it would leave the texts in English.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CertificateMessages)
};

inline QString NoRecordsHighlighted()
{
    return Texts::tr("No records were selected for the certificate.\r\n\r\nPlease highlight the records the "
                     "certificate is to cover.");
}
inline QString SaveCaption()
{
    return Texts::tr("Save Certificate");
}
inline QString SaveFilter()
{
    return Texts::tr("PDF File (*.pdf)");
}

inline QString stationNameNotSaved(const QString& settingsPath)
{
    return Texts::tr("The station's name could not be saved in %1, so no certificate was made.\r\n\r\nCheck that "
                     "the file can be written, then try again.")
        .arg(settingsPath);
}

// One and many are separate texts, so a translator sees whole phrases. Three records on one page
// read "The certificate of 3 records (1 page) was saved to", with the path on the next line.
inline QString madeOne(const CertificateFile& file)
{
    const QString records = file.records == 1 ? Texts::tr("The certificate of 1 record")
                                              : Texts::tr("The certificate of %1 records").arg(file.records);
    const QString pages = file.pages == 1 ? Texts::tr("1 page") : Texts::tr("%1 pages").arg(file.pages);
    // The three values go in with one arg() call, so a path that happens to contain "%1" is not
    // filled in again. Chained calls would not give that.
    return Texts::tr("%1 (%2) was saved to\r\n%3").arg(records, pages, QDir::toNativeSeparators(file.path));
}

// Added when the station's signing key was made for this certificate.
inline QString keyMade(const QString& keyPath)
{
    return Texts::tr("A new station key was made for signing certificates in %1. Give customers its public key "
                     "(TOLM_Logger --public-key) so they can check them.")
        .arg(keyPath);
}

// The files are written, and the key made for them when `newKeyPath` names
// one; the box ends with its question, whose Yes prints them too.
inline QString savedAskPrint(const QList<CertificateFile>& files, const QString& newKeyPath = QString())
{
    // Each file, then the new key if any, then the question form a paragraph of their own, with a
    // blank line between them. The question must stay last, because the box's buttons answer it.
    QStringList lines;
    for (const CertificateFile& file : files)
        lines.append(madeOne(file));
    if (!newKeyPath.isEmpty())
        lines.append(keyMade(newKeyPath));
    lines.append(files.size() == 1 ? Texts::tr("Print it as well?") : Texts::tr("Print them as well?"));
    return lines.join(QStringLiteral("\r\n\r\n"));
}

// The records belong to several media owners.
inline QString ExportKeyCaption()
{
    return Texts::tr("Export Public Key");
}

inline QString ExportKeyFilter()
{
    return Texts::tr("PEM File (*.pem)");
}

inline QString keyExported(const QString& path, const QByteArray& fingerprint)
{
    // The fingerprint is put in as it comes, so it must already be readable text and not raw hash
    // bytes.
    return Texts::tr("The station's public key was saved to\r\n%1\r\n\r\nIts SHA-256 fingerprint is\r\n%2\r\n\r\n"
                     "Give it to your customers so they can check this station's certificates "
                     "(TOLM_Logger --check-certificate).")
        .arg(QDir::toNativeSeparators(path), QString::fromLatin1(fingerprint));
}

inline QString keyNotExported(const QString& path, const QString& why)
{
    return Texts::tr("The public key could not be saved to %1: %2").arg(QDir::toNativeSeparators(path), why);
}

inline QString folderCaption(int owners)
{
    return Texts::tr("Save %1 Certificates, One for Each Media Owner").arg(owners);
}

// Said after the reason a certificate of several could not be made.
inline QString keptBefore(const QList<CertificateFile>& files)
{
    // Gives nothing when no file came before, so the caller can add the result to its reason
    // without testing. Otherwise the text brings its own blank line in front.
    if (files.isEmpty())
        return QString();
    QStringList lines;
    // Lists each entry it is given without looking at ok(), so the list must hold only files that
    // were really written.
    for (const CertificateFile& file : files)
        lines.append(QDir::toNativeSeparators(file.path));
    return QStringLiteral("\r\n\r\n") + Texts::tr("The certificates made before it are kept:") + QStringLiteral("\r\n")
        + lines.join(QStringLiteral("\r\n"));
}

inline QString notPrinted(const QString& printerName, const QString& path)
{
    return Texts::tr("The certificate could not be printed on %1.\r\n\r\nIt is saved in %2.").arg(printerName, path);
}

} // namespace app::certificate_messages
