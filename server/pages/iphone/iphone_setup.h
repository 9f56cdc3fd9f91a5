#pragma once

// The iPhone family's Setup page: the device setup, from the Settings page.

#include "shared/phone/layout_pages.h"

namespace vandrel::pages::iphone {

class TIWiPhoneSetup : public PhoneLayoutSetup {
public:
    explicit TIWiPhoneSetup(webforms::Session& session);
};

}  // namespace vandrel::pages::iphone
