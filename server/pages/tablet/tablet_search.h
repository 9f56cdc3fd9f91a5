#pragma once

// The tablet family's Search page: the advanced filter's eight texts, the
// private columns and the phonebook to search in a centred column; it
// opens the Agenda page with the filter in force, and the button on the
// top band leads back to the desktop.

#include "shared/frames/classic_frame.h"
#include "shared/parts/search_page.h"

namespace vandrel::pages::tablet {

class TIWTabletSearch : public ClassicPadForm, public PadCentredRegion, public SearchPage {
public:
    explicit TIWTabletSearch(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::Button TIWIPhoneButton3;
};

}  // namespace vandrel::pages::tablet
