#include "ipad/tests/ipad_fixture.h"
#include "iphone/tests/iphone_fixture.h"
#include "shared/logic/contact_popups.h"
#include "shared/tests/actions_fixture.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

// The field popups on the call log's panel of each family with pictures.
template <class Pages>
class Popups : public FamilyActionsTest<Pages> {
protected:
    using CallLog = typename Pages::CallLog;

    CallLog& open(const std::map<int, QString>& cols)
    {
        this->addTheUser();
        key = this->addContact(kPersonalAgenda, cols);
        this->setHistory(kHistoryGsm, {this->line("seed", key, cols.count(0) ? cols.at(0) : QString(), "", "1")});
        this->browser.click(this->logOn().TIWAdvImage6);
        CallLog& page = this->browser.template form<CallLog>();
        this->browser.clickItem(page.TIWIPhoneList1, 0);
        this->session().a_DialGSM = true;
        return page;
    }
    QString key;
};

using Families = ::testing::Types<IPhonePages, IPadPages>;
TYPED_TEST_SUITE(Popups, Families);

}  // namespace

TYPED_TEST(Popups, TheNameOpensTheKindChooserAndTheMenuListsTheKind)
{
    auto& page = this->open({{0, "Ana"}, {7, "b@x.ro"}, {14, "d@x.ro"}});
    ContactActionPanel& a = page.actions();
    FieldPopups& p = *a.popups();
    this->browser.click(page.fields.edit(0));
    ASSERT_TRUE(p.TIWIPhonePopup2.isVisible());
    EXPECT_EQ(p.TIWIPhonePopup2.anchor(), "IWEdit0");
    EXPECT_EQ(this->visible(p.TIWIPhonePopup2), (QStringList{"E-mail", "Phone", "SMS", "CTI phone", "Facetime", "Skype", "Close"}));

    this->browser.clickButton(p.TIWIPhonePopup2, 0);
    EXPECT_FALSE(p.TIWIPhonePopup2.isVisible());
    ASSERT_TRUE(p.TIWIPhonePopup3.isVisible());
    EXPECT_EQ(this->visible(p.TIWIPhonePopup3), (QStringList{"E-mail 1 : b@x.ro", "E-mail 2 : d@x.ro", "Close"}));
    // The close entry stands at position 2; it returns to the kind chooser.
    this->browser.clickButton(p.TIWIPhonePopup3, 2);
    EXPECT_FALSE(p.TIWIPhonePopup3.isVisible());
    EXPECT_TRUE(p.TIWIPhonePopup2.isVisible());

    // A contact without phones: the phone menu holds the close entry only.
    this->browser.clickButton(p.TIWIPhonePopup2, 1);
    EXPECT_EQ(this->visible(p.TIWIPhonePopup3), QStringList{"Close"});
    this->browser.clickButton(p.TIWIPhonePopup3, 0);
    this->browser.clickButton(p.TIWIPhonePopup2, 6);
    EXPECT_FALSE(p.TIWIPhonePopup2.isVisible());
    EXPECT_FALSE(p.TIWIPhonePopup3.isVisible());

    // The e-mail entry opens its link even without the device right, and records it.
    this->session().a_DialGSM = false;
    this->browser.click(page.fields.edit(0));
    this->browser.clickButton(p.TIWIPhonePopup2, 0);
    this->browser.clickButton(p.TIWIPhonePopup3, 1);
    EXPECT_FALSE(p.TIWIPhonePopup3.isVisible());
    EXPECT_EQ(this->scripts(), QStringList{this->location("mailto:d@x.ro")});
    EXPECT_EQ(this->newest(kHistoryEmail).number, "d@x.ro");
    EXPECT_EQ(this->newest(kHistoryEmail).key, this->key);
    EXPECT_EQ(this->newest(kHistoryEmail).phonebook, "1");
}

TYPED_TEST(Popups, AFieldTapOffersItsValueAndTheChoiceCountsHiddenButtons)
{
    auto& page = this->open({{0, "Ana"}, {6, "+40 722"}, {18, ";ben"}});
    ContactActionPanel& a = page.actions();
    FieldPopups& p = *a.popups();
    this->browser.click(page.fields.edit(6));
    ASSERT_TRUE(p.TIWIPhonePopup1.isVisible());
    EXPECT_EQ(p.TIWIPhonePopup1.anchor(), "IWEdit6");
    EXPECT_EQ(this->visible(p.TIWIPhonePopup1),
              (QStringList{"Phone: +40 722", "SMS: +40 722", "CTI Phone: +40 722", "Facetime: +40 722", "Close"}));
    EXPECT_FALSE(p.TIWIPhonePopup1.buttons()[5].visible);

    // SMS by the device: the link and a kind-2 line without the scheme.
    this->browser.clickButton(p.TIWIPhonePopup1, 1);
    EXPECT_FALSE(p.TIWIPhonePopup1.isVisible());
    EXPECT_EQ(this->scripts(), QStringList{this->location("sms:0040722")});
    EXPECT_EQ(this->newest(kHistorySms).number, "0040722");

    // The tel: entry in mode 2 asks through the MobilePhone and opens no link.
    this->session().a_ModCTI = true;
    this->session().a_DialCTI = true;
    this->session().a_Action_GSM = 2;
    this->browser.click(page.fields.edit(6));
    this->browser.clickButton(p.TIWIPhonePopup1, 0);
    EXPECT_TRUE(this->scripts().isEmpty());
    EXPECT_TRUE(a.TIWAdvMessageDialog4.isShown());
    EXPECT_EQ(this->session().a_NumarGSM, "0040722");
    a.TIWAdvMessageDialog4.hide();

    // The CTI entry asks for the desk telephone whatever the modes.
    this->browser.click(page.fields.edit(6));
    this->browser.clickButton(p.TIWIPhonePopup1, 2);
    EXPECT_TRUE(a.deskDial.isShown());
    EXPECT_EQ(this->session().a_NumarCTI, "0040722");
    a.deskDial.hide();

    // The Skype field: the only name is the second piece, at position 0; the
    // close entry follows at position 1 and closes.
    this->browser.click(page.fields.edit(18));
    EXPECT_EQ(this->visible(p.TIWIPhonePopup1), (QStringList{"Skype 2: ben", "Close"}));
    this->browser.clickButton(p.TIWIPhonePopup1, 1);
    EXPECT_FALSE(p.TIWIPhonePopup1.isVisible());
    EXPECT_TRUE(this->scripts().isEmpty());

    // An empty field and a field without actions open nothing.
    this->browser.click(page.fields.edit(0));
    this->browser.click(page.fields.edit(4));
    EXPECT_TRUE(p.TIWIPhonePopup2.isVisible());
    EXPECT_FALSE(p.TIWIPhonePopup1.isVisible());

    // While the fields are editable, taps open nothing.
    p.TIWIPhonePopup2.hide();
    page.details().PregatireDate(1);
    this->browser.click(page.fields.edit(0));
    this->browser.click(page.fields.edit(6));
    EXPECT_FALSE(p.TIWIPhonePopup1.isVisible());
    EXPECT_FALSE(p.TIWIPhonePopup2.isVisible());
}

TYPED_TEST(Popups, TheSchemeOfTheCodeDecidesNotTextInsideTheValue)
{
    // Addresses that hold other schemes stay e-mails and FaceTime calls.
    auto& page = this->open({{0, "Ana"}, {4, "tel:1@x.ro"}, {11, "SMS:CTI:2@x.ro"}});
    ContactActionPanel& a = page.actions();
    FieldPopups& p = *a.popups();
    this->session().a_Action_GSM = 2;
    this->session().a_Action_SMS = 1;
    this->session().a_ModCTI = true;
    this->session().a_DialCTI = true;
    const struct {
        wf::Edit* field;
        int entry;
        QString url;
        int kind;
        QString recorded;
    } rows[] = {
        {&page.fields.edit(4), 0, "mailto:tel:1@x.ro", kHistoryEmail, "tel:1@x.ro"},
        {&page.fields.edit(4), 1, "facetime://tel:1@x.ro", kHistoryFaceTime, "tel:1@x.ro"},
        {&page.fields.edit(11), 0, "mailto:SMS:CTI:2@x.ro", kHistoryEmail, "SMS:CTI:2@x.ro"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.url.toStdString());
        this->browser.click(*r.field);
        this->browser.clickButton(p.TIWIPhonePopup1, r.entry);
        EXPECT_EQ(this->scripts(), QStringList{this->location(r.url)});
        EXPECT_EQ(this->newest(r.kind).number, r.recorded);
        EXPECT_FALSE(a.deskDial.isShown());
        EXPECT_FALSE(a.TIWAdvMessageDialog3.isShown());
        EXPECT_FALSE(a.TIWAdvMessageDialog4.isShown());
    }
}

TYPED_TEST(Popups, ARenderClosesThePopupsAndShowsEveryButtonAgain)
{
    auto& page = this->open({{0, "Ana"}, {4, "a@x.ro"}});
    ContactActionPanel& a = page.actions();
    FieldPopups& p = *a.popups();
    this->browser.click(page.fields.edit(4));
    ASSERT_TRUE(p.TIWIPhonePopup1.isVisible());
    EXPECT_FALSE(p.TIWIPhonePopup1.buttons()[4].visible);
    this->browser.open(QLatin1String(TypeParam::kPath));
    EXPECT_FALSE(p.TIWIPhonePopup1.isVisible());
    for (const auto& b : p.TIWIPhonePopup1.buttons())
        EXPECT_TRUE(b.visible);
}
