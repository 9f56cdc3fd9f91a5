// The about pages of the iPhone-style design as one table: the maker's
// line under the version where the family has it (the tablets, the
// Android phone), none on the iPhone.

#include "shared/tests/every_family_fixture.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

template <class Family>
class MakerLine : public EveryFamilyTest<Family> {};

using IPhoneStyleFamilies = ::testing::Types<IPhoneFamily, AndroidPhoneFamily, IPadFamily, AndroidPadFamily>;
TYPED_TEST_SUITE(MakerLine, IPhoneStyleFamilies);

}  // namespace

TYPED_TEST(MakerLine, TheAboutPageNamesTheMakerUnderTheVersion)
{
    this->logOn();
    this->desktopButton(9);
    auto& about = this->browser.template form<typename TypeParam::About>();
    if constexpr (std::is_same_v<TypeParam, IPhoneFamily>) {
        EXPECT_EQ(about.IWLabel3, nullptr);
        EXPECT_FALSE(this->browser.last().body.contains("Trovel Software"));
    } else {
        ASSERT_NE(about.IWLabel3, nullptr);
        EXPECT_EQ(about.IWLabel3->caption(), "Trovel Software");
        EXPECT_GT(about.IWLabel3->top(), about.IWLabel2.top());
        EXPECT_LT(about.IWLabel3->top() + about.IWLabel3->height(), about.IWLabel4.top());
        EXPECT_TRUE(this->browser.last().body.contains("Trovel Software"));
    }
}
