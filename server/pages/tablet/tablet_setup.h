#pragma once

// The tablet family's Setup page: a small page without bars holding the
// device setup's preferences for this browser and server port, without the
// dial pause, from the Settings page's menu and back to it.

#include "shared/frames/classic_frame.h"
#include "shared/parts/family_setup_page.h"

namespace vandrel::pages::tablet {

class TIWTabletSetup : public ClassicForm, public SetupPage {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 450;

    explicit TIWTabletSetup(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override { CreateSetup(nullptr); }
    void IWAppFormRender() override { RenderSetup(*this); }

    webforms::Button& IWButton1 = saveButton_;
    webforms::Button& IWButton2 = closeButton_;
};

}  // namespace vandrel::pages::tablet
