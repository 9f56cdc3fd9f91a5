#pragma once

// The text tablet family's CallLog page: the text phone's call log on the
// wide page, the list (IWRegionLeft) beside the entry's contact with its
// action labels and links (IWRegionRight), both always shown, under the
// header "Istoric evenimente". The clear question and the actions' questions
// share the region IWRegionCTI, the clear one with its own button.

#include "shared/classic/call_log_page.h"
#include "shared/frames/classic_frame.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextCallLog : public ClassicForm, public ClassicCallLogPage {
public:
    explicit TIWTabletTextCallLog(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override { CreateCallLog(); }
    void IWAppFormRender() override { RenderCallLog(*this); }

    TextActionPanel& actions() { return textActions(); }
    RegionConfirmations& region() { return textActions().region(); }

    webforms::Region& IWRegionHeader = *headerRegion;
    webforms::Label& IWLabelHeader = *headerLabel;
    webforms::Region& TIWIPhoneRegionSplit = regionSplit;
    webforms::GradientBar& TIWGradient2 = *edgeStrip;
    webforms::Button& IWButtonTel4 = regionClear->IWButtonTel4;
};

}  // namespace vandrel::pages::tablettext
