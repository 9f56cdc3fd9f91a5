#pragma once

// The tablet family's help page: the four manuals, the desktop client's
// installer for a logged-on user, and the way back, in a centred column.

#include "shared/frames/classic_frame.h"
#include "shared/parts/help_about_page.h"

namespace vandrel::pages::tablet {

class TIWTabletHelp : public ClassicPadForm, public PadCentredRegion, public ClassicHelpPage {
public:
    explicit TIWTabletHelp(webforms::Session& session);

    void IWAppFormCreate() override { CreateHelp(); }
    void IWAppFormRender() override { RenderHelp(*this); }
};

}  // namespace vandrel::pages::tablet
