/*
 * Builds the text of the systemd unit that starts the web server, with the program path and the
 * optional folder each passed through UnitWord as separate words of the ExecStart line.
 */
#include "service_unit.h"

#include "services/unit_file.h"

namespace vandrel::core {

QString ServiceUnitText(const QString& program, const QString& appFolder)
{
    QString exec = services::UnitWord(program);
    if (!appFolder.isEmpty())
        exec += QStringLiteral(" --app-folder ") + services::UnitWord(appFolder);
    // arg() does not scan the inserted text again, so a "%1" inside a path stays as it is.
    return QStringLiteral(
               "[Unit]\n"
               "Description=Vandrel\n"
               "After=network-online.target postgresql.service\n"
               "Wants=network-online.target\n"
               "\n"
               "[Service]\n"
               "Type=simple\n"
               "ExecStart=%1\n"
               "KillSignal=SIGTERM\n"
               "TimeoutStopSec=30\n"
               "LimitNOFILE=65536\n"
               "\n"
               "[Install]\n"
               "WantedBy=multi-user.target\n")
        .arg(exec);
}

}  // namespace vandrel::core
