#include "qstring_print.h"
#include "shared/logic/contact_popups.h"

#include <gtest/gtest.h>

#include <map>

using namespace vandrel::pages;
using vandrel::webforms::PopupButton;

namespace {

QStringList shown(const std::vector<PopupButton>& entries)
{
    QStringList out;
    for (const PopupButton& b : entries)
        out << b.caption + " => " + b.name;
    return out;
}

ContactActions::FieldText fields(std::map<int, QString> values)
{
    return [values](int n) { return values.count(n) ? values.at(n) : QString(); };
}

}  // namespace

TEST(ContactPopupEntries, EachFieldKindOffersItsActions)
{
    struct Row {
        const char* name;
        int field;
        QString value;
        QStringList entries;
    };
    const Row rows[] = {
        {"e-mail", 7, "a@x.ro", {"E-mail: a@x.ro => mailto:a@x.ro", "Facetime: a@x.ro => facetime://a@x.ro", "Close => CLOSE"}},
        {"phone", 5, "021 (3)", {"Phone: 021 (3) => tel:0213", "CTI Phone: 021 (3) => CTI:0213", "Close => CLOSE"}},
        {"fax", 17, "021-9", {"Phone: 021-9 => tel:021-9", "CTI Phone: 021-9 => CTI:021-9", "Close => CLOSE"}},
        {"mobile", 6, "+40 722",
         {"Phone: +40 722 => tel:0040722", "SMS: +40 722 => sms:0040722", "CTI Phone: +40 722 => CTI:0040722",
          "Facetime: +40 722 => facetime://+40 722", "Close => CLOSE"}},
        {"skype, four names", 18, "anna;ben;carla;dan",
         {"Skype 1: anna => skype:anna?call", "Skype 2: ben => skype:ben?call", "Skype 3: carla => skype:carla?call",
          "Close => CLOSE"}},
        {"skype, first empty", 18, ";ben", {"Skype 2: ben => skype:ben?call", "Close => CLOSE"}},
        {"skype, blank kept", 18, "anna; ben", {"Skype 1: anna => skype:anna?call", "Skype 2:  ben => skype: ben?call", "Close => CLOSE"}},
        {"company has no popup", 1, "Acme", {}},
        {"empty value", 5, "", {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(shown(FieldPopupEntries(r.field, r.value, ",", "Close")), r.entries) << r.name;
}

TEST(ContactPopupEntries, TheMenuNumbersTheValuesShown)
{
    const auto contact = fields({{4, ""}, {7, "b@x.ro"}, {14, "d@x.ro"}, {6, "0722 1"}, {16, "p5"}, {10, "021"}});
    EXPECT_EQ(shown(MenuEntries(1, contact, ",", "Close")),
              (QStringList{"E-mail 1 : b@x.ro => mailto:b@x.ro", "E-mail 2 : d@x.ro => mailto:d@x.ro", "Close => CLOSE"}));
    EXPECT_EQ(shown(MenuEntries(2, contact, "p", "Close")),
              (QStringList{"Phone 1 : 0722 1 => tel:07221", "Phone 2 : 021 => tel:021", "Phone 3 : p5 => tel:p5",
                           "Close => CLOSE"}));
    EXPECT_EQ(shown(MenuEntries(3, contact, ",", "Close")),
              (QStringList{"SMS 1 : 0722 1 => sms:07221", "SMS 2 : p5 => sms:", "Close => CLOSE"}));
    EXPECT_EQ(shown(MenuEntries(4, contact, ",", "Close")).first(), "CTI Phone 1 : 0722 1 => CTI:07221");
    EXPECT_EQ(shown(MenuEntries(5, contact, ",", "Close")),
              (QStringList{"Facetime 1 : b@x.ro => facetime://b@x.ro", "Facetime 2 : d@x.ro => facetime://d@x.ro",
                           "Facetime 3 : 0722 1 => facetime://0722 1", "Facetime 4 : p5 => facetime://p5",
                           "Close => CLOSE"}));
    EXPECT_EQ(shown(MenuEntries(1, fields({}), ",", "Close")), QStringList{"Close => CLOSE"});

    // Ten phones fill the menu; the close entry is the eleventh button.
    std::map<int, QString> all;
    for (int f : kPhoneFields)
        all[f] = QString::number(f);
    const auto phones = MenuEntries(2, fields(all), ",", "Close");
    ASSERT_EQ(phones.size(), 11u);
    EXPECT_EQ(phones[9].caption, "Phone 10 : 17");
    EXPECT_EQ(phones[10].name, "CLOSE");

    // Skype: the first ten pieces, empty ones counted among them.
    const auto skype = MenuEntries(6, fields({{18, "n1;;n3;n4;n5;n6;n7;n8;n9;n10;n11;n12"}}), ",", "Close");
    ASSERT_EQ(skype.size(), 10u);
    EXPECT_EQ(skype[0].caption, "Skype 1 : n1");
    EXPECT_EQ(skype[1].caption, "Skype 2 : n3");
    EXPECT_EQ(skype[8].caption, "Skype 9 : n10");
    EXPECT_EQ(skype[9].name, "CLOSE");
    EXPECT_EQ(SkypePieces("a;;b;"), (QStringList{"a", "", "b"}));
}
