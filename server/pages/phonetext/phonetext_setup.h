#pragma once

// The text phone family's Setup page: the browser's device preferences in
// its cookies, from the Settings page's Setup button and back to it.

#include "shared/text/info_pages.h"

namespace vandrel::pages::phonetext {

class TIWPhoneTextSetup : public TextSetupPage {
public:
    explicit TIWPhoneTextSetup(webforms::Session& session);
};

}  // namespace vandrel::pages::phonetext
