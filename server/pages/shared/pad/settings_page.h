#pragma once

// The tablets' Settings page (iPad, Android tablet): under the title bar the
// user's DSS keys (three pages of two columns), option switches, refresh,
// session and list numbers and call forwarding in a scrolling body; the menu
// bar Setup, Save, Close with Save shown selected. The family's page shows
// its Setup page.

#include "shared/frames/phone_frame.h"
#include "shared/logic/user_settings.h"
#include "shared/parts/settings_fields.h"

#include "webforms/basic_controls.h"
#include "webforms/tablet_controls.h"

namespace vandrel::pages {

struct PadSettingsLayout {
    // The key pages' marks: this name and 1 to 3.
    QString keyPageLabel = QStringLiteral("IWLabelDSS");
    // A key's extension and label edits.
    int extensionWidth = 90;
    int labelWidth = 172;
    SettingsBehaviour behaviour;
};

class PadSettingsPage : public PadStyleForm, public PadScrollBody, public SettingsFields {
public:
    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    void TIWIPhoneMenu1ItemClick(int index);

    SettingsController& settings() { return settings_; }

    // The headings of the two key columns.
    webforms::Label IWLabel1, IWLabel2, IWLabel3, IWLabel4;
    webforms::PhoneMenuBar TIWIPhoneMenu1;

protected:
    PadSettingsPage(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                    const PadSettingsLayout& layout = {});
    virtual void ShowSetup() = 0;

private:
    void layOut(const PadSettingsLayout& layout);

    const FamilyPolicy& family_;
    SettingsController settings_;
};

}  // namespace vandrel::pages
