#include "client_program.h"

#include "client_desktop_server.h"
#include "client_optiuni.h"
#include "program_windows.h"

#include "settings_file.h"
#include "text_exchange.h"

#include <QDir>
#include <QFile>

namespace vandrel::client {

std::vector<desktop::WindowKind> cleintVandrelWindows()
{
    std::vector<desktop::WindowKind> kinds = desktop::sharedWindows(QLatin1String(ClientDesktopServer::kProgramName));
    kinds.push_back({QStringLiteral("Optiuni"),
                     [](desktop::DesktopProgram& p, QWidget* parent) { return new TOptiuni(p, parent); }});
    return kinds;
}

bool prepareClientFolder(const QString& appFolder, const QString& textsFolder, QString* error)
{
    const QString data = QDir(appFolder).filePath(QStringLiteral("Data"));
    const QString path = QDir(data).filePath(QLatin1String(SettingsFile::kFileName));
    if (QFile::exists(path))
        return true;
    if (!QDir().mkpath(data)) {
        if (error)
            *error = QStringLiteral("cannot make %1").arg(data);
        return false;
    }
    bool ok = false;
    {
        SettingsFile file(path);
        ok = file.open(error) && file.ensureParametersTable() &&
             loadInterfaceTexts(file, textsFolder, QDir(textsFolder).filePath(QStringLiteral("client")), nullptr, error);
        file.close();
    }
    if (!ok)
        QFile::remove(path);
    return ok;
}

}  // namespace vandrel::client
