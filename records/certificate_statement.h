#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

namespace records {

class PublicKey;
class StationKey;

// One record as a certificate's statement names it.
struct StatementRecord {
    qsizetype number = 0;
    QString date;
    QString time;
    QString mediaSerial;
    QString result;
    QByteArray chainValue; // 64 hexadecimal digits; empty when not chained
    bool operator==(const StatementRecord&) const = default;
};

// The compact signed statement a certificate carries, in its PDF and in the
// QR code of each page, that a customer can check offline:
//
//   TOLM Logger certificate statement 1
//   station: <station name>
//   signer: <SHA-256 fingerprint of the station's public key>
//   issued: 2026-03-05T14:07:31Z
//   part: 2 of 5                      (a page's statement only)
//   whole: <SHA-256 of the whole statement>   (a page's statement only)
//   record: <number>, <date>, <time>, <media serial>, <result>, <chain value or ->
//   ...
//   signature: <base64 of the Ed25519 signature>
//
// UTF-8, every line ended by LF. The signature covers every byte before the
// "signature: " line. A record's fields never hold a comma, as the record
// line format keeps commas out of them.
//
// A certificate that fits one page carries one statement, in its PDF and in
// its QR code. A longer one carries the whole statement in its PDF, and on
// each page the statement of that page's records, which also names the
// whole one by its SHA-256; its first page, which lists no record, names
// the whole one alone.
struct CertificateStatement {
    QString station;
    QByteArray signer;
    QDateTime issued; // UTC, whole seconds
    int part = 0;     // 1 and up for a page's statement; 0 for the whole
    int parts = 0;
    QByteArray whole; // a page's statement: SHA-256 of the whole, in hex
    QList<StatementRecord> records;

    QByteArray body() const;
    // The body, signed by the key, with its signature line.
    QByteArray signedText(const StationKey& key) const;
    bool operator==(const CertificateStatement&) const = default;
};

struct ParsedStatement {
    CertificateStatement statement;
    QByteArray body;      // the bytes the signature covers
    QByteArray signature; // decoded
    QString problem;      // empty when the text is a statement
    bool ok() const { return problem.isEmpty(); }
    bool signatureValid(const PublicKey& key) const;
};

ParsedStatement parseStatement(QByteArrayView text);

} // namespace records
