#include "sha256.h"

#include <openssl/evp.h>

#include <new>

namespace records {

namespace {

// Looked up once: fetching the algorithm again for every hash costs more
// than hashing a record line.
const EVP_MD* sha256Algorithm()
{
    static EVP_MD* const algorithm = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return algorithm;
}

} // namespace

Sha256::Sha256() : m_context(EVP_MD_CTX_new())
{
    if (!m_context)
        throw std::bad_alloc();
    reset();
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(m_context);
}

void Sha256::reset()
{
    EVP_DigestInit_ex(m_context, sha256Algorithm(), nullptr);
}

void Sha256::addData(QByteArrayView data)
{
    EVP_DigestUpdate(m_context, data.data(), size_t(data.size()));
}

Sha256::Digest Sha256::digest()
{
    Digest result{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context, result.data(), &length);
    return result;
}

QByteArray Sha256::hexResult()
{
    const Digest result = digest();
    return QByteArray(reinterpret_cast<const char*>(result.data()), qsizetype(result.size())).toHex();
}

QByteArray Sha256::hex(QByteArrayView data)
{
    Sha256 hash;
    hash.addData(data);
    return hash.hexResult();
}

} // namespace records
