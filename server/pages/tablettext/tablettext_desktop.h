#pragma once

// Placeholder until the family's own page: the text phone's.

#include "phonetext/phonetext_desktop.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextDesktop : public phonetext::TIWPhoneTextDesktop {
public:
    using phonetext::TIWPhoneTextDesktop::TIWPhoneTextDesktop;
};

}  // namespace vandrel::pages::tablettext
