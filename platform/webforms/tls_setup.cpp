/*
 * Loads a listener's certificate, key and optional root chain into an OpenSSL context.
 * setUpServerTls lends the key password to passwordCallback while loadCredentials runs, then takes
 * it back. The first step that fails writes *error and ends the loading, so a context that failed
 * may be partly filled.
 */
#include "webforms/tls_setup.h"

#include "webforms/listeners.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace vandrel::webforms {

namespace {

int passwordCallback(char* buf, int size, int, void* userdata)
{
    const auto* password = static_cast<const std::string*>(userdata);
    // A password that does not fit is refused, not cut short.
    if (!password || static_cast<int>(password->size()) >= size)
        return 0;
    std::memcpy(buf, password->data(), password->size());
    return static_cast<int>(password->size());
}

QString sslError()
{
    // Reports the earliest queued error and drops the rest, so that they do not turn up in a later
    // message.
    const unsigned long e = ERR_get_error();
    char text[256] = {};
    if (e)
        ERR_error_string_n(e, text, sizeof text);
    ERR_clear_error();
    return QString::fromLatin1(text);
}

bool loadCredentials(SSL_CTX* ctx, const ListenerConfig& config, QString* error)
{
    if (SSL_CTX_use_certificate_file(ctx, config.certificateFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1) {
        *error = QStringLiteral("certificate not loaded: ") + sslError();
        return false;
    }
    if (SSL_CTX_use_PrivateKey_file(ctx, config.keyFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1) {
        *error = QStringLiteral("private key not loaded (password?): ") + sslError();
        return false;
    }
    if (SSL_CTX_check_private_key(ctx) != 1) {
        *error = QStringLiteral("private key does not match the certificate");
        return false;
    }
    if (config.rootFile.isEmpty())
        return true;
    BIO* bio = BIO_new_file(config.rootFile.toLocal8Bit().constData(), "r");
    if (!bio) {
        *error = QStringLiteral("root certificate file not readable");
        return false;
    }
    int added = 0;
    // On success the context owns the certificate; only a rejected one is freed here.
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        if (SSL_CTX_add0_chain_cert(ctx, cert) != 1) {
            X509_free(cert);
            break;
        }
        ++added;
    }
    // Reading past the last certificate leaves an error in the queue even when all went well.
    ERR_clear_error();
    BIO_free(bio);
    if (added == 0) {
        *error = QStringLiteral("no certificate in the root file");
        return false;
    }
    return true;
}

}  // namespace

bool setUpServerTls(SSL_CTX* ctx, const ListenerConfig& config, QString* error)
{
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_options(ctx, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE);
    std::string password = config.keyPassword.toStdString();
    SSL_CTX_set_default_passwd_cb(ctx, passwordCallback);
    // The context stores only the pointer to this local string, so it must be reset before
    // returning.
    SSL_CTX_set_default_passwd_cb_userdata(ctx, &password);
    const bool ok = loadCredentials(ctx, config, error);
    // The password is needed only to read the key.
    SSL_CTX_set_default_passwd_cb_userdata(ctx, nullptr);
    std::fill(password.begin(), password.end(), '\0');
    return ok;
}

}  // namespace vandrel::webforms
