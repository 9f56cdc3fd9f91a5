#pragma once

// The iPhone family's Settings page: the user's keys, options and call forwarding.

#include "shared/phone/layout_pages.h"

namespace vandrel::pages::iphone {

class TIWiPhoneSettings : public PhoneLayoutSettings {
public:
    explicit TIWiPhoneSettings(webforms::Session& session);

protected:
    void ShowSetup() override;
};

}  // namespace vandrel::pages::iphone
