#pragma once

// What the classic design's Agenda pages (the smartphone's one region at a
// time, the wide pages' list beside the fields) wire alike over the controls
// they name alike: the controls handed to the view and to the controller,
// the contact the actions record, the handlers (every click sends the page
// to the one AgendaController, Up and Down scroll the page's view) and the
// create. Page is the family's page class.

#include "shared/classic/agenda_view.h"
#include "shared/frames/classic_frame.h"
#include "shared/logic/agenda_controller.h"
#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"
#include "shared/parts/contact_action_panel.h"

#include "server_controller.h"
#include "user_session.h"

#include <functional>

namespace vandrel::pages {

// split: the region that holds both sides and the menu.
template <class Page>
ClassicAgendaControls ClassicAgendaControlsOf(Page& p, webforms::Control& split)
{
    return {split,           p.IWRegionLeft,   p.IWRegionRight,  p.TIWIPhoneList1,  p.TIWAdvImageUp,
            p.TIWAdvImageDown, p.IWRegionAddEdit, p.IWRegionFilter, p.IWRegionAdauga, p.IWRegionEditDel,
            p.TIWIPhoneMenu1,  p.LeftButton,      p.RightButton};
}

// filterInfo: the quick filter box's title; notice: the dialog of refused
// rights, or null where the page shows them itself.
template <class Page>
AgendaControls AgendaControlsOf(Page& p, webforms::Control& filterInfo, webforms::MessageDialog* notice)
{
    return {p.IWFilterName,
            p.IWFilterCompany,
            p.IWFilterPhone,
            p.IWLabelInfoAdd,
            {&p.IWCheckBox1, &p.IWCheckBox2, &p.IWCheckBox3},
            p.IWLabelInfo,
            &p.IWLabelInfoEx,
            p.TIWSaveDelButton,
            notice,
            &filterInfo,
            {&p.IWLabelName, &p.IWLabelCompany, &p.IWLabelPhone},
            p.TIWFilterButton,
            p.TIWAddButton,
            {&p.TIWCancelButton1, &p.TIWCancelButton2, &p.TIWCancelButton3}};
}

// The contact the actions record: the one the fields show.
inline ActionHistory::ContactSource AgendaContactSource(const ContactDetails& details)
{
    return [&details] {
        const RememberedContact& r = details.remembered();
        return std::optional(AgendaHistoryContact(r.idx_record, r.nsx_customer, r.csx_customer));
    };
}

// beforeListClick runs before the menu's and the list's own handlers (the
// text families close their notice region there). A notice dialog is the
// page's to bind.
template <class Page, class View>
void BindClassicAgendaEvents(Page& p, AgendaController& agenda, View& view,
                             std::function<void()> beforeListClick = {})
{
    auto handle = [&agenda](void (AgendaController::*handler)()) {
        return [&agenda, handler] { Contained([&] { (agenda.*handler)(); }); };
    };
    p.LeftButton.onClick(handle(&AgendaController::LeftButtonClick));
    p.RightButton.onClick(handle(&AgendaController::RightButtonClick));
    p.TIWFilterButton.onClick(handle(&AgendaController::ApplyQuickFilter));
    p.TIWAddButton.onClick(handle(&AgendaController::Add));
    p.TIWSaveDelButton.onClick(handle(&AgendaController::SaveOrDelete));
    p.TIWCancelButton1.onClick(handle(&AgendaController::CloseEditPanel));
    p.TIWCancelButton2.onClick(handle(&AgendaController::CloseAddPanel));
    p.TIWCancelButton3.onClick(handle(&AgendaController::CloseFilterPanel));
    p.TIWAdvImageUp.onClick([&view] { Contained([&view] { view.Scroll(false); }); });
    p.TIWAdvImageDown.onClick([&view] { Contained([&view] { view.Scroll(true); }); });
    p.TIWIPhoneMenu1.onItemClick([&agenda, beforeListClick](int item) {
        if (beforeListClick)
            beforeListClick();
        Contained([&] { agenda.MenuClick(item); });
    });
    p.TIWIPhoneList1.onItemClick([&agenda, beforeListClick](int item) {
        if (beforeListClick)
            beforeListClick();
        Contained([&] { agenda.ItemClick(item); });
    });
}

// After the page's start (StartPageCreate with text group 9): the texts and
// the paging buttons' captions, then afterTexts (the family's own: the
// actions' dialogs, captions), the controller's create, the one-shot refresh.
template <class Page>
void CreateClassicAgenda(Page& p, AgendaController& agenda, const std::function<void()>& afterTexts)
{
    const core::TIWUserSession& s = *core::UserSession();
    Contained([&] {
        agenda.CreateTexts();
        ApplyCaptions(s, {{p.LeftButton, 49, {}}, {p.RightButton, 50, {}}});
        if (afterTexts)
            afterTexts();
    });
    Contained([&agenda] { agenda.Create(); });
    StartRefreshTimer(p.IWTimerRefresh);
}

}  // namespace vandrel::pages
