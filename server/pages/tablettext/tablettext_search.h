#pragma once

// Placeholder until the family's own page: the text phone's.

#include "phonetext/phonetext_search.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextSearch : public phonetext::TIWPhoneTextSearch {
public:
    using phonetext::TIWPhoneTextSearch::TIWPhoneTextSearch;
};

}  // namespace vandrel::pages::tablettext
