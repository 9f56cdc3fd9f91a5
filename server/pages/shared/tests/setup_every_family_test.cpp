// Every family's setup page as one table: a list with nothing selected
// shows "-- No Selection --" in its first place; a browser that never chose
// a device is offered none, and a save that chooses none keeps the routing
// by its user agent.

#include "shared/tests/every_family_fixture.h"

#include "cookies.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

template <class Family>
class SetupOfEveryFamily : public EveryFamilyTest<Family> {};

TYPED_TEST_SUITE(SetupOfEveryFamily, EveryFamily);

}  // namespace

TYPED_TEST(SetupOfEveryFamily, TheSetupsDeviceListWithoutADeviceShowsNoSelection)
{
    this->setCookie(core::cookies::kDevice, QStringLiteral("-1"));
    this->logOn();
    auto& setup = this->openSetup();
    ASSERT_EQ(this->browser.last().kind, wf::AnswerKind::Page);
    EXPECT_EQ(setup.IWComboBox1.itemIndex(), -1);
    EXPECT_TRUE(this->browser.last().body.contains(
        QStringLiteral("<option value=\"-1\" selected>-- No Selection --</option><option value=\"0\">iPod</option>")));
}

TYPED_TEST(SetupOfEveryFamily, ASaveWithoutADeviceChosenKeepsTheRoutingByUserAgent)
{
    this->logOn();
    auto& setup = this->openSetup();
    EXPECT_EQ(setup.IWComboBox1.itemIndex(), -1) << "no device cookie: no device chosen";
    const QString save = this->has(QStringLiteral("TIWIPhoneButton1")) ? QStringLiteral("TIWIPhoneButton1")
                                                                      : QStringLiteral("IWButton1");
    this->browser.click(this->named(save));
    EXPECT_EQ(this->written(core::cookies::kDevice), "-1");
}
