#pragma once

// A family's FamilyPolicy::show from its page classes, one per page kind in
// the order of PageKind.

#include "shared/logic/family.h"

#include "webforms/session.h"

namespace vandrel::pages {

template <class Logon, class Desktop, class Agenda, class Search, class Settings, class CallLog, class Users,
          class Help, class About>
bool ShowPages(webforms::Session& s, PageKind kind)
{
    switch (kind) {
    case PageKind::Logon: s.show<Logon>(); return true;
    case PageKind::Desktop: s.show<Desktop>(); return true;
    case PageKind::Agenda: s.show<Agenda>(); return true;
    case PageKind::Search: s.show<Search>(); return true;
    case PageKind::Settings: s.show<Settings>(); return true;
    case PageKind::CallLog: s.show<CallLog>(); return true;
    case PageKind::Users: s.show<Users>(); return true;
    case PageKind::Help: s.show<Help>(); return true;
    case PageKind::About: s.show<About>(); return true;
    }
    return false;
}

}  // namespace vandrel::pages
