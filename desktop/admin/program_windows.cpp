/*
 * Lists the windows a program can open, each as a form name paired with a function that creates
 * the window for a given program and parent. No window is created while a list is built; that
 * happens when an entry's function is called, and each call makes a new one. setupVandrelWindows()
 * starts from the shared list and appends its own entries, so shared names come first.
 */
#include "program_windows.h"

#include "add_edit_utilizatori.h"
#include "agenda_windows.h"
#include "app_sql_settings.h"
#include "app_users.h"
#include "despre.h"
#include "linii_cti.h"
#include "optiuni.h"
#include "parola.h"
#include "stil_aplicatie.h"
#include "translate_window.h"
#include "utilizatori.h"

namespace vandrel::desktop {

// The name is captured by value for TDespre, because the entry can be called long after the
// argument is gone.
std::vector<WindowKind> sharedWindows(const QString& programName)
{
    std::vector<WindowKind> kinds = {
        {QStringLiteral("Parola"), [](DesktopProgram& p, QWidget* parent) { return new TParola(p, parent); }},
        {QStringLiteral("Despre"),
         [programName](DesktopProgram& p, QWidget* parent) { return new TDespre(p, programName, parent); }},
        {QStringLiteral("StilAplicatie"),
         [](DesktopProgram& p, QWidget* parent) { return new TStilAplicatie(p, parent); }},
        {QStringLiteral("Translate"), [](DesktopProgram& p, QWidget* parent) { return new TTranslate(p, parent); }},
        {QStringLiteral("AddEditUtilizatori"),
         [](DesktopProgram& p, QWidget* parent) { return new TAddEditUtilizatori(p, parent); }},
        {QStringLiteral("Utilizatori"),
         [](DesktopProgram& p, QWidget* parent) { return new TUtilizatori(p, parent); }},
    };
    // Entries are moved out of the list agendaWindows() hands back, so that list must not be used
    // after the loop.
    for (WindowKind& kind : agendaWindows())
        kinds.push_back(std::move(kind));
    return kinds;
}

std::vector<WindowKind> setupVandrelWindows()
{
    std::vector<WindowKind> kinds = sharedWindows(QLatin1String(TDesktopServer::kProgramName));
    const std::vector<WindowKind> own = {
        {QStringLiteral("AppSQLSettings"),
         [](DesktopProgram& p, QWidget* parent) { return new TAppSQLSettings(p, parent); }},
        {QStringLiteral("Optiuni"), [](DesktopProgram& p, QWidget* parent) { return new TOptiuni(p, parent); }},
        {QStringLiteral("AppUsers"), [](DesktopProgram& p, QWidget* parent) { return new TAppUsers(p, parent); }},
        {QStringLiteral("LiniiCTI"), [](DesktopProgram& p, QWidget* parent) { return new TLiniiCTI(p, parent); }},
        {QStringLiteral("AdaugaLiniiCTI"),
         [](DesktopProgram& p, QWidget* parent) { return new TAdaugaLiniiCTI(p, parent); }},
    };
    // These are copied, not moved, because own is const.
    kinds.insert(kinds.end(), own.begin(), own.end());
    return kinds;
}

}  // namespace vandrel::desktop
