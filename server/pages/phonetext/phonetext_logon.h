#pragma once

// The text phone family's logon page (entry path "/Text/").

#include "shared/text/pages.h"

namespace vandrel::pages::phonetext {

class TIWPhoneTextLogon : public TextForm, public TextLogonPage {
public:
    explicit TIWPhoneTextLogon(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;
};

}  // namespace vandrel::pages::phonetext
