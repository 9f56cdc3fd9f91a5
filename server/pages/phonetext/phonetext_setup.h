#pragma once

// The text phone family's Setup page: the browser's device preferences in
// its cookies, from the Settings page's Setup button and back to it.

#include "shared/family_setup_page.h"
#include "shared/text_pages.h"

namespace vandrel::pages::phonetext {

class TIWPhoneTextSetup : public TextForm, public SetupPage {
public:
    explicit TIWPhoneTextSetup(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override { CreateSetup(nullptr); }
    void IWAppFormRender() override { RenderSetup(*this); }

    webforms::Button& IWButton1 = saveButton_;
    webforms::Button& IWButton2 = closeButton_;
};

}  // namespace vandrel::pages::phonetext
