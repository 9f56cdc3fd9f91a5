#pragma once

// The Android phone family's ten pages ("/AndroidPhone/", "/Android/"): the
// phone layout of the iPhone family under the family's own policy (no
// FaceTime, pictures under "/Files/Phone/").

#include "shared/phone/layout_pages.h"

namespace vandrel::pages::androidphone {

class TIWAndroidPhoneLogon : public PhoneLayoutLogon {
public:
    explicit TIWAndroidPhoneLogon(webforms::Session& session);
};

class TIWAndroidPhoneDesktop : public PhoneLayoutDesktop {
public:
    explicit TIWAndroidPhoneDesktop(webforms::Session& session);
};

class TIWAndroidPhoneAgenda : public PhoneLayoutAgenda {
public:
    explicit TIWAndroidPhoneAgenda(webforms::Session& session);
};

class TIWAndroidPhoneSearch : public PhoneLayoutSearch {
public:
    explicit TIWAndroidPhoneSearch(webforms::Session& session);
};

class TIWAndroidPhoneCallLog : public PhoneLayoutCallLog {
public:
    explicit TIWAndroidPhoneCallLog(webforms::Session& session);
};

class TIWAndroidPhoneSetup : public PhoneLayoutSetup {
public:
    explicit TIWAndroidPhoneSetup(webforms::Session& session);
};

class TIWAndroidPhoneUsers : public PhoneLayoutUsers {
public:
    explicit TIWAndroidPhoneUsers(webforms::Session& session);
};

class TIWAndroidPhoneHelp : public PhoneLayoutHelp {
public:
    explicit TIWAndroidPhoneHelp(webforms::Session& session);
};

class TIWAndroidPhoneAbout : public PhoneLayoutAbout {
public:
    explicit TIWAndroidPhoneAbout(webforms::Session& session);
};

class TIWAndroidPhoneSettings : public PhoneLayoutSettings {
public:
    explicit TIWAndroidPhoneSettings(webforms::Session& session);

protected:
    void ShowSetup() override;
};

}  // namespace vandrel::pages::androidphone
