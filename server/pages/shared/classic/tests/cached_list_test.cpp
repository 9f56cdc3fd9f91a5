// The classic design's list over its cache: the scroll rule and the items
// built from escaped parts.

#include "shared/classic/cached_list.h"
#include "shared/frames/classic_frame.h"

#include "webforms/list_controls.h"

#include <gtest/gtest.h>

using namespace vandrel::pages;

namespace {

TEST(ClassicList, ScrollRule)
{
    struct Row {
        const char* what;
        int pos, count, step;
        bool down;
        int expected;
    };
    const Row rows[] = {
        {"down from the top", 1, 25, 10, true, 11},
        {"down stops at the last full step", 11, 25, 10, true, 16},
        {"down at the last full step stays", 16, 25, 10, true, 16},
        {"up", 16, 25, 10, false, 6},
        {"up stops at the first entry", 6, 25, 10, false, 1},
        {"call log steps of five", 1, 7, 5, true, 3},
        {"fewer entries than a step", 1, 8, 10, true, 1},
        {"an empty cache keeps its place (down)", 1, 0, 10, true, 1},
        {"an empty cache keeps its place (up)", 1, 0, 10, false, 1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ScrollPosition(r.pos, r.count, r.step, r.down), r.expected) << r.what;
}

TEST(ClassicList, ItemsAreBuiltFromEscapedParts)
{
    TPhoneList e;
    e.Caption = QStringLiteral("<b>Ana</b> & \"Co\"");
    e.Note = QStringLiteral("<script>x</script>");
    e.Image = QStringLiteral("/Files/Phone/icon_contact.png\" onerror=\"x");
    const auto contact = ContactListItem(e, 7);
    EXPECT_EQ(contact.captionHtml,
              "<img src=\"/Files/Phone/icon_contact.png&quot; onerror=&quot;x\"/>&nbsp;&nbsp;&nbsp;<B class=\"vd-cut\">"
              "&lt;b&gt;Ana&lt;/b&gt; &amp; &quot;Co&quot;</B><BR>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
              "<span class=\"vd-cut vd-in\">&lt;script&gt;x&lt;/script&gt;</span>");
    EXPECT_EQ(contact.tag, "7");
    EXPECT_FALSE(contact.fixed);

    const auto section = SectionListItem(QStringLiteral("<i>A</i>"));
    EXPECT_EQ(section.captionHtml, "&nbsp;&nbsp;&nbsp;<B class=\"vd-cut vd-in\">&lt;i&gt;A&lt;/i&gt;</B>");
    EXPECT_EQ(section.tag, "-1");
    EXPECT_TRUE(section.fixed);

    const auto line = FixedListItem(QStringLiteral("No <contact>"));
    EXPECT_EQ(line.captionHtml, "No &lt;contact&gt;");
    EXPECT_TRUE(line.tag.isEmpty());
    EXPECT_TRUE(line.fixed);

    EXPECT_EQ(MenuItemHtml(QStringLiteral("/Files/Phone/icon_search24.png"), QStringLiteral("Caută (2) <x>")),
              "<P align=\"center\"><img src=\"/Files/Phone/icon_search24.png\"/><BR>Caută (2) &lt;x&gt;</P>");
}

}  // namespace
