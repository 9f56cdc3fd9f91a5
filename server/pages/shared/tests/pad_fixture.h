#pragma once

// What the page tests of the two tablets of the iPhone-style design (iPad,
// Android tablet) share: the same pages under each family's names, the
// logon button, the call log's lists on the menu bar, and the family's
// browser.

#include "shared/tests/family_fixture.h"

namespace vandrel::pages::test {

// Names: the family's page classes (Logon, Agenda, Desktop, CallLog, Users,
// Settings, Setup), kFaceTime, kCallLogTitle, kPath and kAgent.
template <class Names>
struct PadPages : Names {
    static constexpr const char* kPictures = "/Files/Pad/";
    static wf::Button& logonButton(typename Names::Logon& page) { return page.TIWIPhoneButton1; }
    // Shows call-log list 1 to 5 (6 with FaceTime) as its item on the menu bar does.
    static void showCallLogList(wf::testing::Harness& browser, typename Names::CallLog& page, int list)
    {
        browser.clickItem(page.TIWIPhoneMenu1, list - 1);
    }
    static void prepareBrowser(wf::testing::Harness& browser) { browser.setUserAgent(Names::kAgent); }
};

}  // namespace vandrel::pages::test
