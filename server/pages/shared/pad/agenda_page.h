#pragma once

// The tablets' Agenda page (iPad, Android tablet): under the title bar (the
// contact shown, Previous and Next) the split view - the list column with
// the quick filter, add and edit/delete boxes, beside the contact's fields
// with their action icons - and the menu bar of seven items; the notice
// dialog. The boxes open at the bottom of the list column (iPad), or in the
// side panel TIWIPhoneScrollRegion2 that takes the list's place while one
// is open (Android tablet: PadAgendaLayout::sidePanel). Whether writes keep
// the list or load it again is FamilyPolicy::editsInPlace.

#include "shared/frames/phone_frame.h"
#include "shared/logic/agenda_controller.h"
#include "shared/logic/contact_details.h"
#include "shared/pad/split_agenda_view.h"
#include "shared/parts/contact_action_panel.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"
#include "webforms/tablet_controls.h"

#include <memory>

namespace vandrel::pages {

struct PadAgendaLayout {
    // The widths of the fields beside their action icons.
    IconLayout fields{300, 300, 210, 300};
    // The list's item height.
    int listItemHeight = 45;
    // The boxes open in a side panel in the list's place, the filter box
    // under its title IWLabelInfoCauta.
    bool sidePanel = false;
};

class PadAgendaPage : public PadStyleForm {
public:

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    AgendaController& agenda() { return agenda_; }
    SplitAgendaView& view() { return view_; }
    ContactDetails& details() { return details_; }
    ContactActionPanel& actions() { return actions_; }
    // TIWIPhoneScrollRegion2; null where the boxes open below the list.
    const webforms::ScrollRegion* sidePanel() const { return sidePanel_.get(); }

    webforms::PhoneSplitRegion TIWIPhoneRegionSplit;
    webforms::Region& IWRegionLeft = TIWIPhoneRegionSplit.left();
    webforms::Region& IWRegionRight = TIWIPhoneRegionSplit.right();

private:
    // TIWIPhoneScrollRegion2, where the layout has the side panel.
    std::unique_ptr<webforms::ScrollRegion> sidePanel_;

public:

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
    // The contact the edit/delete box's button acts on.
    webforms::Label IWLabelInfoEx;
    // The side panel's title of the quick filter.
    std::unique_ptr<webforms::Label> IWLabelInfoCauta;

    // The fields side: IWLabel0 .. IWLabel19 and IWEdit0 .. IWEdit19.
    webforms::ScrollRegion TIWIPhoneScrollRegion1;
    ContactFieldControls fields{TIWIPhoneScrollRegion1};

    webforms::PhoneMenuBar TIWIPhoneMenu1;
    // The notices of refused rights.
    webforms::MessageDialog TIWAdvMessageDialog2;

protected:
    PadAgendaPage(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                  const PadAgendaLayout& layout);

private:
    // The boxes' region: the side panel, else the list column.
    webforms::Container& boxParent();
    void layOut(const PadAgendaLayout& layout);
    void bindEvents();

    ContactDetails details_;
    ContactActionPanel actions_;
    SplitAgendaView view_;
    AgendaController agenda_;
};

}  // namespace vandrel::pages
