#pragma once

// The Settings page of the classic design (smartphone, tablet): the
// user's DSS keys, the option check boxes that carry their own captions,
// the refresh, session and list numbers, the call forwarding, and the
// static menu Setup, Save, Close. The save leaves the running session's
// time-out alone: a new session time takes effect at the next logon. A
// family's page derives from its form and from this, places the controls
// and calls CreateSettings from its create.

#include "family.h"
#include "user_settings.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"

#include <array>
#include <functional>
#include <memory>

namespace vandrel::pages {

class ClassicSettingsPage {
public:
    // content: where the fields go; menuParent: where the menu goes;
    // listRowsName: the list rows' caption's designed name; openSetup shows
    // the family's Setup page.
    ClassicSettingsPage(const FamilyPolicy& family, webforms::Container& content, webforms::Container& menuParent,
                        const QString& listRowsName, std::function<void()> openSetup);
    ClassicSettingsPage(const ClassicSettingsPage&) = delete;
    ClassicSettingsPage& operator=(const ClassicSettingsPage&) = delete;

    // The page's create: its start (text group 5), the captions, the menu
    // with the pictures of the folder, the save item selected, the user's
    // options loaded. False when the start page was shown instead.
    bool CreateSettings(webforms::Control& header, const QString& menuPictures);
    void RenderSettings(webforms::Form& form);
    // Item 0 Setup, 1 Save, 2 Close.
    void MenuClick(int index);

    SettingsController& settings() { return settings_; }

    webforms::Label IWLabel1, IWLabel2;
    webforms::Label IWLabelDSS1, IWLabelDSS2, IWLabelDSS3;
    // IWEditTel1 .. IWEditTel36 at index 0 .. 35.
    std::array<std::unique_ptr<webforms::Edit>, 36> IWEditTel;
    // IWCheckBox1 .. IWCheckBox11 at index 0 .. 10.
    std::array<std::unique_ptr<webforms::CheckBox>, 11> IWCheckBox;
    webforms::Edit IWEdit1, IWEdit2;
    webforms::Label listRowsLabel;
    webforms::Edit IWEdit3, IWEdit4, IWEdit5, IWEdit6;
    webforms::StaticMenu TIWIPhoneMenu1;

private:
    SettingsControls controls();

    std::function<void()> openSetup_;
    SettingsController settings_;
};

}  // namespace vandrel::pages
