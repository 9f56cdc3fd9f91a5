#pragma once

// The iPhone family's Settings page: the user's DSS keys, option switches,
// refresh, session and list numbers and call forwarding, with the menu
// Setup, Save, Close.

#include "shared/phone_frame.h"
#include "shared/settings_fields.h"
#include "shared/user_settings.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"

#include <array>
#include <memory>

namespace vandrel::pages::iphone {

class TIWiPhoneSettings : public PhoneStyleForm, public SettingsFields {
public:
    explicit TIWiPhoneSettings(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    void TIWIPhoneMenu1ItemClick(int index);

    SettingsController& settings() { return settings_; }

    // The key columns' headings; the fields are SettingsFields'.
    webforms::Label IWLabel1, IWLabel2;
    webforms::StaticMenu TIWIPhoneMenu1;

private:
    void layOut();

    SettingsController settings_;
};

}  // namespace vandrel::pages::iphone
