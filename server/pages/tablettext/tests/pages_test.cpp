// The text tablet family answers on its own path.

#include "tablettext/tests/tablettext_fixture.h"

using namespace vandrel::pages::test;

namespace {

class TabletTextPagesTest : public FamilyTest<TabletTextPages> {};

TEST_F(TabletTextPagesTest, TheFamilyPathShowsItsLogon)
{
    auto& logon = openNew<TabletTextPages::Logon>(QLatin1String(TabletTextPages::kPath));
    EXPECT_TRUE(logon.IWButton1.isVisible());
}

}  // namespace
