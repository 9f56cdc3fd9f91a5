#pragma once

// Whether an application folder holds what vandrel-init makes and the
// administration program needs before it creates anything there: the
// settings file Data/MainDatabase.dbe with an administrator to log on as. A
// mistyped --app-folder is refused with the command that makes one, rather
// than filled with an empty settings file whose logon nobody can pass.

#include <QString>

namespace vandrel::desktop {

enum class Installation { Present, NoFolder, NotAFolder, NoInstallation };

// Reads the settings file without writing or creating anything.
Installation findInstallation(const QString& appFolder);

// Why program cannot run in appFolder, and the command that makes an
// installation there (for a file, in another folder); empty for
// Installation::Present.
QString installationRefusal(const QString& program, const QString& appFolder, Installation found);

}  // namespace vandrel::desktop
