/*
 * Makes a two-certificate chain on disk and fetches one page over TLS from a server on this
 * computer. Pki writes its files in the constructor; a test hands the paths and the same password
 * to the server and then calls tlsGet with the server's port. The two parts share no state: the
 * client asks for no verification, so the root need not be installed anywhere.
 */
#pragma once

// A throw-away certificate chain with a password-protected key, and a TLS
// client on a raw socket, for the HTTPS tests.
#include <QString>
#include <QTemporaryDir>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace vandrel::webforms::test {

// The files live in dir, which is removed with the object, so a Pki has to outlive whatever still
// reads its paths.
struct Pki {
    QTemporaryDir dir;
    QString cert, key, root;

    static EVP_PKEY* newKey() { return EVP_EC_gen("P-256"); }
    static X509* newCert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, bool ca)
    {
        X509* x = X509_new();
        // The version field counts from zero: 2 means X.509 v3, which extensions require.
        X509_set_version(x, 2);
        // Root and leaf carry the same issuer name, so their serial numbers must differ.
        ASN1_INTEGER_set(X509_get_serialNumber(x), ca ? 1 : 2);
        X509_gmtime_adj(X509_getm_notBefore(x), -60);
        X509_gmtime_adj(X509_getm_notAfter(x), 3600);
        X509_set_pubkey(x, key);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
        // Without an issuer the certificate names itself and is signed with its own key below,
        // which makes it the root.
        X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
        if (ca) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, nullptr, NID_basic_constraints, "critical,CA:TRUE");
            X509_add_ext(x, ext, -1);
            X509_EXTENSION_free(ext);
        }
        X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256());
        return x;
    }
    static void writeCert(const QString& path, X509* x)
    {
        FILE* f = fopen(path.toLocal8Bit().constData(), "w");
        PEM_write_X509(f, x);
        fclose(f);
    }

    // The root comes first because the leaf needs its name and key. The root's key is never
    // written.
    explicit Pki(const char* password)
    {
        EVP_PKEY* caKey = newKey();
        X509* ca = newCert(caKey, "Test Root", nullptr, nullptr, true);
        EVP_PKEY* leafKey = newKey();
        X509* leaf = newCert(leafKey, "localhost", ca, caKey, false);
        cert = dir.filePath(QStringLiteral("Cert.pem"));
        key = dir.filePath(QStringLiteral("Key.pem"));
        root = dir.filePath(QStringLiteral("Root.pem"));
        writeCert(cert, leaf);
        writeCert(root, ca);
        FILE* f = fopen(key.toLocal8Bit().constData(), "w");
        // With no callback given, OpenSSL takes the last argument as a zero-terminated passphrase.
        PEM_write_PrivateKey(f, leafKey, EVP_aes_256_cbc(), nullptr, 0, nullptr, const_cast<char*>(password));
        fclose(f);
        X509_free(leaf);
        X509_free(ca);
        EVP_PKEY_free(leafKey);
        EVP_PKEY_free(caKey);
    }
};

// A TLS client on a raw socket: the negotiated protocol and the answer to
// one GET, or empty texts when the handshake fails.
struct TlsResult {
    std::string protocol;
    std::string response;
    // On the client side the count includes the server's own certificate: leaf and root make 2.
    int chainLength = 0;
};

inline TlsResult tlsGet(int port, const char* path, int maxVersion = 0)
{
    TlsResult out;
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    // Opens the client to old protocols that the default security level may forbid, so that a
    // refusal comes from the server.
    if (maxVersion) {
        SSL_CTX_set_security_level(ctx, 0);
        SSL_CTX_set_min_proto_version(ctx, 0);
        SSL_CTX_set_max_proto_version(ctx, maxVersion);
    }
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        SSL* ssl = SSL_new(ctx);
        SSL_set_fd(ssl, fd);
        if (SSL_connect(ssl) == 1) {
            out.protocol = SSL_get_version(ssl);
            if (STACK_OF(X509)* chain = SSL_get_peer_cert_chain(ssl))
                out.chainLength = sk_X509_num(chain);
            const std::string request = std::string("GET ") + path + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n";
            SSL_write(ssl, request.data(), static_cast<int>(request.size()));
            char buffer[4096];
            int n;
            // The request asks for the connection to be closed, which ends this loop. The response
            // keeps its status line and headers.
            while ((n = SSL_read(ssl, buffer, sizeof buffer)) > 0)
                out.response.append(buffer, static_cast<size_t>(n));
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
    }
    close(fd);
    SSL_CTX_free(ctx);
    return out;
}

}  // namespace vandrel::webforms::test
