#pragma once

// The iPhone family's Users page: the users' administration.

#include "shared/phone/layout_pages.h"

namespace vandrel::pages::iphone {

class TIWiPhoneUsers : public PhoneLayoutUsers {
public:
    explicit TIWiPhoneUsers(webforms::Session& session);
};

}  // namespace vandrel::pages::iphone
