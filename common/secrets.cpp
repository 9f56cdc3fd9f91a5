/*
 * Keeps short secrets encrypted with AES-256-GCM under a key file in the data folder.
 * SecretBox::open creates that file on first use and reads it afterwards; protect and unprotect
 * then work with the key held in the object. Values protected under one key can be read only with
 * the same key, so losing the file loses them.
 */
#include "secrets.h"

#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace vandrel {

namespace {

constexpr int kKeyLen = 32;
constexpr int kNonceLen = 12;
constexpr int kTagLen = 16;
// Marks a protected value; unprotect refuses a text without it.
const QString kPrefix = QStringLiteral("v1:");

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// A read may return less than was asked for, so it repeats until 0, the end of the file; a
// negative result is an error.
bool readAll(int fd, QByteArray& out)
{
    char buf[256];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        out.append(buf, n);
    return n == 0;
}

}  // namespace

// The key must hold 32 bytes, as AES-256 reads that many.
SecretBox SecretBox::fromKey(const QByteArray& key32) { return SecretBox(key32); }

std::optional<SecretBox> SecretBox::open(const QString& dataFolder, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<SecretBox> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QDir().mkpath(dataFolder);
    const QByteArray path = QFile::encodeName(QDir(dataFolder).filePath(QLatin1String(kKeyFileName)));

    // O_EXCL lets only one caller create the file; the others get EEXIST and go on to read it.
    // Mode 0600 keeps it to its owner.
    int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        unsigned char key[kKeyLen];
        if (RAND_bytes(key, kKeyLen) != 1) {
            ::close(fd);
            ::unlink(path.constData());
            return fail(QStringLiteral("no random source for the key"));
        }
        // The key is flushed to disk before it is used, because a value protected with a key that
        // a crash then lost could not be read again.
        const bool written = ::write(fd, key, kKeyLen) == kKeyLen && ::fsync(fd) == 0;
        ::close(fd);
        if (!written) {
            ::unlink(path.constData());
            return fail(QStringLiteral("cannot write the key file"));
        }
        return SecretBox(QByteArray(reinterpret_cast<const char*>(key), kKeyLen));
    }
    if (errno != EEXIST)
        return fail(QStringLiteral("cannot create the key file: %1").arg(QString::fromLocal8Bit(strerror(errno))));

    fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(QStringLiteral("cannot read the key file: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    struct stat st {};
    // Only the owner may change the mode, so the file of another user is left alone.
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) && st.st_uid == ::geteuid())
        ::fchmod(fd, 0600);  // a copied key file keeps to its owner again
    QByteArray key;
    const bool ok = readAll(fd, key);
    ::close(fd);
    if (!ok || key.size() != kKeyLen)
        return fail(QStringLiteral("the key file is damaged"));
    return SecretBox(key);
}

// An empty text stays empty, without prefix or nonce. A failure of the cipher or of the random
// source gives an empty text as well.
QString SecretBox::protect(const QString& plain) const
{
    if (plain.isEmpty())
        return {};
    const QByteArray in = plain.toUtf8();
    // Laid out as nonce, tag, ciphertext. GCM adds no padding, so "abc" takes 12 + 16 + 3 = 31
    // bytes.
    QByteArray out(kNonceLen + kTagLen + in.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    auto* tag = nonce + kNonceLen;
    auto* ct = tag + kTagLen;
    // GCM must not use a nonce twice with one key, so each call draws a new one; equal texts
    // therefore give different results.
    if (RAND_bytes(nonce, kNonceLen) != 1)
        return {};
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                                   reinterpret_cast<const unsigned char*>(key_.constData()), nonce) != 1
        || EVP_EncryptUpdate(ctx.get(), ct, &len, reinterpret_cast<const unsigned char*>(in.constData()),
                             int(in.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), ct + len, &len) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagLen, tag) != 1)
        return {};
    return kPrefix + QString::fromLatin1(out.toBase64());
}

// An empty text is a valid empty secret; nullopt means that the value cannot be read.
std::optional<QString> SecretBox::unprotect(const QString& stored) const
{
    if (stored.isEmpty())
        return QString();
    if (!stored.startsWith(kPrefix))
        return std::nullopt;
    const QByteArray raw = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    // Shorter than nonce and tag together, 28 bytes, it would leave a negative length for the
    // ciphertext.
    if (raw.size() < kNonceLen + kTagLen)
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(raw.constData());
    const auto* tag = nonce + kNonceLen;
    const auto* ct = tag + kTagLen;
    const int ctLen = int(raw.size()) - kNonceLen - kTagLen;
    QByteArray plain(ctLen, '\0');
    auto* pt = reinterpret_cast<unsigned char*>(plain.data());
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0, fin = 0;
    // The tag must be set before the final step, which compares it. Until that succeeds the
    // decrypted bytes are unproven, so a wrong key or a changed value returns none of them.
    if (!ctx
        || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char*>(key_.constData()), nonce) != 1
        || EVP_DecryptUpdate(ctx.get(), pt, &len, ct, ctLen) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagLen, const_cast<unsigned char*>(tag)) != 1
        || EVP_DecryptFinal_ex(ctx.get(), pt + len, &fin) != 1)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

}  // namespace vandrel
