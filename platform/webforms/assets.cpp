/*
 * Serves the layer's embedded files by bare name, derives one version string from their contents,
 * and makes random hex tokens.
 */
#include "webforms/assets.h"

#include <QCryptographicHash>
#include <QFile>

#include <openssl/rand.h>

#include <stdexcept>

namespace vandrel::webforms {

QByteArray assetContent(const QString& fileName)
{
    // A slash or a leading dot gives an empty result, just as an unknown name does.
    if (fileName.contains(QLatin1Char('/')) || fileName.startsWith(QLatin1Char('.')))
        return {};
    QFile f(QStringLiteral(":/webforms/") + fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString assetVersion()
{
    // Computed on the first call only; C++ runs this initialiser once even when several threads
    // arrive together.
    static const QString version = [] {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const char* name : {"webforms.js", "webforms.css", "phone.css", "classic.css"})
            hash.addData(assetContent(QLatin1String(name)));
        return QString::fromLatin1(hash.result().toHex().left(10));
    }();
    return version;
}

QString randomToken()
{
    unsigned char bytes[16];
    // A failure throws, so a caller never gets a predictable token.
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes from the system");
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex().toUpper());
}

}  // namespace vandrel::webforms
