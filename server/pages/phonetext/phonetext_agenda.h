#pragma once

// The text phone family's Agenda page: the classic agenda without pictures
// (but the scroll arrows) and without dialogs; the rights notice stands in
// the list's place, the contact actions are labels and ask in the page.

#include "shared/classic/agenda_page.h"
#include "shared/text/actions.h"
#include "shared/text/pages.h"

namespace vandrel::pages::phonetext {

class TIWPhoneTextAgenda : public ClassicForm, public ClassicAgendaPage {
public:
    explicit TIWPhoneTextAgenda(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    TextNoticeRegion notice{IWRegionLeft, kClassicContentWidth};
    TextActionPanel& actions() { return actions_; }

private:
    TextActionPanel actions_;
};

}  // namespace vandrel::pages::phonetext
