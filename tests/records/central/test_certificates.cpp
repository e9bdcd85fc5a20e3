/*
 * Makes a small certificate authority with OpenSSL, a server certificate signed by it and a
 * self-signed one for the same address, and writes them with their keys as PEM files. make()
 * creates the three keys first, then the authority, because the server's certificate needs its
 * name and key. Smart pointers own the keys and certificates; an empty one, or a file that cannot
 * be written, makes make() return false.
 */
#include "test_certificates.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

// An empty pointer when OpenSSL cannot make the key; make() checks for it.
Key newKey()
{
    return Key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
}

// The context tells OpenSSL the issuer and the subject. The value "hash" is computed from the
// subject's public key, so that key must be set before. X509_add_ext() stores a copy, hence the
// extension is freed here either way.
bool addExtension(X509* certificate, X509* issuer, int id, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    if (!extension)
        return false;
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate for `key` named `commonName`, signed by `issuerKey` as
// `issuer` (itself when null).
Certificate newCertificate(EVP_PKEY* key, const char* commonName, bool authority, X509* issuer, EVP_PKEY* issuerKey,
                           long serial)
{
    Certificate certificate(X509_new(), &X509_free);
    X509* c = certificate.get();
    // Versions count from zero: 2 means X.509 version 3, the one that has extensions.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
    // Starting an hour back keeps the certificate valid for a clock that is slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 10L * 365 * 24 * 3600);
    X509_set_pubkey(c, key);
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                               0);
    X509_set_issuer_name(c, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : c;
    bool ok = true;
    // Without CA:TRUE and keyCertSign, clients would not accept certificates signed by this one.
    if (authority) {
        ok = addExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE")
            && addExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign")
            && addExtension(c, signer, NID_subject_key_identifier, "hash");
    } else {
        // A client that checks the server's name compares the host it connected to with these two.
        ok = addExtension(c, signer, NID_basic_constraints, "CA:FALSE")
            && addExtension(c, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost")
            && addExtension(c, signer, NID_ext_key_usage, "serverAuth");
    }
    // Signing comes last because the signature covers everything set above. Without an issuer's
    // key the certificate is signed with its own. X509_sign() returns the signature's size, 0 on
    // failure.
    if (!ok || X509_sign(c, issuerKey ? issuerKey : key, EVP_sha256()) == 0)
        certificate.reset();
    return certificate;
}

// Writes the certificate if there is one, otherwise the key, without a passphrase so that the
// server can start unattended.
bool writePem(const QString& path, X509* certificate, EVP_PKEY* key)
{
    QFile::remove(path);
    BIO* out = BIO_new_file(QFile::encodeName(path).constData(), "w");
    if (!out)
        return false;
    const bool written = certificate ? PEM_write_bio_X509(out, certificate) == 1
                                     : PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    BIO_free(out);
    // The server refuses a key that others may read.
    return written && (certificate || QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

} // namespace

bool TestCertificates::make(const QString& folder)
{
    // PgTestServer builds its paths from these same file names; change them together.
    caFile = folder + QStringLiteral("/site-ca.pem");
    serverCertificate = folder + QStringLiteral("/server.pem");
    serverKey = folder + QStringLiteral("/server.key");
    impostorCertificate = folder + QStringLiteral("/impostor.pem");
    impostorKey = folder + QStringLiteral("/impostor.key");

    const Key authorityKey = newKey();
    const Key key = newKey();
    const Key impostor = newKey();
    if (!authorityKey || !key || !impostor)
        return false;
    const Certificate authority = newCertificate(authorityKey.get(), "TOLM test site CA", true, nullptr, nullptr, 1);
    if (!authority)
        return false;
    const Certificate server =
        newCertificate(key.get(), "127.0.0.1", false, authority.get(), authorityKey.get(), 2);
    // Names the same address as the server's, but no authority vouches for it: a client that
    // checks against site-ca.pem refuses it.
    const Certificate selfSigned = newCertificate(impostor.get(), "127.0.0.1", false, nullptr, nullptr, 3);
    return server && selfSigned && writePem(caFile, authority.get(), nullptr)
        && writePem(serverCertificate, server.get(), nullptr) && writePem(serverKey, nullptr, key.get())
        && writePem(impostorCertificate, selfSigned.get(), nullptr)
        && writePem(impostorKey, nullptr, impostor.get());
}
