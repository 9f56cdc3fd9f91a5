#pragma once

// What the iPhone page tests share: the logon from a new iPhone logon page,
// and the user "ion" (password "pw") with the rights and options a test
// sets before adding it.

#include "shared/tests/page_fixture.h"

#include "iphone/iphone_desktop.h"
#include "iphone/iphone_logon.h"

#include <optional>

namespace vandrel::pages::test {

class IPhoneTest : public PageTest {
protected:
    // Logs login on from a new logon page (remember: the box to save the
    // logon, left as the page offers it when not given); the logon's answer.
    const wf::testing::Answer& logOnAs(const QString& login, const QString& password,
                                       std::optional<bool> remember = std::nullopt)
    {
        auto& logon = openNew<iphone::TIWiPhoneLogon>(QStringLiteral("/iPhone/"));
        browser.type(logon.TIWUserName, login);
        browser.type(logon.TIWPassword, password);
        if (remember)
            browser.check(logon.IWSaveAuth, *remember);
        return browser.click(logon.TIWIPhoneButton1);
    }

    // The simulated exchange's lines, the user's desk, soft and mobile
    // phones on 201 to 203, numbers dialled without a trunk access code.
    void startUserLines()
    {
        startLines();
        data.TrunkAccessCode.clear();
        rights.desk = QStringLiteral("201");
        rights.soft = QStringLiteral("202");
        rights.mobile = QStringLiteral("203");
    }

    // Adds the user "ion" once, with rights and options as they stand.
    void addTheUser()
    {
        if (user.isEmpty())
            user = addUser(QStringLiteral("ion"), QStringLiteral("pw"), QStringLiteral("User"), rights, options,
                           QStringLiteral("Ion Pop"));
    }

    // Logs "ion" on; the desktop page is shown.
    iphone::TIWiPhoneDesktop& logOn()
    {
        addTheUser();
        logOnAs(QStringLiteral("ion"), QStringLiteral("pw"));
        return browser.form<iphone::TIWiPhoneDesktop>();
    }

    Rights rights;
    Options options;
    // The key of "ion" once added.
    QString user;
};

}  // namespace vandrel::pages::test
