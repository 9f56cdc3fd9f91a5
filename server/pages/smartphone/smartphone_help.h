#pragma once

// The smartphone family's help page: the four manuals, the desktop client's
// installer for a logged-on user, and the way back.

#include "shared/classic_frame.h"
#include "shared/help_about.h"

#include "webforms/basic_controls.h"
#include "webforms/popup_dialog.h"

namespace vandrel::pages::smartphone {

class TIWSmartPhoneHelp : public ClassicBandsForm {
public:
    explicit TIWSmartPhoneHelp(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::Button IWButton1;
    webforms::Button IWButton2;
    webforms::Button IWButton3;
    webforms::Button IWButton4;
    webforms::Button IWButton5;
    webforms::Button IWButton6;
    // Tells that the installer is not on this server.
    webforms::MessageDialog TIWAdvMessageDialog1;

private:
    HelpController help_;
};

}  // namespace vandrel::pages::smartphone
