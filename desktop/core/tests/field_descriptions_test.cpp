// The record editor's descriptions and layout: defaults by field kind, the
// writers' clamping, finding a field, and the four design styles.

#include "field_descriptions.h"

#include <gtest/gtest.h>

using namespace vandrel::desktop;
using Kind = EditorField::Kind;

namespace {

std::vector<EditorField> textFields(int count, int displayWidth = 20)
{
    std::vector<EditorField> f;
    for (int i = 0; i < count; ++i)
        f.push_back({QStringLiteral("C%1").arg(i), QStringLiteral("T%1").arg(i), Kind::Text, displayWidth});
    return f;
}

// Every title 50 wide.
int fixedTitle(const QString&) { return 50; }

}  // namespace

TEST(FieldDescriptions, DefaultsByKind)
{
    FieldDescriptions d;
    d.setFields({{"Name", "Nume", Kind::Text, 20},
                 {"Wide", "W", Kind::Text, 40},
                 {"On", "On", Kind::Boolean, 5},
                 {"Note", "Note", Kind::Memo, 10},
                 {"Pic", "Pic", Kind::Graphic, 10},
                 {"Hidden", "H", Kind::Text, 10, false}});
    EXPECT_EQ(d.Campuri, (QStringList{"name", "wide", "on", "note", "pic", "hidden"}));
    EXPECT_EQ(d.TipCamp, (QStringList{"0", "0", "7", "5", "4", "0"}));
    EXPECT_EQ(d.XCamp, (QStringList{"120", "155", "30", "182", "105", "60"}));
    EXPECT_EQ(d.YCamp, (QStringList{"21", "21", "21", "96", "105", "21"}));
    EXPECT_EQ(d.CampVizibil, (QStringList{"true", "true", "true", "false", "false", "false"}));
    EXPECT_EQ(d.ButonVizibil, (QStringList{"false", "false", "false", "true", "true", "false"}));
    EXPECT_EQ(d.NumeButon.value(3), "Memo");
    EXPECT_EQ(d.ItemsCamp.value(0), " ");

    // A memo field starts at 182 x 96 and becomes 185 x 182 when its kind is set again.
    d.setField("note");
    EXPECT_TRUE(d.setTypeEdit(TTypeEdit::ft_Memo));
    EXPECT_EQ(d.XCamp.value(3), "185");
    EXPECT_EQ(d.YCamp.value(3), "182");
}

TEST(FieldDescriptions, CurrentFieldAndWriters)
{
    FieldDescriptions d;
    std::vector<EditorField> f = textFields(4);
    f.push_back({"C10", "T10", Kind::Text, 20});
    d.setFields(f);
    d.setField("c1");
    EXPECT_EQ(d.entry(), 1) << "names are found without regard to case";
    EXPECT_EQ(d.Cf_TitleField, "T1");
    EXPECT_EQ(d.Cf_WidthField, 120);

    d.setField("c10");
    d.setPasswordField(true);
    EXPECT_EQ(d.CampParola, (QStringList{"false", "false", "false", "false", "true"}))
        << "a field is found by its exact name, never inside another";

    d.setField("c1");
    d.setWidthButton(500);
    EXPECT_EQ(d.LungimeButon.value(1), "75");
    d.setHeightField(300);
    EXPECT_EQ(d.YCamp.value(1), "182");
    d.setItems({"Administrator", "User"});
    EXPECT_EQ(d.ItemsCamp.value(1), "Administrator@@User@@");
    EXPECT_EQ(d.items(1), (QStringList{"Administrator", "User"}));

    d.setField("nothing");
    EXPECT_EQ(d.entry(), -1);
    EXPECT_TRUE(d.Cf_VisibleButton);
    EXPECT_EQ(d.Cf_WidthButton, 40);
    EXPECT_FALSE(d.setVisibleField(false)) << "no list changes for an unknown field";
    EXPECT_EQ(d.CampVizibil.value(0), "true");

    EXPECT_EQ(fieldOfButton("c1buton"), "c1");
    EXPECT_EQ(fieldOfButton("abutonxbuton"), "a");
    EXPECT_EQ(buttonEvents(Kind::DateTime), (std::vector<FieldEvent>{FieldEvent::OnDate, FieldEvent::OnTime}));
}

TEST(FieldLayout, DesignStyles)
{
    FieldDescriptions d;
    d.setFields(textFields(3));
    // Vertical, 300 high: 10, 49, 88 fit while ny + 21 + 38 < 300.
    auto v = layoutFields(d, TDesignStile::Vertical, 400, 300, fixedTitle);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].title, QRect(10, 10, 120, 13)) << "a title at least as wide as its control";
    EXPECT_EQ(v[0].control, QRect(10, 28, 120, 21));
    EXPECT_EQ(v[1].title.topLeft(), QPoint(10, 59));
    EXPECT_TRUE(v[0].button.isEmpty());

    // Vertical, 100 high: each next field needs a new column at the rightmost edge.
    v = layoutFields(d, TDesignStile::Vertical, 400, 100, fixedTitle);
    EXPECT_EQ(v[1].title.topLeft(), QPoint(140, 10));
    EXPECT_EQ(v[2].title.topLeft(), QPoint(270, 10));

    // Horizontal, 300 wide: one row while it fits, then a new row under everything.
    v = layoutFields(d, TDesignStile::Horizontal, 300, 400, fixedTitle);
    EXPECT_EQ(v[1].title.topLeft(), QPoint(140, 10));
    EXPECT_EQ(v[2].title.topLeft(), QPoint(10, 59));
    v = layoutFields(d, TDesignStile::HorizontalOnly, 300, 400, fixedTitle);
    EXPECT_EQ(v[2].title.topLeft(), QPoint(270, 10));
    v = layoutFields(d, TDesignStile::VerticalOnly, 300, 100, fixedTitle);
    EXPECT_EQ(v[2].title.topLeft(), QPoint(10, 108));

    // A field without control and button takes no room.
    d.setField("c1");
    d.setVisibleField(false);
    v = layoutFields(d, TDesignStile::VerticalOnly, 300, 400, fixedTitle);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].index, 2);
    EXPECT_EQ(v[1].title.topLeft(), QPoint(10, 59));

    // Shown by its button only: the title as wide as the button, the next
    // field lower by the button's height and 10.
    d.setVisibleButton(true);
    d.setWidthButton(60);
    v = layoutFields(d, TDesignStile::VerticalOnly, 300, 400, [](const QString&) { return 20; });
    EXPECT_EQ(v[1].title, QRect(10, 59, 60, 13));
    EXPECT_EQ(v[1].button, QRect(10, 77, 60, 21));
    EXPECT_TRUE(v[1].control.isEmpty());
    EXPECT_EQ(v[2].title.topLeft(), QPoint(10, 108));
}
