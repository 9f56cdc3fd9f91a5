#pragma once

// The iPhone family's Logon page: the entry page.

#include "shared/phone/layout_pages.h"

namespace vandrel::pages::iphone {

class TIWiPhoneLogon : public PhoneLayoutLogon {
public:
    explicit TIWiPhoneLogon(webforms::Session& session);
};

}  // namespace vandrel::pages::iphone
