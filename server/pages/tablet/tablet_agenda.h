#pragma once

// The tablet family's Agenda page: the classic design's list of one
// phonebook beside the contact's fields, with the side panel of the boxes
// in the list's place (ClassicSplitAgendaPage).

#include "shared/classic_frame.h"
#include "shared/classic_split_agenda_page.h"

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
