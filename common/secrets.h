#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vandrel {

// Protects stored credentials that must be read back (database and
// certificate passwords, the SMS-gateway password): AES-256-GCM under a key
// file in the data folder that only its owner may read. The key is made on
// first use; every program sharing the data folder shares it.
class SecretBox {
public:
    static constexpr const char* kKeyFileName = "Secret.key";

    // Loads dataFolder/Secret.key, creating it (owner-only) when missing.
    static std::optional<SecretBox> open(const QString& dataFolder, QString* error = nullptr);
    static SecretBox fromKey(const QByteArray& key32);

    // An empty text stays empty; anything else becomes "v1:" + base64.
    QString protect(const QString& plain) const;
    // The plain text, or nothing when the value was not made by this key
    // (tampered, another installation's key, or never protected).
    std::optional<QString> unprotect(const QString& stored) const;
    // unprotect, with a failure read as an empty text.
    QString unprotectOrEmpty(const QString& stored) const { return unprotect(stored).value_or(QString()); }

private:
    explicit SecretBox(QByteArray key) : key_(std::move(key)) {}
    QByteArray key_;
};

}  // namespace vandrel
