#pragma once

// The smartphone family's Agenda page: the classic agenda with the action
// pictures beside the contact's fields and the notice dialog.

#include "shared/classic/agenda_page.h"
#include "shared/frames/classic_frame.h"
#include "shared/parts/contact_action_panel.h"

#include "webforms/popup_dialog.h"

namespace vandrel::pages::smartphone {

class TIWSmartPhoneAgenda : public ClassicForm, public ClassicAgendaPage {
public:
    explicit TIWSmartPhoneAgenda(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    ContactActionPanel& actions() { return actions_; }

    // The notices of refused rights.
    webforms::MessageDialog TIWAdvMessageDialog2;

private:
    ContactActionPanel actions_;
};

}  // namespace vandrel::pages::smartphone
