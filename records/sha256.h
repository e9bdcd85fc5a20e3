#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>

struct SHA256state_st;

namespace records {

// SHA-256 through OpenSSL's libcrypto. Qt's own implementation runs at about
// a tenth of its speed here, and the archive copy and the record chain hash
// every byte of a database that may hold a million records, one short line
// at a time.
class Sha256 {
public:
    using Digest = std::array<unsigned char, 32>;

    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void reset();
    void addData(QByteArrayView data);
    // Ends this hash; reset() starts the next.
    Digest digest();
    QByteArray hexResult();

    static QByteArray hex(QByteArrayView data);

private:
    SHA256state_st* m_context;
};

} // namespace records
