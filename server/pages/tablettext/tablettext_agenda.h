#pragma once

// The text tablet family's Agenda page: the tablet's list beside the
// contact's fields under the header label, without pictures (but the scroll
// arrows) and without dialogs; the contact actions are labels asking in
// IWRegionCTI, where the rights notice stands too.

#include "shared/classic/split_agenda_page.h"
#include "shared/frames/classic_frame.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextAgenda : public ClassicForm, public ClassicSplitAgendaPage {
public:
    explicit TIWTabletTextAgenda(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::Region& IWRegionHeader = *headerRegion;
    webforms::Label& IWLabelHeader = *headerLabel;
    webforms::Label& IWLabelInfoCauta = IWLabelInfoFind;
    RegionConfirmations& region() { return textActions().region(); }
};

}  // namespace vandrel::pages::tablettext
