#pragma once

#include <QString>

namespace vandrel {

// The stored form of a password: MD5 of its UTF-16 code units taken as single
// bytes (every unit above 127 becomes '?'), as 32 upper-case hex digits. The
// desktop client sends this hash, so the form cannot change.
QString GetPassword(const QString& password);

}  // namespace vandrel
