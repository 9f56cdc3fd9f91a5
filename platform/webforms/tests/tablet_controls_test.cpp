// The tablet design's controls on a form of their own: the title bar's
// buttons, the menu bar's items, the footer and the split region, what they
// render, which events they accept, and that hostile texts stay text.

#include "webforms/testing/harness.h"
#include "webforms/webforms.h"

#include <gtest/gtest.h>

using namespace vandrel::webforms;
using vandrel::webforms::testing::Harness;

namespace {

// Contains both angle brackets, both kinds of quote and an ampersand, so it would break out of
// element text as well as out of a quoted attribute if written unescaped.
const QString kHostile = QStringLiteral("<img src=x onerror=alert(1)>\"'&");
// The tests count this exact spelling, including the numeric form of the apostrophe, so a change
// in how the library escapes must be matched here.
const QString kHostileEscaped = QStringLiteral("&lt;img src=x onerror=alert(1)&gt;&quot;&#39;&amp;");

// Its handlers for the header and the menu write what they received into IWLabel1, so a test
// learns from the caption which handler ran, or that none did. The left header button is async and
// the right one a full submit, to cover both ways.
class TabletForm : public Form {
public:
    explicit TabletForm(Session& s) : Form(s, QStringLiteral("TabletForm"))
    {
        TIWIPhoneHeader1.setButtonCaption(PhoneHeader::Left, QStringLiteral("Previous"));
        // Only the left button is shown. The right one gets a handler but stays hidden, so a
        // refusal of its click can only be due to its visibility.
        TIWIPhoneHeader1.setButtonVisible(PhoneHeader::Left, true);
        TIWIPhoneHeader1.onAsyncLeftButtonClick([this] { IWLabel1.setCaption(QStringLiteral("left")); });
        TIWIPhoneHeader1.onRightButtonClick([this] { IWLabel1.setCaption(QStringLiteral("right")); });
        // Only the third item shows an indicator, and only the first has a picture.
        TIWIPhoneMenu1.setItems({{QStringLiteral("Name"), QStringLiteral("/Files/Pad/a.png"), {}, false},
                                 {QStringLiteral("Company"), {}, {}, false},
                                 {QStringLiteral("Filter"), {}, QStringLiteral("2"), true}});
        TIWIPhoneMenu1.onAsyncItemClick([this](int i) { IWLabel1.setCaption(QStringLiteral("item %1").arg(i)); });
        IWButtonSplit.onAsyncClick([this] { TIWIPhoneRegionSplit.setLeftWidth(200); });
    }

    PhoneHeader TIWIPhoneHeader1{*this, QStringLiteral("TIWIPhoneHeader1")};
    PhoneSplitRegion TIWIPhoneRegionSplit{*this, QStringLiteral("TIWIPhoneRegionSplit")};
    // Built inside the left side of the split region, so TIWIPhoneRegionSplit must be declared
    // before it.
    Label IWLabelInLeft{TIWIPhoneRegionSplit.left(), QStringLiteral("IWLabelInLeft")};
    PhoneMenuBar TIWIPhoneMenu1{*this, QStringLiteral("TIWIPhoneMenu1")};
    PhoneFooter TIWIPhoneFooter1{*this, QStringLiteral("TIWIPhoneFooter1")};
    Label IWLabel1{*this, QStringLiteral("IWLabel1")};
    Button IWButtonSplit{*this, QStringLiteral("IWButtonSplit")};
};

class TabletControls : public ::testing::Test {
protected:
    TabletControls() { app.mapPath<TabletForm>(QStringLiteral("/tablet/")); }
    Application app;
    // Takes app in its initialiser and therefore has to be declared after it; it is also destroyed
    // first.
    Harness browser{app};
};

TEST_F(TabletControls, HeaderButtonsAreShownByTheirVisibilityAndClickedOnlyWhenShown)
{
    auto& f = browser.open<TabletForm>(QStringLiteral("/tablet/"));
    PhoneHeader& h = f.TIWIPhoneHeader1;
    // Taken as a copy, since the requests below replace the last answer.
    const QString page = browser.last().body;
    // The button's name spells out the control, the event and its argument; 0 is the left side and
    // 1 the right.
    EXPECT_TRUE(page.contains(QLatin1String("name=\"__ev:TIWIPhoneHeader1:button:0\"")));
    EXPECT_TRUE(page.contains(QLatin1String(">Previous</button>")));
    EXPECT_FALSE(page.contains(QLatin1String("TIWIPhoneHeader1:button:1"))) << "the hidden right button";

    const auto& left = browser.clickButton(h, PhoneHeader::Left);
    EXPECT_EQ(left.kind, AnswerKind::Changes);
    EXPECT_EQ(f.IWLabel1.caption(), QStringLiteral("left"));

    struct Refused {
        const char* arg;
        const char* why;
    } refused[] = {{"1", "hidden"}, {"2", "no such side"}, {"-1", "no such side"}, {"x", "not a number"}};
    for (const Refused& r : refused) {
        // Reset for each row, so a handler that wrongly runs is seen in that row.
        f.IWLabel1.setCaption(QStringLiteral("none"));
        // Names the event by hand and so can send arguments for which the page offers no button.
        browser.fire(h.name(), QStringLiteral("button"), QLatin1String(r.arg), true);
        EXPECT_EQ(f.IWLabel1.caption(), QStringLiteral("none")) << r.arg << ": " << r.why;
    }

    h.setButtonVisible(PhoneHeader::Right, true);
    h.setButtonCaption(PhoneHeader::Right, kHostile);
    h.setCaption(kHostile);
    const auto& right = browser.clickButton(h, PhoneHeader::Right);
    EXPECT_EQ(right.kind, AnswerKind::Page) << "the right button is a full submit";
    EXPECT_EQ(f.IWLabel1.caption(), QStringLiteral("right"));
    const QString header = f.renderControl(h);
    // Once for the button's caption and once for the header's own.
    EXPECT_EQ(header.count(kHostileEscaped), 2) << header.toStdString();
    EXPECT_FALSE(header.contains(QLatin1String("<img")));

    // A shown button without a handler is drawn but not clickable.
    PhoneHeader bare(f, QStringLiteral("IWHeaderBare"));
    bare.setButtonVisible(PhoneHeader::Right, true);
    bare.setButtonCaption(PhoneHeader::Right, QStringLiteral("Next"));
    // Without a handler the caption is put in a span and not in a button, so the page has nothing
    // to submit.
    EXPECT_TRUE(f.renderControl(bare).contains(QLatin1String("<span class=\"wf-hbtn wf-hright\">Next</span>")));
    // The event is put to the control directly: an empty optional means it is not accepted, even
    // though the button is visible.
    EXPECT_FALSE(bare.event(QStringLiteral("button"), QStringLiteral("1")).has_value());
}

TEST_F(TabletControls, MenuItemsCarryPicturesIndicatorsAndTheSelection)
{
    auto& f = browser.open<TabletForm>(QStringLiteral("/tablet/"));
    PhoneMenuBar& m = f.TIWIPhoneMenu1;
    QString menu = f.renderControl(m);
    EXPECT_TRUE(menu.contains(QLatin1String("<img src=\"/Files/Pad/a.png\" alt=\"\">")));
    // Of the three items only the third has a visible indicator, so one badge is expected; nothing
    // is selected yet.
    EXPECT_EQ(menu.count(QLatin1String("wf-badge")), 1);
    EXPECT_TRUE(menu.contains(QLatin1String("<span class=\"wf-badge\">2</span>")));
    EXPECT_FALSE(menu.contains(QLatin1String("wf-sel")));

    const auto& a = browser.clickItem(m, 1);
    EXPECT_EQ(a.kind, AnswerKind::Changes);
    EXPECT_EQ(f.IWLabel1.caption(), QStringLiteral("item 1"));
    EXPECT_EQ(m.selectedIndex(), 1) << "a tapped item is selected";
    // The tap moved the selection, so the menu itself is sent again along with the label.
    EXPECT_TRUE(a.changed.contains(QStringLiteral("TIWIPhoneMenu1")));
    f.IWLabel1.setCaption(QStringLiteral("none"));
    // With three items the valid indexes are 0 to 2, so 3 is the first one past the end.
    for (const char* arg : {"3", "-1", "x"}) {
        browser.fire(m.name(), QStringLiteral("item"), QLatin1String(arg), true);
        EXPECT_EQ(f.IWLabel1.caption(), QStringLiteral("none")) << arg;
    }
    EXPECT_EQ(m.selectedIndex(), 1);

    // One indicator is hidden and another shown, so the badge count below stays at 1. The hostile
    // text then stands twice: in the indicator of item 0 and in the caption of item 1.
    m.setItemIndicatorVisible(2, false);
    m.setItemIndicator(0, kHostile);
    m.setItemIndicatorVisible(0, true);
    m.setItemCaption(1, kHostile);
    m.setItemPicture(1, QStringLiteral("\"><script>x</script>"));
    m.setItemCaption(9, QStringLiteral("nowhere"));
    // An index past the end clears the selection to -1; the earlier choice of 1 is not kept.
    m.setSelectedIndex(5);
    EXPECT_EQ(m.selectedIndex(), -1);
    menu = f.renderControl(m);
    EXPECT_EQ(menu.count(QLatin1String("wf-badge")), 1);
    EXPECT_EQ(menu.count(kHostileEscaped), 2);
    EXPECT_FALSE(menu.contains(QLatin1String("<script>")));
    EXPECT_FALSE(menu.contains(QLatin1String("nowhere")));
    // Asking for an item that does not exist gives an empty one.
    EXPECT_EQ(m.item(9).caption, QString());

    // Fewer items drop a selection past their end.
    m.setSelectedIndex(2);
    m.setItems({{QStringLiteral("Only"), {}, {}, false}});
    EXPECT_EQ(m.selectedIndex(), -1);
}

TEST_F(TabletControls, FooterAndSplitRegionRenderTheirPropertiesAndChangeThroughSetters)
{
    auto& f = browser.open<TabletForm>(QStringLiteral("/tablet/"));
    f.TIWIPhoneFooter1.setCaption(kHostile);
    EXPECT_TRUE(f.renderControl(f.TIWIPhoneFooter1).contains(kHostileEscaped));
    EXPECT_FALSE(f.renderControl(f.TIWIPhoneFooter1).contains(QLatin1String("<img")));

    PhoneSplitRegion& split = f.TIWIPhoneRegionSplit;
    EXPECT_EQ(split.left().name(), QStringLiteral("IWRegionLeft"));
    EXPECT_EQ(split.right().name(), QStringLiteral("IWRegionRight"));
    // The sides are controls of the form in their own right, so a lookup by name finds the same
    // object that left() returns.
    EXPECT_EQ(f.control(QStringLiteral("IWRegionLeft")), &split.left());
    const QString html = f.renderControl(split);
    // These are the widths of a region on which no setter has been called yet.
    EXPECT_TRUE(html.contains(QLatin1String("--wf-split-left:300px;--wf-split-right:320px;")));
    EXPECT_TRUE(html.contains(QLatin1String("class=\"wf-region wf-split-left\"")));
    EXPECT_LT(html.indexOf(QLatin1String("IWLabelInLeft")), html.indexOf(QLatin1String("IWRegionRight")))
        << "the left side holds its controls";

    // A new split sends the split's attributes only; its sides stay.
    const auto& a = browser.click(f.IWButtonSplit);
    // The list is compared whole, so a side or the label inside it being sent again would fail
    // here.
    EXPECT_EQ(a.changed, QStringList{QStringLiteral("TIWIPhoneRegionSplit")});
    EXPECT_TRUE(f.renderControl(split).contains(QLatin1String("--wf-split-left:200px;")));
}

}  // namespace
