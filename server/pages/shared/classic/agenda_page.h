#pragma once

// The classic Agenda page (smartphone, text families): under the header bar
// with the paging buttons, the list of one phonebook's contacts over its
// cache with the Up and Down arrows and the boxes that take its place (left
// region), or the contact's fields (right region); the seven-item menu at
// the foot of the list view; the one-shot refresh. A family's page derives
// from ClassicForm and from ClassicAgendaPage and adds what it has beside:
// the action panel, a notice dialog or region.

#include "shared/classic/agenda_view.h"
#include "shared/logic/agenda_controller.h"
#include "shared/logic/contact_details.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"

#include <functional>

namespace vandrel::webforms {
class Form;
class MessageDialog;
}  // namespace vandrel::webforms

namespace vandrel::pages {

class ClassicAgendaPage {
public:
    // noticeDialog: the notices of refused rights, or null where the page
    // shows them itself.
    ClassicAgendaPage(const FamilyPolicy& family, webforms::Form& form, webforms::MessageDialog* noticeDialog);
    ClassicAgendaPage(const ClassicAgendaPage&) = delete;
    ClassicAgendaPage& operator=(const ClassicAgendaPage&) = delete;

    // The page's create: its start (StartPageCreate with text group 9), the
    // texts and captions, then afterTexts (the family's own captions), the
    // controller and the refresh.
    void CreateAgenda(const std::function<void()>& afterTexts = {});

    AgendaController& agenda() { return agenda_; }
    ClassicAgendaView& view() { return view_; }
    ContactDetails& details() { return details_; }

    webforms::Region IWRegionSplit;
    webforms::GradientBar TIWIPhoneHeader1;
    webforms::Button LeftButton;
    webforms::Button RightButton;

    // The list side: the list, the scroll arrows, the boxes in its place.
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
    webforms::Timer IWTimerRefresh;

protected:
    // The heights of the content region in the list and fields views.
    static constexpr int kListViewHeight = 1300;
    static constexpr int kFieldsViewHeight = 1252;

    // Before the menu's and the list's own handlers (the text families
    // close their notice region).
    std::function<void()> beforeListClick_;

    ContactDetails details_;
    ClassicAgendaView view_;
    AgendaController agenda_;

private:
    void layOut();
    void bindEvents();
};

}  // namespace vandrel::pages
