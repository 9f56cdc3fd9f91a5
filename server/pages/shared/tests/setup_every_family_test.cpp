// Every family's setup page as one table: a list with nothing selected
// shows "-- No Selection --" in its first place.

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
