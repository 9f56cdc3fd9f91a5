#pragma once

// Placeholder until the family's own page: the text phone's.

#include "phonetext/phonetext_settings.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextSettings : public phonetext::TIWPhoneTextSettings {
public:
    using phonetext::TIWPhoneTextSettings::TIWPhoneTextSettings;
};

}  // namespace vandrel::pages::tablettext
