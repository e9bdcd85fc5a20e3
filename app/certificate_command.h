#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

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

// The program's start: when the first argument names one of the commands
// above, runs it without a window and gives its exit code.
std::optional<int> runCertificateCommands(int argc, char* argv[]);

} // namespace app
