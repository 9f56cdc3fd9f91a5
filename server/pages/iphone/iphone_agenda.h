#pragma once

// The iPhone family's Agenda page: one phonebook's contact list with the
// menu of round buttons over it and the panels that take its place (left
// region), the contact's fields (right region), and the notice dialog. The
// contact actions attach their icons, popups and dialogs to the fields
// through details().setActions().

#include "shared/agenda_controller.h"
#include "shared/contact_action_panel.h"
#include "shared/contact_details.h"
#include "shared/phone_agenda_view.h"
#include "shared/phone_frame.h"

#include "webforms/basic_controls.h"
#include "webforms/form.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"

#include <array>

namespace vandrel::pages::iphone {

class TIWiPhoneAgenda : public PhoneRegionForm {
public:
    explicit TIWiPhoneAgenda(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    AgendaController& agenda() { return agenda_; }
    PhoneAgendaView& view() { return view_; }
    ContactDetails& details() { return details_; }
    ContactActionPanel& actions() { return actions_; }
    std::array<webforms::Button*, 10> menuButtons() { return TIWIButtonMenu.buttons(); }

    // Left region: the list, the menu over it, the panels in its place.
    webforms::Region IWRegionLeft;
    webforms::PhoneList TIWIPhoneList1;
    // TIWIButtonMenu0 .. TIWIButtonMenu9.
    RoundMenuButtons<10> TIWIButtonMenu{IWRegionLeft};
    webforms::ScrollRegion TIWIPhoneScrollRegion2;
    webforms::Region IWRegionFilter;
    webforms::Label IWLabelInfoCauta;
    webforms::Label IWLabelName;
    webforms::Edit IWFilterName;
    webforms::Label IWLabelCompany;
    webforms::Edit IWFilterCompany;
    webforms::Label IWLabelPhone;
    webforms::Edit IWFilterPhone;
    webforms::Button TIWFilterButton;
    webforms::Button TIWCancelButton3;
    webforms::Region IWRegionAdauga;
    webforms::Label IWLabelInfoAdd;
    webforms::CheckBox IWCheckBox1, IWCheckBox2, IWCheckBox3;
    webforms::Button TIWAddButton;
    webforms::Button TIWcancelButton2;
    webforms::Button TIWButtonDetalii2;
    webforms::Region IWRegionEditDel;
    webforms::Label IWLabelInfo;
    webforms::Label IWLabelInfoEx;
    webforms::Button TIWSaveDelButton;
    webforms::Button TIWCancelButton1;
    webforms::Button TIWButtonDetalii1;

    // Right region: the contact's fields.
    webforms::Region IWRegionRight;
    webforms::ScrollRegion TIWIPhoneScrollRegion1;
    webforms::Button TIWIPhoneButton1;
    webforms::GradientBar TIWGradient3;
    // IWLabel0 .. IWLabel19 and IWEdit0 .. IWEdit19.
    ContactFieldControls fields{TIWIPhoneScrollRegion1};

    // The notices of refused rights.
    webforms::MessageDialog TIWAdvMessageDialog2;

private:
    void layOut();
    void bindEvents();

    ContactDetails details_;
    ContactActionPanel actions_;
    PhoneAgendaView view_;
    AgendaController agenda_;
};

}  // namespace vandrel::pages::iphone
