// Guessing one login from many addresses, on every family's logon page:
// the guesses checked stay few, and the real user gets in from his usual
// address and from the device that remembers his logon.

#include "androidpad/tests/androidpad_fixture.h"
#include "androidphone/tests/androidphone_fixture.h"
#include "ipad/tests/ipad_fixture.h"
#include "iphone/tests/iphone_fixture.h"
#include "phonetext/tests/phonetext_fixture.h"
#include "smartphone/tests/smartphone_fixture.h"
#include "tablet/tests/tablet_fixture.h"
#include "tablettext/tests/tablettext_fixture.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

template <class Pages>
class LogonGuessing : public FamilyTest<Pages> {
protected:
    // The browser with these cookies only, from this address.
    void become(const QMap<QString, QString>& cookies, const QString& address)
    {
        for (const QString& name : this->browser.cookies().keys())
            this->browser.removeCookie(name);
        for (auto it = cookies.begin(); it != cookies.end(); ++it)
            this->browser.setCookie(it.key(), it.value());
        this->browser.setRemoteAddress(address);
    }

    bool loggedOn() { return this->session().a_Auth; }
};

using Families = ::testing::Types<IPhonePages, IPadPages, AndroidPadPages, AndroidPhonePages, SmartPhonePages,
                                  TabletPages, PhoneTextPages, TabletTextPages>;
TYPED_TEST_SUITE(LogonGuessing, Families);

}  // namespace

TYPED_TEST(LogonGuessing, TheRealUserGetsInFromHisDeskAndHisRememberedPhone)
{
    this->addTheUser();
    const QString ion = QStringLiteral("ion");
    // His phone remembered the logon at home; his desk logs on by password.
    this->become({}, QStringLiteral("10.9.0.3"));
    this->logOnAs(ion, QStringLiteral("pw"), true);
    ASSERT_TRUE(this->loggedOn());
    QMap<QString, QString> phone = this->browser.cookies();
    this->become({}, QStringLiteral("10.9.0.1"));
    this->logOnAs(ion, QStringLiteral("pw"), false);
    ASSERT_TRUE(this->loggedOn());
    const QMap<QString, QString> desk = this->browser.cookies();

    // Five guesses a second from 100 addresses for a minute; every ten
    // seconds he logs on at his desk, and with his phone from an address
    // it never used.
    core::LogonThrottle& throttle = this->data.logonThrottle();
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        this->throttleNow += 200;
        const QString address = QStringLiteral("127.0.%1.%2").arg(i % 100 / 10 + 1).arg(i % 10 + 1);
        this->become({}, address);
        checked += throttle.mayTry(ion, address);
        this->logOnAs(ion, QStringLiteral("guess%1").arg(i));
        ASSERT_FALSE(this->loggedOn());
        if (i % 50 != 25)
            continue;
        this->become(desk, QStringLiteral("10.9.0.1"));
        this->logOnAs(ion, QStringLiteral("pw"));
        EXPECT_TRUE(this->loggedOn()) << "at his desk, guess " << i;

        this->become(phone, QStringLiteral("10.9.0.2"));
        auto& logon = this->template openNew<typename TypeParam::Logon>(QLatin1String(TypeParam::kPath));
        EXPECT_TRUE(logon.logon().offersRememberedLogon()) << "guess " << i;
        this->browser.click(TypeParam::logonButton(logon));
        EXPECT_TRUE(this->loggedOn()) << "with his phone, guess " << i;
        phone = this->browser.cookies();
    }
    // Three free, then after 1, 2, 4, 8 and 16 seconds.
    EXPECT_LE(checked, 3 + 5);
}
