#pragma once

#include <QString>

#include <optional>

namespace records {

// The station's certificate numbers: each certificate gets the next one,
// never one given before. The last number given is kept in a small file of
// the station's own, beside its remembered chains:
//
//   # TOLM Logger certificate numbers 1
//   42
//
// A number is written down before it is handed out, so a certificate that
// could not be finished leaves a gap rather than a number given twice; two
// programs taking numbers at once take them in turn.
class CertificateNumbers {
public:
    explicit CertificateNumbers(QString filePath);

    // The next number, or nothing and the reason when the file cannot be
    // read or written; a file that is not ours is never written over.
    std::optional<qint64> take(QString* problem);

private:
    QString m_filePath;
};

} // namespace records
