#pragma once

// The iPhone family's About page: the product's name and version and the maker's links.

#include "shared/phone/layout_pages.h"

namespace vandrel::pages::iphone {

class TIWiPhoneAbout : public PhoneLayoutAbout {
public:
    explicit TIWiPhoneAbout(webforms::Session& session);
};

}  // namespace vandrel::pages::iphone
