#pragma once

// The iPhone family's help page: the four manuals, the desktop client's
// installer for a logged-on user, and the way back.

#include "shared/help_about.h"
#include "shared/phone_frame.h"

#include "webforms/basic_controls.h"
#include "webforms/popup_dialog.h"

namespace vandrel::pages::iphone {

class TIWiPhoneHelp : public PhoneStyleForm {
public:
    explicit TIWiPhoneHelp(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;
    // Buttons 1 to 4: the manuals of kind 0 to 3.
    void ManualButtonClick(int i_tip);
    void TIWIPhoneButton5ButtonClick();  // the installer
    void TIWIPhoneButton6ButtonClick();  // back

    webforms::Button TIWIPhoneButton1;
    webforms::Button TIWIPhoneButton2;
    webforms::Button TIWIPhoneButton3;
    webforms::Button TIWIPhoneButton4;
    webforms::Button TIWIPhoneButton5;
    webforms::Button TIWIPhoneButton6;
    // Tells that the installer is not on this server.
    webforms::MessageDialog TIWAdvMessageDialog1;

private:
    HelpController help_;
};

}  // namespace vandrel::pages::iphone
