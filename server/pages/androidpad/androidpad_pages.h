#pragma once

// The Android tablet family's pages: the tablets' shared logon, desktop and
// agenda under the family's policy and designed names.

#include "shared/desktop_page.h"
#include "shared/logon_page.h"
#include "shared/pad_agenda_page.h"
#include "shared/phone_frame.h"

namespace vandrel::pages::androidpad {

// The application's main page for the family: the logon form in a centred
// column, the device named in the footer, the credit at the lower right.
class TIWAndroidPadLogon : public PadStyleForm, public PadCentredRegion, public LogonPage {
public:
    explicit TIWAndroidPadLogon(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::Button& TIWIPhoneButton1 = logonButton_;
    webforms::Image& TIWAdvImage1 = aboutPicture;
    webforms::Image& TIWAdvImage2 = helpPicture;
    webforms::Image& TIWAdvImage3 = exitPicture;
    webforms::Region IWRegion2;
    webforms::Label IWLabel6;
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
};

class TIWAndroidPadAgenda : public PadAgendaPage {
public:
    explicit TIWAndroidPadAgenda(webforms::Session& session);
};

}  // namespace vandrel::pages::androidpad
