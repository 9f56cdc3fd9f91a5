#pragma once

// What the iPhone page tests share: the logon from a new iPhone logon page,
// and the user "ion" (FamilyTest).

#include "shared/tests/family_fixture.h"

#include "iphone/iphone_agenda.h"
#include "iphone/iphone_calllog.h"
#include "iphone/iphone_desktop.h"
#include "iphone/iphone_logon.h"
#include "iphone/iphone_settings.h"
#include "iphone/iphone_users.h"

namespace vandrel::pages::test {

struct IPhonePages {
    using Logon = iphone::TIWiPhoneLogon;
    using Agenda = iphone::TIWiPhoneAgenda;
    using Desktop = iphone::TIWiPhoneDesktop;
    using CallLog = iphone::TIWiPhoneCallLog;
    using Settings = iphone::TIWiPhoneSettings;
    using Users = iphone::TIWiPhoneUsers;
    static constexpr const char* kPath = "/iPhone/";
    static constexpr const char* kPictures = "/Files/Phone/";
    static constexpr bool kFaceTime = true;
    static constexpr const char* kCallLogTitle = "Istoric";
    static wf::Button& logonButton(Logon& page) { return page.TIWIPhoneButton1; }
    // Shows call-log list 1 to 6 as its round button does.
    static void showCallLogList(wf::testing::Harness& browser, CallLog& page, int list)
    {
        static const int kButtons[] = {0, 1, 2, 3, 5, 6, 7};
        browser.click(page.TIWIButtonMenu[size_t(kButtons[list])]);
    }
};

using IPhoneTest = FamilyTest<IPhonePages>;

}  // namespace vandrel::pages::test
