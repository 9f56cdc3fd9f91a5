#pragma once

// The tablet family's CallLog page: under the header bar the entries of
// one history list over their cache (left region) beside the entry's
// contact with its action pictures, links and the recall button (right
// region), both always shown; the seven-item menu with pictures, the clear
// confirmation, the actions' dialogs and the one-shot refresh.

#include "shared/classic/call_log_page.h"
#include "shared/frames/classic_frame.h"

namespace vandrel::pages::tablet {

class TIWTabletCallLog : public ClassicForm, public ClassicCallLogPage {
public:
    explicit TIWTabletCallLog(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override { CreateCallLog(); }
    void IWAppFormRender() override { RenderCallLog(*this); }

    webforms::Region& IWRegionHeader = *headerRegion;
    webforms::Label& IWLabelHeader = *headerLabel;
    webforms::Region& TIWIPhoneRegionSplit = regionSplit;
    webforms::GradientBar& TIWGradient2 = *edgeStrip;
    webforms::MessageDialog& TIWAdvMessageDialog1 = *clearDialog;
};

}  // namespace vandrel::pages::tablet
