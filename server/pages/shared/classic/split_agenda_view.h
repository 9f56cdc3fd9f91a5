#pragma once

// The Agenda layout of the classic design on a wide page (tablet, text
// tablet): the list over its cache in the left region beside the contact's
// fields in the right one, both always shown. The side panel of the boxes
// takes the list's place while one is open; paging, scrolling, a sort and
// the quick filter close it, and an item of a box pressed while the panel
// holds any box closes it too. The title bar names the contact shown and
// its phonebook; the paging buttons only page.

#include "shared/classic/agenda_view.h"

namespace vandrel::pages {

class ClassicSplitAgendaView : public ClassicAgendaView {
public:
    // The side panel's width while open; closed, it keeps 2 pixels.
    static constexpr int kSidePanelWidth = 310;

    // title: the title bar (TIWIPhoneHeader1) or the label over it;
    // filterStaysShown: the quick filter applied closes the panel around
    // its box, which stays Visible (the text tablet).
    ClassicSplitAgendaView(const FamilyPolicy& family, ClassicAgendaControls controls, ContactDetails& details,
                           webforms::Control& title, int height, bool filterStaysShown = false);

    // TIWAdvImageUp, TIWAdvImageDown: the side panel closed, then the list
    // scrolled through its cache.
    void Scroll(bool down);

    void ShowSelectedContact() override;
    void MoveSelectionUp() override;
    void ShowTitle(const QString& text) override;
    void Prepare() override;
    bool BoxOpen(AgendaBox box) const override;
    void OpenBox(AgendaBox box) override;
    void CloseBox(AgendaBox box) override;
    void ShowFilteredList() override;
    bool PagingClosesBoxArea() const override { return true; }
    void CloseBoxArea() override;
    bool FieldsShown() const override { return false; }
    void ShowFields(bool) override {}
    void LeaveFields(bool) override {}

private:
    webforms::Control& title_;
    bool filterStaysShown_;
};

}  // namespace vandrel::pages
