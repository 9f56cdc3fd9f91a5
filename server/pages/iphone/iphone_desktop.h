#pragma once

// The iPhone family's Desktop page: the telephone console.

#include "shared/phone/layout_pages.h"

namespace vandrel::pages::iphone {

class TIWiPhoneDesktop : public PhoneLayoutDesktop {
public:
    explicit TIWiPhoneDesktop(webforms::Session& session);
};

}  // namespace vandrel::pages::iphone
