#pragma once

#include <QString>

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

}  // namespace vandrel
