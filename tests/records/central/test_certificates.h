#pragma once

#include <QString>

// Certificates made afresh for a test run, as PEM files in `folder`:
//   site-ca.pem                the site's own authority
//   server.pem, server.key     a server certificate for 127.0.0.1 and
//                              localhost, signed by that authority
//   impostor.pem, impostor.key a self-signed one for the same names, as a
//                              machine posing as the server would have
// Keys are P-256 and only their owner may read them. False when one could
// not be made.
struct TestCertificates {
    QString caFile;
    QString serverCertificate;
    QString serverKey;
    QString impostorCertificate;
    QString impostorKey;

    bool make(const QString& folder);
};
