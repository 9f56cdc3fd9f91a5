#pragma once

// The tablets' Setup page (iPad, Android tablet): a small page without title
// or footer bar holding the device setup's preferences for this browser and
// server port, without the dial pause, from the Settings page's menu and
// back to it. Nothing here ends the session.

#include "shared/parts/family_setup_page.h"

#include "webforms/basic_controls.h"
#include "webforms/form.h"

namespace vandrel::pages {

class PadSetupPage : public webforms::Form, public SetupPage {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 450;

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override { RenderSetup(*this); }

    webforms::PhoneStyle TIWIPhoneStyle1;
    webforms::Button& TIWIPhoneButton1 = saveButton_;
    webforms::Button& TIWIPhoneButton2 = closeButton_;

protected:
    PadSetupPage(webforms::Session& session, const QString& className, const FamilyPolicy& family);
};

}  // namespace vandrel::pages
