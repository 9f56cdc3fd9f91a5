#pragma once

// What every family's page tests share: the logon from the family's new
// logon page, and the user "ion" (password "pw") with the rights and
// options a test sets before adding it. Pages names the family's entry
// path, its logon and desktop pages and the logon button:
//   struct Pages {
//       using Logon = ...; using Desktop = ...;
//       static constexpr const char* kPath = "/iPhone/";
//       static wf::Button& logonButton(Logon&);
//   };

#include "shared/tests/page_fixture.h"

#include <optional>

namespace vandrel::pages::test {

template <class Pages>
class FamilyTest : public PageTest {
protected:
    // Logs login on from a new logon page (remember: the box to save the
    // logon, left as the page offers it when not given); the logon's answer.
    const wf::testing::Answer& logOnAs(const QString& login, const QString& password,
                                       std::optional<bool> remember = std::nullopt)
    {
        auto& logon = openNew<typename Pages::Logon>(QLatin1String(Pages::kPath));
        browser.type(logon.TIWUserName, login);
        browser.type(logon.TIWPassword, password);
        if (remember)
            browser.check(logon.IWSaveAuth, *remember);
        return browser.click(Pages::logonButton(logon));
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
    typename Pages::Desktop& logOn()
    {
        addTheUser();
        logOnAs(QStringLiteral("ion"), QStringLiteral("pw"));
        return browser.form<typename Pages::Desktop>();
    }

    Rights rights;
    Options options;
    // The key of "ion" once added.
    QString user;
};

}  // namespace vandrel::pages::test
