#pragma once

#include <QByteArray>
#include <QString>

namespace vandrel::webforms {

// The layer's own files (client script, style sheets), built into the
// library and served under "/$/wf/".
QByteArray assetContent(const QString& fileName);
// A short hash of all assets, appended to their URLs so browsers may keep
// them for long.
QString assetVersion();

// 128 bits from the operating system's CSPRNG as 32 hex digits.
QString randomToken();

}  // namespace vandrel::webforms
