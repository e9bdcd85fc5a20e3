#pragma once

#include <QByteArray>
#include <QStringList>

class QTextStream;

namespace records {
class PublicKey;
} // namespace records

namespace app {

// Certificates of sanitization without a window:
//
//   TOLM_Logger --certificate RECORDS [--database FILE] --output FILE.pdf
//       makes one signed certificate (PDF/A-1b) for the records, named like
//       7, 3-9 or 1,4,12, of the database the program uses or of FILE.
//   TOLM_Logger --check-certificate FILE [--database FILE] [--key KEY.pem]
//       checks a certificate (or a statement read from its QR code): its
//       signature, with this station's key or the one given, and that the
//       records still stand in the database as certified.
//   TOLM_Logger --public-key
//       prints the station's public key for customers to keep.
//
// Each returns 0 when all is well, 1 when a certificate does not check (a
// bad signature, a changed record), and 2 when the work could not be done.
int runCertificateCommand(const QStringList& arguments, QTextStream& out);
int runCheckCertificateCommand(const QStringList& arguments, QTextStream& out);
int runPublicKeyCommand(const QStringList& arguments, QTextStream& out);

// The station's public key as --public-key prints it and the supervisor
// window exports it: a comment line naming the station and the key's
// fingerprint, then the key in PEM form.
QByteArray publicKeyFileText(const records::PublicKey& key);

// Runs the command `arguments` name (the program's name, then one of the
// commands above with its options) without a window; gives its exit code.
// `language`: the one --language chose, if any.
int runCertificateCommandWithoutWindow(int argc, char* argv[], const QStringList& arguments, const QString& language);

} // namespace app
