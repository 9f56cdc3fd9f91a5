#pragma once

// The text tablet family's Settings page: the wide page's settings; the
// save leaves the running session's time-out alone.

#include "shared/classic/wide_settings_page.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextSettings : public WideSettingsPage {
public:
    explicit TIWTabletTextSettings(webforms::Session& session);
};

}  // namespace vandrel::pages::tablettext
