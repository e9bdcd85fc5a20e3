/*
 * Keeps an Ed25519 private key in a PEM file, signs messages with it and checks signatures against
 * public keys. loadOrCreate() hands an existing file to load(), which tests the opened file's
 * type, mode and owner before it reads any key bytes; otherwise it makes a key and writes it to
 * disk before returning it. The private key and its PublicKey share one OpenSSL object through a
 * shared pointer. Failures to load or create come back as a translated sentence in the result,
 * while signing without a key gives an empty array.
 */
#include "station_key.h"

#include "file_io.h"
#include "sha256.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

namespace {

// Gives the free functions below a tr() whose texts are filed under the StationKey context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(StationKey)
};

QString othersCanReadText(const QString& path)
{
    return Text::tr("The station key file %1 can be read by other users, so the key may be known to them. Make the "
                    "file readable only by its owner (chmod 600), or move it away to have a new key made.")
        .arg(path);
}
QString noFolderText()
{
    return Text::tr("There is no per-user data folder to keep the station key in.");
}
QString otherOwnerText(const QString& path)
{
    return Text::tr("The station key file %1 belongs to another user, who may know the key. Move it away to have a "
                    "new key made.")
        .arg(path);
}
QString unreadableText(const QString& path, const QString& reason)
{
    return Text::tr("The station key file %1 cannot be read: %2").arg(path, reason);
}
QString notAKeyText(const QString& path)
{
    return Text::tr("The station key file %1 does not hold an Ed25519 private key.").arg(path);
}
QString missingText(const QString& path)
{
    return Text::tr("There is no station key file %1: no certificate has been made here yet.").arg(path);
}
QString notWrittenText(const QString& path, const QString& reason)
{
    return Text::tr("The station key file %1 cannot be written: %2").arg(path, reason);
}

using KeyPointer = std::shared_ptr<evp_pkey_st>;

KeyPointer own(EVP_PKEY* key)
{
    // The deleter also runs for a null key, which EVP_PKEY_free accepts, so a failed OpenSSL call
    // can be wrapped without a check.
    return KeyPointer(key, EVP_PKEY_free);
}

struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using BioPointer = std::unique_ptr<BIO, BioDeleter>;

QByteArray bioBytes(BIO* bio)
{
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, so the bytes are copied out before the caller's
    // BioPointer frees it.
    const long size = BIO_get_mem_data(bio, &data);
    return size > 0 ? QByteArray(data, size) : QByteArray();
}

bool isEd25519(EVP_PKEY* key)
{
    // A null key counts as not Ed25519, so callers can pass a parse result straight in.
    return key && EVP_PKEY_get_id(key) == EVP_PKEY_ED25519;
}

QByteArray privateKeyPem(EVP_PKEY* key)
{
    // No cipher is given, so the PEM holds the key unencrypted; the file's mode and owner are what
    // guard it.
    BioPointer bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return QByteArray();
    return bioBytes(bio.get());
}

// OpenSSL asks for the password of a locked key on the terminal, or reads
// it from the program's input; the station's key is never locked, and the
// program never stops to ask.
int refusePassword(char*, int, int, void*)
{
    // A negative length makes the PEM read fail, so a locked key ends up as a null key.
    return -1;
}

KeyPointer readPrivateKey(QByteArrayView pem)
{
    // The BIO reads from the caller's bytes without copying them, so they must outlive it.
    BioPointer bio(BIO_new_mem_buf(pem.data(), int(pem.size())));
    if (!bio)
        return nullptr;
    KeyPointer key = own(PEM_read_bio_PrivateKey(bio.get(), nullptr, refusePassword, nullptr));
    return isEd25519(key.get()) ? key : nullptr;
}

QString systemError()
{
    return file_io::errorText(errno);
}

// Writes the new key file whole and readable by its owner alone, or not at
// all; an existing file is never replaced, since another start of the
// program may have made its key a moment ago.
bool writeNewKeyFile(const QString& path, const QByteArray& pem, bool& existed, QString& error)
{
    existed = false;
    const QByteArray target = QFile::encodeName(path);
    // The process ID keeps two programs starting together apart: process 4120 writes
    // station.key.new-4120 beside station.key.
    const QByteArray temporary = QFile::encodeName(path + QStringLiteral(".new-%1").arg(::getpid()));
    file_io::FileDescriptor file(file_io::openNative(temporary, O_WRONLY | O_CREAT | O_EXCL, 0600));
    if (!file.isOpen()) {
        error = systemError();
        return false;
    }
    // The umask can take bits away from the mode given at opening, so fchmod sets exactly 0600.
    // The fsync comes before the link, so the final name never leads to a key that is not yet on
    // disk.
    bool written = ::fchmod(file.get(), 0600) == 0 && file_io::writeAll(file.get(), pem.constData(), pem.size())
        && ::fsync(file.get()) == 0;
    if (!written)
        error = systemError();
    // close() stands first in the condition so that it runs even after a failed write, whose
    // earlier error text is then kept.
    if (!file.close() && written) {
        error = systemError();
        written = false;
    }
    // link() fails with EEXIST where rename() would replace the other key. On success both names
    // lead to the same file, and the unlink below drops only the temporary one.
    if (written && ::link(temporary.constData(), target.constData()) != 0) {
        existed = errno == EEXIST;
        error = systemError();
        written = false;
    }
    ::unlink(temporary.constData());
    // The key may be handed out in certificates at once: its name must
    // survive a loss of power as well as its contents.
    if (written && !file_io::syncFolder(QFileInfo(path).absolutePath())) {
        error = systemError();
        written = false;
    }
    return written;
}

} // namespace

PublicKey::PublicKey(std::shared_ptr<evp_pkey_st> key) : m_key(std::move(key))
{
    unsigned char* der = nullptr;
    // With a null pointer passed in, i2d_PUBKEY allocates the buffer itself, hence the
    // OPENSSL_free. It encodes only the public half, so a key pair and the same public key read
    // from PEM get the same fingerprint of 64 hex digits.
    const int size = i2d_PUBKEY(m_key.get(), &der);
    if (size > 0) {
        m_fingerprint = Sha256::hex(QByteArrayView(reinterpret_cast<const char*>(der), size));
        OPENSSL_free(der);
    }
}

PublicKey PublicKey::fromPem(QByteArrayView pem)
{
    BioPointer bio(BIO_new_mem_buf(pem.data(), int(pem.size())));
    if (!bio)
        return PublicKey();
    KeyPointer key = own(PEM_read_bio_PUBKEY(bio.get(), nullptr, refusePassword, nullptr));
    return isEd25519(key.get()) ? PublicKey(std::move(key)) : PublicKey();
}

QByteArray PublicKey::pem() const
{
    BioPointer bio(BIO_new(BIO_s_mem()));
    if (!m_key || !bio || PEM_write_bio_PUBKEY(bio.get(), m_key.get()) != 1)
        return QByteArray();
    return bioBytes(bio.get());
}

bool PublicKey::verify(QByteArrayView message, QByteArrayView signature) const
{
    if (!m_key)
        return false;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Ed25519 does its own hashing, so no digest is named and the message goes in with a single
    // call. Only 1 means a valid signature; 0 and negative results both count as invalid.
    const bool valid = context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, m_key.get()) == 1
        && EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()), size_t(signature.size()),
                            reinterpret_cast<const unsigned char*>(message.data()), size_t(message.size()))
            == 1;
    EVP_MD_CTX_free(context);
    return valid;
}

StationKey::Result StationKey::load(const QString& path)
{
    Result result;
    if (path.isEmpty()) {
        result.problem = noFolderText();
        return result;
    }
    // A link planted in the key's place is not followed, and what is
    // checked is the file that is read, not whatever the name meant a
    // moment before.
    file_io::FileDescriptor file(file_io::openFile(path, O_RDONLY));
    if (!file.isOpen()) {
        // errno still belongs to the failed open here. ENOENT has its own text because load() by
        // itself never makes a key.
        result.problem = errno == ENOENT ? missingText(path) : unreadableText(path, systemError());
        return result;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        result.problem = unreadableText(path, systemError());
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.problem = unreadableText(path, Text::tr("it is not a plain file"));
        return result;
    }
    // Any group or other bit refuses the key: 0640 & 077 leaves 040, while 0600 leaves 0.
    if ((status.st_mode & 077) != 0) {
        result.problem = othersCanReadText(path);
        return result;
    }
    if (status.st_uid != ::geteuid()) {
        result.problem = otherOwnerText(path);
        return result;
    }
    // Bounds the read: at most the first 64 KiB of the file are looked at, and the array is then
    // cut to the bytes received.
    QByteArray pem(64 * 1024, Qt::Uninitialized);
    const qint64 got = file_io::readAt(file.get(), pem.data(), pem.size(), 0);
    if (got < 0) {
        result.problem = unreadableText(path, systemError());
        return result;
    }
    pem.truncate(got);
    KeyPointer key = readPrivateKey(pem);
    if (!key) {
        result.problem = notAKeyText(path);
        return result;
    }
    result.key.m_key = key;
    result.key.m_public = PublicKey(key);
    return result;
}

StationKey::Result StationKey::loadOrCreate(const QString& path)
{
    // An empty path goes to load() too, which answers it with the text about the missing folder.
    if (path.isEmpty() || QFileInfo::exists(path))
        return load(path);
    Result result;
    // The result is not checked here, since without the folder the temporary file cannot be opened
    // and that error is reported.
    QDir().mkpath(QFileInfo(path).absolutePath());
    KeyPointer key = own(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    const QByteArray pem = key ? privateKeyPem(key.get()) : QByteArray();
    if (pem.isEmpty()) {
        result.problem = notWrittenText(path, Text::tr("no key could be made"));
        return result;
    }
    bool existed = false;
    QString error;
    if (!writeNewKeyFile(path, pem, existed, error)) {
        // Another start put its key in place after the exists() test. That key is loaded and the
        // one made here is dropped, so both programs sign with the same key and created stays
        // false.
        if (existed)
            return load(path);
        result.problem = notWrittenText(path, error);
        return result;
    }
    result.key.m_key = key;
    result.key.m_public = PublicKey(key);
    result.created = true;
    return result;
}

QByteArray StationKey::sign(QByteArrayView message) const
{
    if (!m_key)
        return QByteArray();
    QByteArray signature(64, Qt::Uninitialized);
    // Goes in as the room available, 64 bytes being the size of an Ed25519 signature, and comes
    // back as the length written.
    size_t length = size_t(signature.size());
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool signedOk = context && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key.get()) == 1
        && EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                          reinterpret_cast<const unsigned char*>(message.data()), size_t(message.size()))
            == 1;
    EVP_MD_CTX_free(context);
    if (!signedOk)
        return QByteArray();
    signature.truncate(qsizetype(length));
    return signature;
}

} // namespace records
