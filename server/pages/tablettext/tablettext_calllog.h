#pragma once

// Placeholder until the family's own page: the text phone's.

#include "phonetext/phonetext_calllog.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextCallLog : public phonetext::TIWPhoneTextCallLog {
public:
    using phonetext::TIWPhoneTextCallLog::TIWPhoneTextCallLog;
};

}  // namespace vandrel::pages::tablettext
