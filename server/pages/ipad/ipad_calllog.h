#pragma once

// The iPad family's CallLog page: the tablets' split call log with the six
// lists of the family (FaceTime among them).

#include "shared/pad/call_log_page.h"

namespace vandrel::pages::ipad {

class TIWiPadCallLog : public PadCallLogPage {
public:
    explicit TIWiPadCallLog(webforms::Session& session);
};

}  // namespace vandrel::pages::ipad
