#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <span>

namespace records {

class PublicKey;
class StationKey;

// One fact a statement vouches for: what the certificate prints under a
// name, exactly as it prints it.
struct StatementFact {
    QByteArray key;
    QString value;
    bool operator==(const StatementFact&) const = default;
};

// A name a fact may have in a statement, in the order facts are written.
struct StatementFactKey {
    const char* key;
    const char* label; // as messages name it: "Media Type"
    bool repeatable = false;
};

// The facts of the certificate as a whole, then those of each record.
std::span<const StatementFactKey> certificateFactKeys();
std::span<const StatementFactKey> recordFactKeys();
// "Media Type" for "media type"; the key itself when it is none of ours.
QString factLabel(QByteArrayView key);

// What a statement says of one record.
struct StatementRecord {
    qsizetype number = 0;
    QList<StatementFact> facts; // in the order of recordFactKeys()

    bool has(QByteArrayView key) const;
    QString value(QByteArrayView key) const; // empty when it has no such fact
    bool operator==(const StatementRecord&) const = default;
};

// The signed statement a certificate carries, in its PDF and in the QR
// code of each page, that a customer can check offline:
//
//   TOLM Logger certificate statement 2
//   station: <station name>
//   signer: <SHA-256 fingerprint of the station's public key>
//   issued: 2026-03-05T14:07:31Z
//   part: 2 of 5                      (a page's statement, when there are several)
//   whole: <SHA-256 of the whole statement>   (likewise)
//   program: TOLM Logger 2.1.0        (the certificate's facts, one a line)
//   record: 7
//   media type: HDD                   (the record's facts, one a line)
//   ...
//   signature: <base64 of the Ed25519 signature>
//
// UTF-8, every line ended by LF; a fact with no text is written "key:".
// Facts come in the order of their keys, each once unless the key may
// repeat. The signature covers every byte before the "signature: " line.
//
// The whole statement holds every fact the certificate prints and the
// SHA-256 of each record's line. A page's statement holds exactly what that
// page prints, so a reader of the page can compare the two; its facts are
// the whole statement's facts, or, on a summary page, what the whole
// statement's records sum up to.
//
// Version 1 statements named of each record only its number, date, time,
// media serial number, result and chain value:
//   record: 7, 05 Mar 2026, 10:00:01, WD-12AB, Degaussed, <chain value or ->
// They are still read, as records with the facts "date", "time", "serial",
// "result" and "chain".
struct CertificateStatement {
    int version = 2;
    QString station;
    QByteArray signer;
    QDateTime issued; // UTC, whole seconds
    int part = 0;     // 1 and up for a page's statement; 0 for the whole
    int parts = 0;
    QByteArray whole; // a page's statement: SHA-256 of the whole, in hex
    QList<StatementFact> facts; // in the order of certificateFactKeys()
    QList<StatementRecord> records;

    QString fact(QByteArrayView key) const;       // the first, or empty
    QStringList factValues(QByteArrayView key) const; // every one, in order
    bool hasFact(QByteArrayView key) const;
    const StatementRecord* record(qsizetype number) const;

    QByteArray body() const;
    // The body, signed by the key, with its signature line.
    QByteArray signedText(const StationKey& key) const;
    bool operator==(const CertificateStatement&) const = default;
};

// A value as a statement line holds it: one line, trimmed.
QString statementValue(const QString& text);

struct ParsedStatement {
    CertificateStatement statement;
    QByteArray body;      // the bytes the signature covers
    QByteArray signature; // decoded
    QString problem;      // empty when the text is a statement
    bool notAStatement = false; // the text is no statement at all, rather than a damaged one
    bool ok() const { return problem.isEmpty(); }
    bool signatureValid(const PublicKey& key) const;
    // The statement as it was signed, ended by a line feed.
    QByteArray signedText() const;
};

// A statement's text, as the PDF carries it or a scanner reads it from a QR
// code: a last line ended by CR LF, or by nothing, is taken too.
ParsedStatement parseStatement(QByteArrayView text);

} // namespace records
