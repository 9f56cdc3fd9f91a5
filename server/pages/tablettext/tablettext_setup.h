#pragma once

// Placeholder until the family's own page: the text phone's.

#include "phonetext/phonetext_setup.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextSetup : public phonetext::TIWPhoneTextSetup {
public:
    using phonetext::TIWPhoneTextSetup::TIWPhoneTextSetup;
};

}  // namespace vandrel::pages::tablettext
