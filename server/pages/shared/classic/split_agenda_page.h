#pragma once

// The Agenda page of the classic design on a wide page (tablet, text
// tablet): the title bar with Previous and Next; below it the left region
// with the list over its cache or, in its place, the side panel of the
// quick filter, add and edit/delete boxes; beside it the right region with
// the Up and Down pictures over the contact's fields and their action
// pictures; the seven-item menu at the bottom; the notice dialog, the
// actions' dialogs and the one-shot refresh. Every handler sends the page.
// A family without dialogs (the text tablet) takes the text actions, which
// ask in their region, and shows the rights notice there; its title is
// IWLabelHeader over the bar. A family's page derives from ClassicForm and
// from this, and calls CreateAgenda and RenderAgenda.

#include "shared/classic/split_agenda_view.h"
#include "shared/logic/agenda_controller.h"
#include "shared/logic/contact_details.h"
#include "shared/parts/contact_action_panel.h"
#include "shared/text/actions.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"

#include <memory>

namespace vandrel::pages {

// The contact's side of a wide page of the classic design (agenda, call
// log), height pixels high: the silver strip along its edge, the Up and Down
// pictures at its top left, each field under its caption.
void LayOutWideContact(webforms::GradientBar& strip, webforms::Image& up, webforms::Image& down,
                       ContactFieldControls& fields, int height);

class ClassicSplitAgendaPage {
public:
    static constexpr int kLeftWidth = 330;
    static constexpr int kMenuHeight = 48;

    // width, height: the form's; the fields' action pictures as settings say.
    ClassicSplitAgendaPage(const FamilyPolicy& family, webforms::Form& form, int width, int height,
                           const ActionPanelSettings& settings);
    // Without dialogs and pictures: the fields' action labels as settings say.
    ClassicSplitAgendaPage(const FamilyPolicy& family, webforms::Form& form, int width, int height,
                           const TextActionSettings& settings);
    ClassicSplitAgendaPage(const ClassicSplitAgendaPage&) = delete;
    ClassicSplitAgendaPage& operator=(const ClassicSplitAgendaPage&) = delete;

    // The page's create after its start (StartPageCreate with text group 9).
    void CreateAgenda();
    void RenderAgenda(webforms::Form& form);

    AgendaController& agenda() { return agenda_; }
    ClassicSplitAgendaView& view() { return view_; }
    ContactDetails& details() { return details_; }
    ContactActionPanel& actions() { return *actions_; }
    TextActionPanel& textActions() { return *textActions_; }

    webforms::GradientBar TIWIPhoneHeader1;
    webforms::Button LeftButton;
    webforms::Button RightButton;
    // The text title over the bar (IWRegionHeader, IWLabelHeader); null
    // where the bar itself names the contact.
    std::unique_ptr<webforms::Region> headerRegion;
    std::unique_ptr<webforms::Label> headerLabel;
    webforms::Region TIWIPhoneRegionSplit;

    // The left region: the list, or the side panel with one box.
    webforms::Region IWRegionLeft;
    webforms::StaticMenu TIWIPhoneList1;
    webforms::Region IWRegionAddEdit;
    webforms::Region IWRegionEditDel;
    webforms::Label IWLabelInfo;
    webforms::Label IWLabelInfoEx;
    webforms::Button TIWSaveDelButton;
    webforms::Button TIWCancelButton1;
    webforms::Region IWRegionAdauga;
    webforms::Label IWLabelInfoAdd;
    webforms::CheckBox IWCheckBox1, IWCheckBox2, IWCheckBox3;
    webforms::Button TIWAddButton;
    webforms::Button TIWCancelButton2;
    webforms::Region IWRegionFilter;
    webforms::Label IWLabelInfoFind;
    webforms::Label IWLabelName;
    webforms::Edit IWFilterName;
    webforms::Label IWLabelCompany;
    webforms::Edit IWFilterCompany;
    webforms::Label IWLabelPhone;
    webforms::Edit IWFilterPhone;
    webforms::Button TIWFilterButton;
    webforms::Button TIWCancelButton3;

    // The right region: IWLabel0 .. IWLabel19 over IWEdit0 .. IWEdit19.
    webforms::Region IWRegionRight;
    webforms::GradientBar TIWGradient2;
    webforms::Image TIWAdvImageUp;
    webforms::Image TIWAdvImageDown;
    ContactFieldControls fields{IWRegionRight};
    webforms::GradientBar TIWGradient3;

    webforms::StaticMenu TIWIPhoneMenu1;
    // The notices of refused rights (TIWAdvMessageDialog2); null without
    // dialogs.
    std::unique_ptr<webforms::MessageDialog> noticeDialog;
    webforms::Timer IWTimerRefresh;

private:
    ClassicSplitAgendaPage(const FamilyPolicy& family, webforms::Form& form, int width, int height,
                           const ActionPanelSettings* settings, const TextActionSettings* textSettings);
    void layOut(int width, int height);
    void bindEvents();
    DetailsActions& panel();

    ContactDetails details_;
    // One of the two.
    std::unique_ptr<ContactActionPanel> actions_;
    std::unique_ptr<TextActionPanel> textActions_;
    ClassicSplitAgendaView view_;
    AgendaController agenda_;
};

}  // namespace vandrel::pages
