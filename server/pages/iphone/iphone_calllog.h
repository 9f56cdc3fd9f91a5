#pragma once

// The iPhone family's CallLog page: the user's history lists and the contact of an entry.

#include "shared/phone/layout_pages.h"

namespace vandrel::pages::iphone {

class TIWiPhoneCallLog : public PhoneLayoutCallLog {
public:
    explicit TIWiPhoneCallLog(webforms::Session& session);
};

}  // namespace vandrel::pages::iphone
