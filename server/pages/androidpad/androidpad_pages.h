#pragma once

// The Android tablet family's pages: the tablets' shared pages under the
// family's policy and designed names.

#include "shared/frames/phone_frame.h"
#include "shared/pad/agenda_page.h"
#include "shared/pad/call_log_page.h"
#include "shared/pad/search_help_about.h"
#include "shared/pad/settings_page.h"
#include "shared/pad/setup_page.h"
#include "shared/pad/users_page.h"
#include "shared/parts/desktop_page.h"
#include "shared/parts/logon_page.h"

namespace vandrel::pages::androidpad {

// The application's main page for the family: the logon form in a centred
// column, the device named in the footer, the credit at the lower right.
class TIWAndroidPadLogon : public PadStyleForm, public PadCentredRegion, public LogonPage, public PadCredit {
public:
    explicit TIWAndroidPadLogon(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::Button& TIWIPhoneButton1 = logonButton_;
    webforms::Image& TIWAdvImage1 = aboutPicture;
    webforms::Image& TIWAdvImage2 = helpPicture;
    webforms::Image& TIWAdvImage3 = exitPicture;
    webforms::Label& IWLabel6 = creditLabel;
};

// The home page: the wide telephone display with clock, date and an empty
// third status line, the menu pictures, a restricted user kept out of
// options, call log and users.
class TIWAndroidPadDesktop : public PadStyleForm, public PadDesktopPage {
public:
    explicit TIWAndroidPadDesktop(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::Label IWLabel3;
    // IWRegion2 is the display here, so the credit takes its own region.
    PadCredit credit;
};

class TIWAndroidPadAgenda : public PadAgendaPage {
public:
    explicit TIWAndroidPadAgenda(webforms::Session& session);
};

// The five history lists (no FaceTime; Skype the fifth), recall and clear,
// the browser's title from the page's texts.
class TIWAndroidPadCallLog : public PadCallLogPage {
public:
    explicit TIWAndroidPadCallLog(webforms::Session& session);
};

class TIWAndroidPadUsers : public PadUsersPage {
public:
    explicit TIWAndroidPadUsers(webforms::Session& session);
};

// The key pages marked IWLabelDDS1 to 3; a number that is not one is saved
// as 10, 30 or 50, and every save applies the session time-out.
class TIWAndroidPadSettings : public PadSettingsPage {
public:
    explicit TIWAndroidPadSettings(webforms::Session& session);

protected:
    void ShowSetup() override;
};

class TIWAndroidPadSetup : public PadSetupPage {
public:
    explicit TIWAndroidPadSetup(webforms::Session& session);
};

class TIWAndroidPadSearch : public PadSearchPage, public PadCredit {
public:
    explicit TIWAndroidPadSearch(webforms::Session& session);

    webforms::CheckBox& IWCheckbox1 = IWCheckBox1;
    webforms::Label& IWLabel0 = creditLabel;
};

class TIWAndroidPadHelp : public PadHelpPage, public PadCredit {
public:
    explicit TIWAndroidPadHelp(webforms::Session& session);

    webforms::Label& IWLabel6 = creditLabel;
};

class TIWAndroidPadAbout : public PadAboutPage, public PadCredit {
public:
    explicit TIWAndroidPadAbout(webforms::Session& session);

    webforms::Label& IWLabel6 = creditLabel;
};

}  // namespace vandrel::pages::androidpad
