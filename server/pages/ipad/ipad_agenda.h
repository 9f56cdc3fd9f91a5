#pragma once

// The iPad family's Agenda page: the tablets' split agenda with the boxes
// at the bottom of the list column, adds, saves and deletes kept in place
// (FamilyPolicy::editsInPlace).

#include "shared/pad/agenda_page.h"

namespace vandrel::pages::ipad {

class TIWIPadAgenda : public PadAgendaPage {
public:
    explicit TIWIPadAgenda(webforms::Session& session);
};

}  // namespace vandrel::pages::ipad
