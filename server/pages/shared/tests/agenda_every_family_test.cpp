// Every family's Agenda page as one table: an add that has no phonebook to
// write into (none ticked, or only ones the user may not change) writes
// nothing, keeps its box open and says why; so does an add whose field is
// longer than its column, naming the field and its length, which the
// browser is told too.

#include "shared/tests/every_family_fixture.h"

#include "webforms/basic_controls.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

template <class Family>
class AgendaOfEveryFamily : public EveryFamilyTest<Family> {};

TYPED_TEST_SUITE(AgendaOfEveryFamily, EveryFamily);

}  // namespace

TYPED_TEST(AgendaOfEveryFamily, AnAddWithoutAPhonebookItMayWriteSaysWhy)
{
    this->rights.modifyInternal = false;
    this->logOn();
    this->desktopButton(3);
    this->openAdd();
    this->browser.type(this->template named<wf::Edit>(QStringLiteral("IWEdit0")), "Nina");
    this->toAddBox();
    auto box = [this](int book) -> wf::CheckBox& {
        return this->template named<wf::CheckBox>(QStringLiteral("IWCheckBox%1").arg(book));
    };
    auto said = [this] { return this->template named<wf::Label>(QStringLiteral("IWLabelInfoAdd")).caption(); };
    auto add = [this] { this->browser.click(this->named(QStringLiteral("TIWAddButton"))); };
    ASSERT_TRUE(box(kCommonAgenda).isChecked()) << "the phonebook shown, ticked when the box opens";

    struct Case {
        const char* name;
        bool personal, internal;
        const char* says;
    };
    for (const Case& c : {Case{"nothing ticked", false, false, "Tick the phonebook to add the contact to"},
                          Case{"only a phonebook he may not change", false, true,
                               "You don't have rights to modify \"Internal Agenda\""}}) {
        SCOPED_TRACE(c.name);
        this->browser.check(box(kPersonalAgenda), c.personal);
        this->browser.check(box(kInternalAgenda), c.internal);
        this->browser.check(box(kCommonAgenda), false);
        add();
        EXPECT_EQ(said(), c.says);
        EXPECT_TRUE(this->named(QStringLiteral("IWRegionAdauga")).isVisible()) << "the box stays open";
        for (int book : {kPersonalAgenda, kInternalAgenda, kCommonAgenda})
            EXPECT_TRUE(this->names(book).isEmpty()) << book;
    }

    // With a phonebook he may change ticked beside it, that one gets the contact.
    this->browser.check(box(kCommonAgenda), true);
    add();
    EXPECT_EQ(this->names(kCommonAgenda), QStringList{"Nina"});
    EXPECT_TRUE(this->names(kInternalAgenda).isEmpty());
}

TYPED_TEST(AgendaOfEveryFamily, AFieldLongerThanItsColumnIsNamedAndNothingIsStored)
{
    this->logOn();
    this->desktopButton(3);
    this->openAdd();
    auto field = [this](int k) -> wf::Edit& { return this->template named<wf::Edit>(QStringLiteral("IWEdit%1").arg(k)); };
    EXPECT_EQ(field(0).maxLength(), 50);
    EXPECT_EQ(field(5).maxLength(), 32);
    EXPECT_EQ(field(19).maxLength(), 100);
    EXPECT_TRUE(this->browser.currentForm()->renderControl(field(19)).contains(QStringLiteral("maxlength=\"100\"")));

    struct Case {
        const char* name;
        int field;
        int length;
        const char* says;
    };
    for (const Case& c : {Case{"a name of 51", 0, 51, "Name: at most 50 characters"},
                          Case{"a note of 101", 19, 101, "Note: at most 100 characters"},
                          Case{"a note over every box's cap", 19, wf::Edit::kDefaultMaxLength + 1,
                               "Note: at most 100 characters"}}) {
        SCOPED_TRACE(c.name);
        for (int k : {0, 19})
            this->browser.type(field(k), k == c.field ? QString(c.length, QLatin1Char('x')) : QStringLiteral("Nina"));
        this->toAddBox();
        this->browser.click(this->named(QStringLiteral("TIWAddButton")));
        EXPECT_EQ(this->template named<wf::Label>(QStringLiteral("IWLabelInfoAdd")).caption(), c.says);
        EXPECT_TRUE(this->names(kCommonAgenda).isEmpty()) << "nothing stored, cut or whole";
        this->toAddFields();
    }
    this->browser.type(field(19), QString(100, QLatin1Char('x')));
    this->toAddBox();
    this->browser.click(this->named(QStringLiteral("TIWAddButton")));
    EXPECT_EQ(this->names(kCommonAgenda), QStringList{"Nina"});
}
