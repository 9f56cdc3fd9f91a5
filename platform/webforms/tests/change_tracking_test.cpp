// An asynchronous answer renders only the controls whose setters ran: for
// every kind of change the tracked records must be the full comparison's.
// (Debug builds also check every asynchronous answer of every page test.)

#include "webforms/testing/harness.h"
#include "webforms/webforms.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vandrel::webforms;

namespace {

// One form holding many kinds of control, shared by the tests below. Each test maps it in its own
// Application and opens it there, so changes made in one test do not reach another.
class EveryControl : public Form {
public:
    // The controls are members with initialisers, so they are all built before this body runs and
    // can be filled here although they are declared further down.
    explicit EveryControl(Session& s) : Form(s, QStringLiteral("EveryControl"))
    {
        // Two entries in the list, the menu, the bar and the combo let the cases below use index
        // 1, and leave the menu one entry after its first is removed.
        list.addItem({QStringLiteral("Ana"), {}, {}, false, true, 1, {}});
        list.addItem({QStringLiteral("Ion"), {}, {}, false, true, 2, {}});
        menu.addItem({QStringLiteral("One"), false, QStringLiteral("1")});
        menu.addItem({QStringLiteral("Two"), false, QStringLiteral("2")});
        bar.setItems({{QStringLiteral("A"), {}, {}, false}, {QStringLiteral("B"), {}, {}, false}});
        combo.setItems({QStringLiteral("x"), QStringLiteral("y")});
        // The handler does nothing; it is here to bind the asynchronous item click, because the
        // harness throws on an event the control does not bind.
        list.onAsyncItemClick([](int) {});
    }

    Label label{*this, QStringLiteral("IWLabel1"), QStringLiteral("Label")};
    HtmlLabel html{*this, QStringLiteral("IWHtml1")};
    LinkLabel link{*this, QStringLiteral("IWLink1"), LinkLabel::Kind::Phone};
    // Its text depends on the time, so the tests leave this control out by its id. The id is
    // written out in each of those filters and has to be changed there too if it changes here.
    ClockLabel clock{*this, QStringLiteral("IWClock1"), ClockLabel::Shows::Time};
    GradientBar gradient{*this, QStringLiteral("IWBar1")};
    Image image{*this, QStringLiteral("IWImage1")};
    Button button{*this, QStringLiteral("IWButton1"), QStringLiteral("Go")};
    Region region{*this, QStringLiteral("IWRegion1")};
    // Takes the region as its parent, so it must stay declared after it: members are built in
    // order of declaration.
    Label inner{region, QStringLiteral("IWLabelInner"), QStringLiteral("Inner")};
    Edit edit{*this, QStringLiteral("IWEdit1")};
    Memo memo{*this, QStringLiteral("IWMemo1")};
    CheckBox check{*this, QStringLiteral("IWCheck1")};
    ComboBox combo{*this, QStringLiteral("IWCombo1")};
    PhoneList list{*this, QStringLiteral("IWList1")};
    StaticMenu menu{*this, QStringLiteral("IWMenu1")};
    PhonePopup popup{*this, QStringLiteral("IWPopup1"), 2};
    MessageDialog dialog{*this, QStringLiteral("IWDialog1")};
    Timer timer{*this, QStringLiteral("IWTimer1"), 5000};
    PhoneHeader header{*this, QStringLiteral("IWHeader1")};
    PhoneMenuBar bar{*this, QStringLiteral("IWMenuBar1")};
    PhoneFooter footer{*this, QStringLiteral("IWFooter1")};
    PhoneSplitRegion split{*this, QStringLiteral("IWSplit1")};
};

// All cases run on one form that is never reset, so each starts from what the earlier ones left
// and their order matters.
TEST(ChangeTracking, ReportsWhatTheFullComparisonReports)
{
    Application app;
    app.mapPath<EveryControl>(QStringLiteral("/every/"));
    vandrel::webforms::testing::Harness browser(app);
    EveryControl& f = browser.open<EveryControl>(QStringLiteral("/every/"));

    // The flag tells whether the case should produce any record at all, the clock aside.
    struct Change {
        const char* name;
        std::function<void(EveryControl&)> apply;
        bool changes;
    };
    // The second case expects no change only because the first has already set the caption to
    // Other. Put elsewhere, or run alone, it would be a real change.
    const Change changes[] = {
        {"a caption", [](EveryControl& p) { p.label.setCaption(QStringLiteral("Other")); }, true},
        {"the same caption again", [](EveryControl& p) { p.label.setCaption(QStringLiteral("Other")); }, false},
        {"hidden", [](EveryControl& p) { p.button.setVisible(false); }, true},
        {"disabled and moved", [](EveryControl& p) { p.edit.setEnabled(false); p.edit.setBounds(1, 2, 3, 4); }, true},
        {"a font through its reference", [](EveryControl& p) { p.label.font().bold = true; }, true},
        {"a region's own attributes", [](EveryControl& p) { p.region.setColor(Color::rgb(0x102030)); }, true},
        {"a child inside a region", [](EveryControl& p) { p.inner.setCaption(QStringLiteral("Changed")); }, true},
        {"markup, link, gradient, picture",
         [](EveryControl& p) {
             p.html.setText(QStringLiteral("<b>"));
             p.link.setValue(QStringLiteral("0721"));
             p.gradient.setColors(Color::rgb(0), Color::rgb(0xFFFFFF));
             p.image.setPicture(QStringLiteral("/x.png"));
         },
         true},
        {"inputs", [](EveryControl& p) {
             // The box was disabled by an earlier case; text set by the program must be reported
             // all the same.
             p.edit.setText(QStringLiteral("typed"));
             p.memo.setLines({QStringLiteral("a"), QStringLiteral("b")});
             p.check.setChecked(true);
             p.combo.setItemIndex(1);
         },
         true},
        {"list items through their reference", [](EveryControl& p) { p.list.items()[0].caption = QStringLiteral("Eva"); },
         true},
        {"list and menu selection and removal",
         [](EveryControl& p) {
             p.list.setSelectedIndex(1);
             p.menu.removeItem(0);
         },
         true},
        {"popup and dialog", [](EveryControl& p) {
             // Written through the reference that buttons() returns, so no setter of the popup
             // sees the new value.
             p.popup.buttons()[1].visible = false;
             p.popup.showAt(p.button);
             p.dialog.setButtons({QStringLiteral("OK")});
             p.dialog.show();
         },
         true},
        {"timer", [](EveryControl& p) { p.timer.setInterval(1000); }, true},
        {"tablet bars", [](EveryControl& p) {
             p.header.setButtonCaption(PhoneHeader::Left, QStringLiteral("Back"));
             p.bar.setItemIndicator(1, QStringLiteral("3"));
             p.bar.setItemIndicatorVisible(1, true);
             p.footer.setCaption(QStringLiteral("Footer"));
             p.split.setLeftWidth(200);
         },
         true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Both starting points, this snapshot and the start of tracking, are taken before the
        // change, so the two results cover the same interval.
        const auto before = f.snapshot();
        f.startTracking();
        c.apply(f);
        const std::optional<QJsonArray> tracked = f.trackedChanges();
        std::optional<QJsonArray> full = f.changesSince(before);
        // A fatal check returns from the test, so neither optional is read while empty; the
        // remaining cases are then skipped.
        ASSERT_TRUE(tracked.has_value());
        ASSERT_TRUE(full.has_value());
        // The clock changes by itself between any two renderings.
        QJsonArray steady;
        for (const QJsonValue& v : *full)
            if (v.toObject().value(QStringLiteral("id")).toString() != QLatin1String("IWClock1"))
                steady.append(v);
        QJsonArray trackedSteady;
        // The same filter on this side, as a clock record present in just one of the arrays would
        // make them differ.
        for (const QJsonValue& v : *tracked)
            if (v.toObject().value(QStringLiteral("id")).toString() != QLatin1String("IWClock1"))
                trackedSteady.append(v);
        // Arrays compare element by element, so the records must agree in order as well as in
        // content.
        EXPECT_EQ(trackedSteady, steady);
        // Two empty arrays are equal too, so a change missed by both ways would pass the check
        // above. For the repeated caption steady is empty, giving false against false; for a first
        // caption it gives true against true.
        EXPECT_EQ(!steady.isEmpty(), c.changes);
    }
}

// A whole page writes again only the controls touched since the last one:
// after every kind of change it must hold each control as rendered afresh.
TEST(ChangeTracking, AWholePageShowsEveryChangeAfterAnEarlierPage)
{
    Application app;
    app.mapPath<EveryControl>(QStringLiteral("/every/"));
    vandrel::webforms::testing::Harness browser(app);
    EveryControl& f = browser.open<EveryControl>(QStringLiteral("/every/"));
    // Values posted with an event that names no control.
    const auto post = [&](const std::function<void()>& typeIn) {
        // Typing only stores the values in the harness; the event after it posts them to the form.
        typeIn();
        browser.fire(QString(), QString(), QString(), true);
    };

    struct Change {
        const char* name;
        std::function<void(EveryControl&)> apply;
    };
    // The cases that post are answered asynchronously before the second page is written, and that
    // page must still show the change. Emptying the box relies on the text typed by the case
    // before it.
    const Change changes[] = {
        {"a caption", [](EveryControl& p) { p.label.setCaption(QStringLiteral("Other")); }},
        {"a tag, never rendered", [](EveryControl& p) { p.label.setTag(7); }},
        {"a font through its reference", [](EveryControl& p) { p.label.font().italic = true; }},
        {"a position and a colour", [](EveryControl& p) {
             p.button.setBounds(5, 6, 70, 20);
             p.region.setColor(Color::rgb(0x405060));
         }},
        {"a click bound after the page", [](EveryControl& p) { p.label.onAsyncClick([] {}); }},
        {"a text typed into a box",
         [&](EveryControl& p) { post([&] { browser.type(p.edit, QStringLiteral("typed")); }); }},
        {"the box emptied", [&](EveryControl& p) { post([&] { browser.type(p.edit, QString()); }); }},
        {"a combo chosen", [&](EveryControl& p) { post([&] { browser.select(p.combo, 1); }); }},
        {"a box ticked", [&](EveryControl& p) { post([&] { browser.check(p.check, true); }); }},
        {"list items through their reference",
         [](EveryControl& p) { p.list.items()[1].notes = QStringLiteral("a\nb"); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // The result is dropped: the call puts a whole page directly before the change, so the
        // next one has earlier output it could wrongly reuse.
        f.renderPage();
        c.apply(f);
        const QString page = f.renderPage();
        // Rendered after the page with no change in between, by control id, so each text should
        // occur in the page unaltered.
        const auto fresh = f.snapshot();
        for (auto it = fresh.cbegin(); it != fresh.cend(); ++it) {
            if (it.key() == QLatin1String("IWClock1"))
                continue;  // changes by itself
            // A control left stale has its old markup in the page, so its fresh text is not found.
            // The check does not stop the loop, so one run names each stale control.
            EXPECT_TRUE(page.contains(it.value())) << it.key().toStdString() << ": " << it.value().toStdString();
        }
    }
}

// The bound handler is empty, so the list can only be in the answer because the click itself
// selected an item.
TEST(ChangeTracking, AnItemClickThatSelectsIsAnsweredWithTheList)
{
    Application app;
    app.mapPath<EveryControl>(QStringLiteral("/every/"));
    vandrel::webforms::testing::Harness browser(app);
    EveryControl& f = browser.open<EveryControl>(QStringLiteral("/every/"));
    browser.clickItem(f.list, 1);
    EXPECT_TRUE(browser.last().changed.contains(QStringLiteral("IWList1")));
    // Nothing touched the label, so its absence shows that the answer is limited to what changed.
    EXPECT_FALSE(browser.last().changed.contains(QStringLiteral("IWLabel1")));
}

}  // namespace
