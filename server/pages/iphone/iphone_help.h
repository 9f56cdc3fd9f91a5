#pragma once

// The iPhone family's help page: the four manuals, the desktop client's
// installer for a logged-on user, and the way back.

#include "shared/help_about_page.h"
#include "shared/phone_frame.h"

namespace vandrel::pages::iphone {

class TIWiPhoneHelp : public PhoneStyleForm, public HelpPage {
public:
    explicit TIWiPhoneHelp(webforms::Session& session);

    void IWAppFormCreate() override { CreateHelp(); }
    void IWAppFormRender() override { RenderHelp(*this); }
};

}  // namespace vandrel::pages::iphone
