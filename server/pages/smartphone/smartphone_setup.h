#pragma once

// The smartphone family's Setup page: the browser's device family, display
// mode, GSM-call and SMS modes, language and ASCII display for this server
// port, on a content region without bands; from the Settings page's menu
// and back to it.

#include "shared/frames/classic_frame.h"
#include "shared/parts/family_setup_page.h"

namespace vandrel::pages::smartphone {

// The content region comes first: SetupPage puts its controls into it.
struct SetupContent {
    explicit SetupContent(webforms::Container& form) : IWRegion1(form, QStringLiteral("IWRegion1")) {}
    webforms::Region IWRegion1;
};

class TIWSmartPhoneSetup : public ClassicForm, public SetupContent, public SetupPage {
public:
    explicit TIWSmartPhoneSetup(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override { CreateSetup(nullptr); }
    void IWAppFormRender() override { RenderSetup(*this); }

    webforms::Button& IWButton1 = saveButton_;
    webforms::Button& IWButton2 = closeButton_;
};

}  // namespace vandrel::pages::smartphone
