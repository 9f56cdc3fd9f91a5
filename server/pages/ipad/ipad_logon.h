#pragma once

// The iPad family's logon page (entry paths "/iPad/" and "/Macintosh/"),
// the application's main page: the logon form in a centred column, the
// device named in the footer.

#include "shared/frames/phone_frame.h"
#include "shared/parts/logon_page.h"

namespace vandrel::pages::ipad {

class TIWiPadLogon : public PadStyleForm, public PadCentredRegion, public LogonPage {
public:
    explicit TIWiPadLogon(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::Button& TIWIPhoneButton1 = logonButton_;
    webforms::Image& TIWAdvImage7 = aboutPicture;
    webforms::Image& TIWAdvImage8 = helpPicture;
    webforms::Image& TIWAdvImage9 = exitPicture;
};

}  // namespace vandrel::pages::ipad
