#pragma once

// The iPhone family's Help page: the manuals, the desktop client's installer and the way back.

#include "shared/phone/layout_pages.h"

namespace vandrel::pages::iphone {

class TIWiPhoneHelp : public PhoneLayoutHelp {
public:
    explicit TIWiPhoneHelp(webforms::Session& session);
};

}  // namespace vandrel::pages::iphone
