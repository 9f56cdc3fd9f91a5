#pragma once

// The text tablet family's logon page (entry path "/TextAdv/"): the text
// phone's logon form in a centred column between the tablet's bands.

#include "shared/text/pages.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextLogon : public TextPadForm, public TextLogonPage {
public:
    explicit TIWTabletTextLogon(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::GradientBar TIWGradient2;
};

}  // namespace vandrel::pages::tablettext
