#include "ipad_agenda.h"

#include "ipad_family.h"

namespace vandrel::pages::ipad {

TIWIPadAgenda::TIWIPadAgenda(webforms::Session& session)
    : PadAgendaPage(session, QStringLiteral("TIWIPadAgenda"), Family(), PadAgendaLayout{})
{
}

}  // namespace vandrel::pages::ipad
