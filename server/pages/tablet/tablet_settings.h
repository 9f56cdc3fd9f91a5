#pragma once

// The tablet family's Settings page: the wide page's settings.

#include "shared/classic/wide_settings_page.h"

namespace vandrel::pages::tablet {

class TIWTabletSettings : public WideSettingsPage {
public:
    explicit TIWTabletSettings(webforms::Session& session);
};

}  // namespace vandrel::pages::tablet
