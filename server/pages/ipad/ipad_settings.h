#pragma once

// The iPad family's Settings page: under the title bar the user's DSS keys
// (three pages of two columns), option switches, refresh, session and list
// numbers and call forwarding in a scrolling body; the menu bar Setup,
// Save, Close.

#include "shared/phone_frame.h"
#include "shared/settings_fields.h"
#include "shared/user_settings.h"

#include "webforms/basic_controls.h"
#include "webforms/tablet_controls.h"

namespace vandrel::pages::ipad {

class TIWiPadSettings : public PadStyleForm, public PadScrollBody, public SettingsFields {
public:
    explicit TIWiPadSettings(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    void TIWIPhoneMenu1ItemClick(int index);

    SettingsController& settings() { return settings_; }

    // The headings of the two key columns.
    webforms::Label IWLabel1, IWLabel2, IWLabel3, IWLabel4;
    webforms::PhoneMenuBar TIWIPhoneMenu1;

private:
    void layOut();

    SettingsController settings_;
};

}  // namespace vandrel::pages::ipad
