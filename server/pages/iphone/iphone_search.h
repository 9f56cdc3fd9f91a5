#pragma once

// The iPhone family's Search page: the advanced filter.

#include "shared/phone/layout_pages.h"

namespace vandrel::pages::iphone {

class TIWiPhoneSearch : public PhoneLayoutSearch {
public:
    explicit TIWiPhoneSearch(webforms::Session& session);
};

}  // namespace vandrel::pages::iphone
