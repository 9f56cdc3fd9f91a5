/*
 * Reads and writes a user's rights record and guards its gateway password. UserRights handles the
 * plain record only, so a record goes through unprotectRightsRecord before fromRecord, and through
 * protectRightsRecord after record(). Both helpers change field 12 in place and leave the other
 * fields as they are.
 */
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
    // The closing marker must stand behind the opening one. In "[12]abc[13]" the field starts at 4
    // and ends at 7, so three characters are replaced.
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
    // Without a box the field is emptied, so the stored form is never handed on as a password.
    const QString plain = box && !stored.isEmpty() ? box->unprotectOrEmpty(stored) : QString();
    return replaceField(storedRecord, kRightsGatewayPasswordField, plain);
}

}  // namespace vandrel

namespace vandrel {

UserRights UserRights::fromRecord(const QString& r)
{
    UserRights u;
    u.desk = substr(1, r);
    u.soft = substr(2, r);
    u.mobile = substr(3, r);
    // Fields 4 to 10 go to indexes 0 to 6.
    for (int n = 4; n <= 10; ++n)
        u.rights[size_t(n - 4)] = recordFlag(r, n);
    u.smsUser = substr(11, r);
    u.smsPassword = substr(12, r);
    u.dialCti = recordFlag(r, 13);
    u.dialGsm = recordFlag(r, 14);
    return u;
}

QString UserRights::record() const
{
    // Fourteen fields; the marker that closes field 14 is the 15.
    BracketRecord r(14);
    r.set(1, BracketRecord::clean(desk));
    r.set(2, BracketRecord::clean(soft));
    r.set(3, BracketRecord::clean(mobile));
    for (int n = 4; n <= 10; ++n)
        r.setFlag(n, rights[size_t(n - 4)]);
    r.set(11, BracketRecord::clean(smsUser));
    r.set(12, BracketRecord::clean(smsPassword));
    r.setFlag(13, dialCti);
    r.setFlag(14, dialGsm);
    return r.text();
}

}  // namespace vandrel
