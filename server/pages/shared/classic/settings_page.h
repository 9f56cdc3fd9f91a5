#pragma once

// The Settings page of the classic design (smartphone, tablet, text
// families): the user's DSS keys, the option check boxes that carry their
// own captions, the refresh, session and list numbers, the call forwarding,
// and the static menu Setup, Save, Close (ClassicSettingsPage; the text
// phone has buttons instead). With the menu the save leaves the running
// session's time-out alone: a new session time takes effect at the next
// logon. A family's page derives from its form and from this, places the
// controls and calls CreateSettings from its create.

#include "shared/logic/family.h"
#include "shared/logic/user_settings.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"

#include <array>
#include <functional>
#include <memory>

namespace vandrel::pages {

// The settings' controls and their controller, for a page that brings its
// own way to Setup, Save and Close (the menu below, or the text phone's
// buttons).
class ClassicSettingsFields {
public:
    // content: where the fields go; listRowsName: the list rows' caption's
    // designed name.
    ClassicSettingsFields(const FamilyPolicy& family, webforms::Container& content, const QString& listRowsName,
                          SettingsBehaviour behaviour);
    ClassicSettingsFields(const ClassicSettingsFields&) = delete;
    ClassicSettingsFields& operator=(const ClassicSettingsFields&) = delete;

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

protected:
    // The page's start (text group 5) and the fields' captions (and the
    // heading's, when the page has one). False when the start page was
    // shown instead.
    bool StartSettings(webforms::Control* header);
    void RenderSettings(webforms::Form& form);

private:
    SettingsControls controls();

    SettingsController settings_;
};

class ClassicSettingsPage : public ClassicSettingsFields {
public:
    // menuParent: where the menu goes; openSetup shows the family's Setup page.
    ClassicSettingsPage(const FamilyPolicy& family, webforms::Container& content, webforms::Container& menuParent,
                        const QString& listRowsName, std::function<void()> openSetup);

    // The page's create: its start, the captions, the menu with the
    // pictures of the folder, the save item selected, the user's options
    // loaded. False when the start page was shown instead.
    bool CreateSettings(webforms::Control& header, const QString& menuPictures);
    // Item 0 Setup, 1 Save, 2 Close.
    void MenuClick(int index);

    webforms::StaticMenu TIWIPhoneMenu1;

private:
    std::function<void()> openSetup_;
};

}  // namespace vandrel::pages
