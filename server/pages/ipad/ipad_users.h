#pragma once

// The iPad family's Users page: the tablets' split users page.

#include "shared/pad/users_page.h"

namespace vandrel::pages::ipad {

class TIWiPadUsers : public PadUsersPage {
public:
    explicit TIWiPadUsers(webforms::Session& session);
};

}  // namespace vandrel::pages::ipad
