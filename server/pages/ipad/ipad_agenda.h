#pragma once

// The iPad family's Agenda page: under the title bar (the contact shown,
// Previous and Next) the split view - the list column with the quick
// filter, add and edit/delete boxes opening at its bottom, beside the
// contact's fields with their action icons - and the menu bar of seven
// items; the notice dialog. Adds, saves and deletes change the list in
// place (FamilyPolicy::editsInPlace).

#include "shared/agenda_controller.h"
#include "shared/contact_action_panel.h"
#include "shared/contact_details.h"
#include "shared/phone_frame.h"
#include "shared/split_agenda_view.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"
#include "webforms/tablet_controls.h"

namespace vandrel::pages::ipad {

class TIWIPadAgenda : public PadStyleForm {
public:
    explicit TIWIPadAgenda(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    AgendaController& agenda() { return agenda_; }
    SplitAgendaView& view() { return view_; }
    ContactDetails& details() { return details_; }
    ContactActionPanel& actions() { return actions_; }

    webforms::PhoneSplitRegion TIWIPhoneRegionSplit;
    webforms::Region& IWRegionLeft = TIWIPhoneRegionSplit.left();
    webforms::Region& IWRegionRight = TIWIPhoneRegionSplit.right();

    // The list column: the list, the boxes opening at its bottom.
    webforms::PhoneList TIWIPhoneList1;
    webforms::Region IWRegionFilter;
    webforms::Label IWLabelName;
    webforms::Edit IWFilterName;
    webforms::Label IWLabelCompany;
    webforms::Edit IWFilterCompany;
    webforms::Label IWLabelPhone;
    webforms::Edit IWFilterPhone;
    webforms::Button TIWFilterButton;
    webforms::Button TIWCancelButton3;
    webforms::Region IWRegionAdauga;
    // The add box's notices, where the user adding sees them.
    webforms::Label IWLabelInfoAdd;
    webforms::CheckBox IWCheckBox1, IWCheckBox2, IWCheckBox3;
    webforms::Button TIWAddButton;
    webforms::Button TIWcancelButton2;
    webforms::Button TIWNewButton;
    webforms::Region IWRegionEditDel;
    webforms::Label IWLabelInfo;
    webforms::Button TIWSaveDelButton;
    webforms::Button TIWCancelButton1;

    // The fields side: IWLabel0 .. IWLabel19 and IWEdit0 .. IWEdit19.
    webforms::ScrollRegion TIWIPhoneScrollRegion1;
    ContactFieldControls fields{TIWIPhoneScrollRegion1};

    webforms::PhoneMenuBar TIWIPhoneMenu1;
    // The notices of refused rights.
    webforms::MessageDialog TIWAdvMessageDialog2;

private:
    void layOut();
    void bindEvents();

    ContactDetails details_;
    ContactActionPanel actions_;
    SplitAgendaView view_;
    AgendaController agenda_;
};

}  // namespace vandrel::pages::ipad
