#pragma once

// The text phone family's desktop page: line display with busy lamps, phone
// and key page choice, the dial box, the menu buttons.

#include "shared/text/pages.h"

namespace vandrel::pages::phonetext {

class TIWPhoneTextDesktop : public TextForm, public TextDesktopPage {
public:
    explicit TIWPhoneTextDesktop(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;
};

}  // namespace vandrel::pages::phonetext
