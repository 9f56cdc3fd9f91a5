#pragma once

// The tablet family's Agenda page: the classic design's list of one
// phonebook beside the contact's fields, with the side panel of the boxes
// in the list's place (ClassicSplitAgendaPage).

#include "shared/classic/split_agenda_page.h"
#include "shared/frames/classic_frame.h"

namespace vandrel::pages::tablet {

class TIWTabletAgenda : public ClassicForm, public ClassicSplitAgendaPage {
public:
    explicit TIWTabletAgenda(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::MessageDialog& TIWAdvMessageDialog2 = *noticeDialog;
};

}  // namespace vandrel::pages::tablet
