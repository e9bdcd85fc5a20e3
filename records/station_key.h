#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

struct evp_pkey_st;

namespace records {

// An Ed25519 public key: checks signatures. Its fingerprint is the SHA-256
// of its DER form (SubjectPublicKeyInfo) in lower-case hexadecimal, which
// `openssl pkey -pubin -in KEY.pem -outform DER | sha256sum` shows too.
class PublicKey {
public:
    PublicKey() = default;
    // A PEM "PUBLIC KEY" block, text before it allowed; null when the text
    // holds no Ed25519 public key.
    static PublicKey fromPem(QByteArrayView pem);

    bool isNull() const { return !m_key; }
    QByteArray pem() const;
    QByteArray fingerprint() const { return m_fingerprint; }
    bool verify(QByteArrayView message, QByteArrayView signature) const;

private:
    friend class StationKey;
    explicit PublicKey(std::shared_ptr<evp_pkey_st> key);

    std::shared_ptr<evp_pkey_st> m_key;
    QByteArray m_fingerprint;
};

// The station's Ed25519 key pair, which signs its certificates. The private
// key lives in one PEM file that only its owner can read or write, made at
// the first use.
class StationKey {
public:
    struct Result;

    // The key in `path`; when there is no file yet, a new key written there
    // first. Refuses a key file that other users can read, since the key
    // may be known to them.
    static Result loadOrCreate(const QString& path);
    // The key in `path`, never making one.
    static Result load(const QString& path);

    bool isNull() const { return !m_key; }
    PublicKey publicKey() const { return m_public; }
    // The 64-byte Ed25519 signature of `message`.
    QByteArray sign(QByteArrayView message) const;

private:
    std::shared_ptr<evp_pkey_st> m_key;
    PublicKey m_public;
};

struct StationKey::Result {
    StationKey key;
    bool created = false;
    QString problem; // why there is no key, for the user
};

} // namespace records
