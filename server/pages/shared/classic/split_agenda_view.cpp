#include "split_agenda_view.h"

#include "shared/logic/page_texts.h"
#include "shared/pad/split_agenda_view.h"

#include "webforms/basic_controls.h"
#include "webforms/list_controls.h"

namespace vandrel::pages {

namespace {

const AgendaBox kBoxes[] = {AgendaBox::Filter, AgendaBox::Add, AgendaBox::EditDelete};

}  // namespace

ClassicSplitAgendaView::ClassicSplitAgendaView(const FamilyPolicy& family, ClassicAgendaControls controls,
                                               ContactDetails& details, webforms::Control& title, int height,
                                               bool filterStaysShown)
    : ClassicAgendaView(family, controls, details, {height, height}), title_(title), filterStaysShown_(filterStaysShown)
{
}

void ClassicSplitAgendaView::Scroll(bool down)
{
    CloseBoxArea();
    ClassicAgendaView::Scroll(down);
}

void ClassicSplitAgendaView::ShowSelectedContact()
{
    const int n = contacts().SelectedEntry();
    if (!contacts().cache().holdsContact(n))
        return;
    ClassicAgendaView::ShowSelectedContact();
    SetCaption(title_, SplitAgendaView::ContactCaption(contacts().cache().entry(n).Data));
}

void ClassicSplitAgendaView::MoveSelectionUp()
{
    // The reload after a delete shows its first contact, as after any load.
}

void ClassicSplitAgendaView::ShowTitle(const QString& text)
{
    SetCaption(title_, text);
}

void ClassicSplitAgendaView::Prepare()
{
    ClassicAgendaView::Prepare();
    c_.regionLeft.setVisible(true);
    c_.regionRight.setVisible(true);
    c_.menu.setVisible(true);
    c_.boxArea.setWidth(2);
}

bool ClassicSplitAgendaView::BoxOpen(AgendaBox) const
{
    return BoxAreaOpen();
}

void ClassicSplitAgendaView::OpenBox(AgendaBox b)
{
    for (AgendaBox other : kBoxes) {
        box(other).setVisible(other == b);
        box(other).setAlign(other == b ? webforms::Align::Top : webforms::Align::None);
    }
    c_.list.setVisible(false);
    c_.boxArea.setVisible(true);
    c_.boxArea.setWidth(kSidePanelWidth);
}

void ClassicSplitAgendaView::CloseBox(AgendaBox)
{
    CloseBoxArea();
}

void ClassicSplitAgendaView::ShowFilteredList()
{
    const bool filterShown = box(AgendaBox::Filter).isVisible();
    CloseBoxArea();
    if (filterStaysShown_)
        box(AgendaBox::Filter).setVisible(filterShown);
}

void ClassicSplitAgendaView::CloseBoxArea()
{
    for (AgendaBox b : kBoxes) {
        box(b).setVisible(false);
        box(b).setAlign(webforms::Align::None);
    }
    c_.list.setVisible(true);
    c_.boxArea.setVisible(false);
    c_.boxArea.setWidth(2);
}

}  // namespace vandrel::pages
