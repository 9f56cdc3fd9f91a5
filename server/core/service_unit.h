#pragma once

// The web server runs in the foreground under systemd. Installing the
// service writes its unit file; removing it deletes the file.

#include <QString>

namespace vandrel::core {

inline constexpr const char* kServiceUnitFileName = "vandrel.service";

// The unit that starts program (with --app-folder appFolder when given).
QString ServiceUnitText(const QString& program, const QString& appFolder);

}  // namespace vandrel::core
