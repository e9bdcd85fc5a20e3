#include "sha256.h"

// The digest's own functions, not the EVP interface: OpenSSL 3.0 frees and
// makes anew the EVP context's state at every start of a hash, which costs
// a short record line half again as much as hashing it.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <new>

namespace records {

Sha256::Sha256() : m_context(new SHA256_CTX)
{
    reset();
}

Sha256::~Sha256()
{
    delete m_context;
}

// The SHA256_ functions fail only on a null context, which this never has.
void Sha256::reset()
{
    SHA256_Init(m_context);
}

void Sha256::addData(QByteArrayView data)
{
    SHA256_Update(m_context, data.data(), size_t(data.size()));
}

Sha256::Digest Sha256::digest()
{
    Digest result{};
    SHA256_Final(result.data(), m_context);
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
