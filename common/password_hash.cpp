/*
 * Hashes a password unit by unit, so a character stored as a surrogate pair enters the hash as two
 * question marks.
 */
#include "password_hash.h"

#include <QCryptographicHash>

namespace vandrel {

QString GetPassword(const QString& password)
{
    QByteArray bytes;
    bytes.reserve(password.size());
    for (QChar c : password)
        bytes.append(c.unicode() < 128 ? char(c.unicode()) : '?');
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

}  // namespace vandrel
