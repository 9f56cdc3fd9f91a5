#pragma once

// Placeholder until the family's own page: the text phone's.

#include "phonetext/phonetext_logon.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextLogon : public phonetext::TIWPhoneTextLogon {
public:
    using phonetext::TIWPhoneTextLogon::TIWPhoneTextLogon;
};

}  // namespace vandrel::pages::tablettext
