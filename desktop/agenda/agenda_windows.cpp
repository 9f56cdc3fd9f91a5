/*
 * Lists the phonebook windows and dialogs as names paired with functions that create them. Each of
 * the four members gives two entries, its window and its contact dialog, and the search, import,
 * export and duplicate dialogs are shared by all, twelve entries in all. The windows find their
 * dialogs by these names.
 */
#include "agenda_windows.h"

#include "add_edit_contacte.h"
#include "agenda_window.h"
#include "contact_exchange.h"
#include "dublura_contact.h"
#include "exchange_chooser.h"
#include "filtru_contacte.h"

namespace vandrel::desktop {

std::vector<WindowKind> agendaWindows()
{
    std::vector<WindowKind> kinds;
    for (const AgendaMember* m :
         {&AgendaMember::Agenda1(), &AgendaMember::Agenda2(), &AgendaMember::Agenda3(), &AgendaMember::Agenda4()}) {
        // The function keeps the pointer m, and TAgenda a reference to the same record, so the
        // members must live as long as the program's windows.
        kinds.push_back({m->form, [m](DesktopProgram& p, QWidget* parent) {
                             auto* window = new TAgenda(p, *m, parent);
                             window->setExchange(new ContactExchange(p, window));
                             return window;
                         }});
        // The personal phonebook's dialog keeps the system's text colour.
        const bool editColours = !m->personal;
        const QString caption = m->personal ? QStringLiteral("Adaugă / editează contact")
                                            : QStringLiteral("Adaugă / Editează contacte in \"%1\"")
                                                  .arg(m->caption.trimmed());
        // The name must equal the member's dialog field and the class must be TAddEditContacte, or
        // TAgenda::contactDialog returns null and add and edit do nothing.
        kinds.push_back({m->dialog, [m, caption, editColours](DesktopProgram& p, QWidget* parent) {
                             return new TAddEditContacte(p, m->dialog, caption, editColours, parent);
                         }});
    }
    kinds.push_back({QStringLiteral("FiltruContacte"),
                     [](DesktopProgram& p, QWidget* parent) { return new TFiltruContacte(p, parent); }});
    kinds.push_back({QStringLiteral("ImportContacte"),
                     [](DesktopProgram& p, QWidget* parent) { return new TImportContacte(p, parent); }});
    kinds.push_back({QStringLiteral("ExportContacte"),
                     [](DesktopProgram& p, QWidget* parent) { return new TExportContacte(p, parent); }});
    kinds.push_back({QStringLiteral("DubluraContact"),
                     [](DesktopProgram& p, QWidget* parent) { return new TDubluraContact(p, parent); }});
    return kinds;
}

}  // namespace vandrel::desktop
