#pragma once

// The text phone family's Agenda page: the classic layout without pictures
// (but the scroll arrows) and without dialogs. Under the header bar with
// the paging buttons, the list over its cache with the boxes and the notice
// region in its place (left region), or the contact's fields (right
// region); the seven-item menu at the foot of the list view.

#include "shared/agenda_controller.h"
#include "shared/classic_agenda_view.h"
#include "shared/contact_details.h"
#include "shared/text_pages.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"

namespace vandrel::pages::phonetext {

class TIWPhoneTextAgenda : public ClassicForm {
public:
    explicit TIWPhoneTextAgenda(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    AgendaController& agenda() { return agenda_; }
    ClassicAgendaView& view() { return view_; }
    ContactDetails& details() { return details_; }

    webforms::Region IWRegionSplit;
    webforms::GradientBar TIWIPhoneHeader1;
    webforms::Button LeftButton;
    webforms::Button RightButton;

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
    // The rights notice, in the list's place.
    TextNoticeRegion notice{IWRegionLeft, kClassicContentWidth};

    webforms::Region IWRegionRight;
    ContactFieldControls fields{IWRegionRight};

    webforms::StaticMenu TIWIPhoneMenu1;
    webforms::Timer IWTimerRefresh;

private:
    void layOut();
    void bindEvents();

    ContactDetails details_;
    ClassicAgendaView view_;
    AgendaController agenda_;
};

}  // namespace vandrel::pages::phonetext
