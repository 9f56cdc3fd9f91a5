#pragma once

// Placeholder until the family's own page: the text phone's.

#include "phonetext/phonetext_agenda.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextAgenda : public phonetext::TIWPhoneTextAgenda {
public:
    using phonetext::TIWPhoneTextAgenda::TIWPhoneTextAgenda;
};

}  // namespace vandrel::pages::tablettext
