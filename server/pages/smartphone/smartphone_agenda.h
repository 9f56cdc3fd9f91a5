#pragma once

// The smartphone family's Agenda page: below the header bar with the
// paging buttons, the list of one phonebook's contacts over its cache with
// the Up and Down pictures and the boxes that take its place (left region),
// or the contact's fields with their action pictures (right region); the
// seven-item menu at the bottom of the list view; the notice dialog and the
// one-shot refresh.

#include "shared/agenda_controller.h"
#include "shared/classic_agenda_view.h"
#include "shared/classic_frame.h"
#include "shared/contact_action_panel.h"
#include "shared/contact_details.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"

namespace vandrel::pages::smartphone {

class TIWSmartPhoneAgenda : public ClassicForm {
public:
    explicit TIWSmartPhoneAgenda(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    AgendaController& agenda() { return agenda_; }
    ClassicAgendaView& view() { return view_; }
    ContactDetails& details() { return details_; }
    ContactActionPanel& actions() { return actions_; }

    webforms::Region IWRegionSplit;
    webforms::GradientBar TIWIPhoneHeader1;
    webforms::Button LeftButton;
    webforms::Button RightButton;

    // The list side: the list, the scroll pictures, the boxes in its place.
    webforms::Region IWRegionLeft;
    webforms::StaticMenu TIWIPhoneList1;
    webforms::Image TIWAdvImageUp;
    webforms::Image TIWAdvImageDown;
    webforms::Region IWRegionAddEdit;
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
    webforms::Button TIWCancelButton2;
    webforms::Region IWRegionEditDel;
    webforms::Label IWLabelInfo;
    webforms::Label IWLabelInfoEx;
    webforms::Button TIWSaveDelButton;
    webforms::Button TIWCancelButton1;

    // The fields side: IWLabel0 .. IWLabel19 and IWEdit0 .. IWEdit19.
    webforms::Region IWRegionRight;
    ContactFieldControls fields{IWRegionRight};

    webforms::StaticMenu TIWIPhoneMenu1;
    // The notices of refused rights.
    webforms::MessageDialog TIWAdvMessageDialog2;
    webforms::Timer IWTimerRefresh;

private:
    void layOut();
    void bindEvents();

    ContactDetails details_;
    ContactActionPanel actions_;
    ClassicAgendaView view_;
    AgendaController agenda_;
};

}  // namespace vandrel::pages::smartphone
