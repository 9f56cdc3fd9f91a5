#pragma once

// The smartphone family's CallLog page: below the header bar with the way
// back, the entries of one history list over their cache with the Up and
// Down pictures and the seven-item menu (left region), or the entry's
// contact with its action pictures and the recall button (right region);
// the clear confirmation, the action dialogs and the one-shot refresh.

#include "shared/classic/call_log_page.h"
#include "shared/frames/classic_frame.h"

namespace vandrel::pages::smartphone {

class TIWSmartPhoneCallLog : public ClassicForm, public ClassicCallLogPage {
public:
    explicit TIWSmartPhoneCallLog(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override { CreateCallLog(); }
    void IWAppFormRender() override { RenderCallLog(*this); }

    webforms::Region& IWRegionSplit = regionSplit;
    webforms::Button& BackButton = *backButton;
    webforms::MessageDialog& TIWAdvMessageDialog1 = *clearDialog;
};

}  // namespace vandrel::pages::smartphone
