#pragma once

// The text phone family's CallLog page: the smartphone's classic call log
// without pictures but the list arrows and without dialogs. The contact's
// actions are labels asking in IWRegionCTI; the clear question stands in
// IWRegionErr over the list.

#include "shared/classic/call_log_page.h"
#include "shared/frames/classic_frame.h"

namespace vandrel::pages::phonetext {

class TIWPhoneTextCallLog : public ClassicForm, public ClassicCallLogPage {
public:
    explicit TIWPhoneTextCallLog(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override { CreateCallLog(); }
    void IWAppFormRender() override { RenderCallLog(*this); }

    TextActionPanel& actions() { return textActions(); }
    RegionConfirmations& region() { return textActions().region(); }

    webforms::Region& IWRegionSplit = regionSplit;
    webforms::Button& BackButton = *backButton;
    TextClearRegion& clear = *clearRegion;
};

}  // namespace vandrel::pages::phonetext
