#include "program_windows.h"

#include "agenda_windows.h"
#include "app_sql_settings.h"
#include "despre.h"
#include "parola.h"
#include "stil_aplicatie.h"
#include "translate_window.h"

namespace vandrel::desktop {

std::vector<WindowKind> setupVandrelWindows()
{
    std::vector<WindowKind> kinds = {
        {QStringLiteral("Parola"), [](DesktopProgram& p, QWidget* parent) { return new TParola(p, parent); }},
        {QStringLiteral("Despre"),
         [](DesktopProgram& p, QWidget* parent) {
             return new TDespre(p, QLatin1String(TDesktopServer::kProgramName), parent);
         }},
        {QStringLiteral("StilAplicatie"),
         [](DesktopProgram& p, QWidget* parent) { return new TStilAplicatie(p, parent); }},
        {QStringLiteral("Translate"), [](DesktopProgram& p, QWidget* parent) { return new TTranslate(p, parent); }},
        {QStringLiteral("AppSQLSettings"),
         [](DesktopProgram& p, QWidget* parent) { return new TAppSQLSettings(p, parent); }},
    };
    for (WindowKind& kind : agendaWindows())
        kinds.push_back(std::move(kind));
    return kinds;
}

}  // namespace vandrel::desktop
