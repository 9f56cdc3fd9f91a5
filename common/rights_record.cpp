#include "rights_record.h"

#include "bracket_record.h"
#include "secrets.h"

namespace vandrel {

namespace {

// Replaces the text of field n where substr would read it; unchanged when
// the record has no such field.
QString replaceField(const QString& record, int n, const QString& value)
{
    const QString open = QLatin1Char('[') + QString::number(n) + QLatin1Char(']');
    const QString close = QLatin1Char('[') + QString::number(n + 1) + QLatin1Char(']');
    const qsizetype p = record.indexOf(open);
    const qsizetype q = record.indexOf(close);
    if (p < 0 || q < p + open.size())
        return record;
    QString out = record;
    out.replace(p + open.size(), q - (p + open.size()), value);
    return out;
}

}  // namespace

QString protectRightsRecord(const QString& plainRecord, const SecretBox& box)
{
    return replaceField(plainRecord, kRightsGatewayPasswordField,
                        box.protect(substr(kRightsGatewayPasswordField, plainRecord)));
}

QString unprotectRightsRecord(const QString& storedRecord, const SecretBox* box)
{
    const QString stored = substr(kRightsGatewayPasswordField, storedRecord);
    const QString plain = box && !stored.isEmpty() ? box->unprotectOrEmpty(stored) : QString();
    return replaceField(storedRecord, kRightsGatewayPasswordField, plain);
}

}  // namespace vandrel
