#pragma once

// Placeholder until the family's own page: the text phone's.

#include "phonetext/phonetext_help.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextHelp : public phonetext::TIWPhoneTextHelp {
public:
    using phonetext::TIWPhoneTextHelp::TIWPhoneTextHelp;
};

class TIWTabletTextAbout : public phonetext::TIWPhoneTextAbout {
public:
    using phonetext::TIWPhoneTextAbout::TIWPhoneTextAbout;
};

}  // namespace vandrel::pages::tablettext
