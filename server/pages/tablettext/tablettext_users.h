#pragma once

// Placeholder until the family's own page: the text phone's.

#include "phonetext/phonetext_users.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextUsers : public phonetext::TIWPhoneTextUsers {
public:
    using phonetext::TIWPhoneTextUsers::TIWPhoneTextUsers;
};

}  // namespace vandrel::pages::tablettext
