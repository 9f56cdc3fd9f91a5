#pragma once

// The iPhone family's Agenda page: one phonebook's contacts, their details and actions.

#include "shared/phone/layout_pages.h"

namespace vandrel::pages::iphone {

class TIWiPhoneAgenda : public PhoneLayoutAgenda {
public:
    explicit TIWiPhoneAgenda(webforms::Session& session);
};

}  // namespace vandrel::pages::iphone
