#pragma once

#include <QString>

#include <array>

namespace vandrel {

class SecretBox;

// Field 12 of a user's rights record (column C4 of Users) is the password of
// the SMS gateway. It is a credential that must be read back, so every
// program that writes the column stores that field protected by the
// installation's SecretBox, and every reader unprotects it on load.
inline constexpr int kRightsGatewayPasswordField = 12;

// The record with field 12 protected; a record without the markers 12 and 13
// is returned unchanged.
QString protectRightsRecord(const QString& plainRecord, const SecretBox& box);

// The record with field 12 in plain text. A field that does not unprotect
// (another installation's key, tampered, or no box) reads as empty, so a
// stored value is never used as a password unless this installation wrote it.
QString unprotectRightsRecord(const QString& storedRecord, const SecretBox* box);

// The fourteen fields of a rights record, as the web pages and the
// administration program both read and write them.
struct UserRights {
    QString desk, soft, mobile;  // fields 1..3: the three extensions
    // Fields 4..10: personal, edit personal, internal, edit internal,
    // common, edit common, restricted.
    std::array<bool, 7> rights{};
    QString smsUser;      // field 11
    QString smsPassword;  // field 12, in plain text here
    bool dialCti = false;  // field 13
    bool dialGsm = false;  // field 14

    // The fields of a plain record; a missing field is empty or off.
    static UserRights fromRecord(const QString& plainRecord);
    // The plain record, closed by marker 15 (no line end): flags "1" or "0",
    // texts freed of line breaks and field markers.
    QString record() const;
};

}  // namespace vandrel
