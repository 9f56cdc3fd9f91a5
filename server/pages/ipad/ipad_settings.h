#pragma once

// The iPad family's Settings page: the tablets' settings page, its Setup
// item opening the iPad's setup page.

#include "shared/pad/settings_page.h"

namespace vandrel::pages::ipad {

class TIWiPadSettings : public PadSettingsPage {
public:
    explicit TIWiPadSettings(webforms::Session& session);

protected:
    void ShowSetup() override;
};

}  // namespace vandrel::pages::ipad
