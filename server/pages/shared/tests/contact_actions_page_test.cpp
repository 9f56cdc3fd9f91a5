#include "androidpad/tests/androidpad_fixture.h"
#include "ipad/tests/ipad_fixture.h"
#include "iphone/tests/iphone_fixture.h"
#include "shared/logic/contact_popups.h"
#include "shared/tests/actions_fixture.h"

#include <type_traits>

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

// The rights and modes of one case, on the logged-on session.
struct Modes {
    bool cti = true, dialCti = true, restricted = false, dialGsm = true;
    int gsm = 0, sms = 0;
    QString pause = QStringLiteral(",");
};

// The actions of the contact details, on the call log's panel of each
// family with pictures: the entry's contact is the one shown, and the lines
// recorded name it.
template <class Pages>
class ContactActionsPage : public FamilyActionsTest<Pages> {
protected:
    using CallLog = typename Pages::CallLog;

    CallLog& open(const std::map<int, QString>& cols = kContact)
    {
        this->addTheUser();
        key = this->addContact(kCommonAgenda, cols);
        // The entry opened stands in the FaceTime list, or in the Skype list
        // (the fifth) of a family without FaceTime.
        this->setHistory(faceTime() ? kHistoryFaceTime : kHistorySkype,
                         {this->line("seed", key, cols.count(0) ? cols.at(0) : QString(), "", "3")});
        this->browser.click(this->logOn().TIWAdvImage6);
        CallLog& page = this->browser.template form<CallLog>();
        Pages::showCallLogList(this->browser, page, 5);
        this->browser.clickItem(page.TIWIPhoneList1, 0);
        return page;
    }

    void apply(const Modes& m)
    {
        core::TIWUserSession& s = this->session();
        s.a_ModCTI = m.cti;
        s.a_DialCTI = m.dialCti;
        s.a_UserRestrictionat = m.restricted;
        s.a_DialGSM = m.dialGsm;
        s.a_Action_GSM = m.gsm;
        s.a_Action_SMS = m.sms;
        s.a_PauseDial = m.pause;
        s.a_UserSMS = QStringLiteral("smsuser");
        s.a_PasswordSMS = QStringLiteral("smspass");
    }
    void closeDialogs(CallLog& page)
    {
        for (wf::MessageDialog* d : {&page.actions().deskDial, &page.actions().TIWAdvMessageDialog3,
                                     &page.actions().TIWAdvMessageDialog4})
            d->hide();
    }
    // Every history line recorded since the last call, as "kind:number".
    QStringList recorded()
    {
        QStringList out;
        for (int kind = 1; kind <= 6; ++kind) {
            for (const QString& l : this->history(kind)) {
                const HistoryEntry e = ReadHistoryLine(l);
                if (e.number != QLatin1String("seed"))
                    out << QStringLiteral("%1:%2").arg(kind).arg(e.number);
            }
            if (kind != kHistoryFaceTime)
                this->setHistory(kind, {});
        }
        return out;
    }
    static QString pictures() { return QLatin1String(Pages::kPictures); }
    static constexpr bool faceTime()
    {
        if constexpr (requires { Pages::kFaceTime; })
            return Pages::kFaceTime;
        else
            return true;
    }
    // What the family's call log shows its own way: the active phone's
    // words in the desk-telephone question, the widths of the name, the
    // fields with icons and the note.
    struct Look {
        QString desk, soft, mobile;
        int name, narrow, wide;
    };
    static Look look()
    {
        if constexpr (std::is_same_v<Pages, IPadPages> || std::is_same_v<Pages, AndroidPadPages>)
            return {"Deskphone", "Softphone", "Mobile", 260, 210, 300};
        else
            return {"DeskPhone", "SoftPhone", "MobilePhone", 200, 150, 250};
    }

    static inline const std::map<int, QString> kContact{
        {0, "Ana"}, {1, "Acme"}, {4, "ana@x.ro"}, {5, "0123 456-12"}, {6, "+40 722 111"}, {18, "alice;bob"}};
    QString key;
};

using Families = ::testing::Types<IPhonePages, IPadPages, AndroidPadPages>;
TYPED_TEST_SUITE(ContactActionsPage, Families);

struct Case {
    const char* name;
    ActionIcon icon;
    int gsm, sms;
    bool ctiOpen, dialGsm;
    // What follows: a link, or a confirmation (its dialog, buttons, number, box), or nothing.
    QString link;
    QString dialog;
    QStringList buttons;
    QString number;
    bool boxShown, boxTicked;
    QStringList recorded;
};

}  // namespace

TYPED_TEST(ContactActionsPage, IconsActByRightsAndModes)
{
    const QString desk = "TIWAdvMessageDialog2", ext = "TIWAdvMessageDialog4", sms = "TIWAdvMessageDialog3";
    const QStringList dial{"Dial", "Cancel"};
    const Case cases[] = {
        {"e-mail", {IconKind::Email, 1}, 0, 0, false, false, "mailto:ana@x.ro", "", {}, "", false, false, {"3:ana@x.ro"}},
        {"phone by the device", {IconKind::Phone, 1}, 0, 0, true, true, "tel:0123456", "", {}, "", false, false,
         {"1:0123 456-12"}},
        {"phone without the device right", {IconKind::Phone, 1}, 0, 0, true, false, "", "", {}, "", false, false, {}},
        {"phone through the SoftPhone", {IconKind::Phone, 1}, 1, 0, true, true, "", ext, dial, "0123456-12", true,
         false, {}},
        {"phone through the MobilePhone", {IconKind::Phone, 1}, 2, 0, true, true, "", ext, dial, "0123456-12", true,
         false, {}},
        {"phone, either extension", {IconKind::Phone, 2}, 3, 0, true, true, "", ext, {"SIP", "Mobile", "Cancel"},
         "0040722111", false, false, {}},
        {"extension call without CTI dialling", {IconKind::Phone, 1}, 1, 0, false, true, "tel:0123456", "", {}, "",
         false, false, {"1:0123456-12"}},
        {"desk telephone", {IconKind::CtiPhone, 1}, 0, 0, true, false, "", desk, dial, "0123456-12", true, true, {}},
        {"desk telephone, no extension part", {IconKind::CtiPhone, 2}, 0, 0, true, false, "", desk, dial,
         "0040722111", false, false, {}},
        {"desk telephone without CTI dialling", {IconKind::CtiPhone, 1}, 0, 0, false, true, "tel:0123456", "", {}, "",
         false, false, {"1:0123456-12"}},
        {"desk telephone, no right at all", {IconKind::CtiPhone, 1}, 0, 0, false, false, "", "", {}, "", false,
         false, {}},
        {"SMS by the gateway", {IconKind::Sms, 1}, 0, 1, true, false, "", sms, {"Send SMS", "Cancel"}, "0040722111",
         false, false, {}},
        {"gateway mode without CTI dialling", {IconKind::Sms, 1}, 0, 1, false, true, "sms:0040722111", "", {}, "",
         false, false, {"2:0040722111"}},
        {"SMS by the device", {IconKind::Sms, 1}, 0, 0, true, true, "sms:0040722111", "", {}, "", false, false,
         {"2:+40 722 111"}},
        {"SMS without the device right", {IconKind::Sms, 1}, 0, 0, true, false, "", "", {}, "", false, false, {}},
        {"empty field", {IconKind::Email, 2}, 0, 0, true, true, "", "", {}, "", false, false, {}},
        {"skype 1", {IconKind::Skype, 1}, 0, 0, false, false, "skype:alice?call", "", {}, "", false, false,
         {"6:alice"}},
        {"skype 2", {IconKind::Skype, 2}, 0, 0, false, false, "skype:bob?call", "", {}, "", false, false, {"6:bob"}},
        {"skype 3 calls the last name", {IconKind::Skype, 3}, 0, 0, false, false, "skype:bob?call", "", {}, "", false,
         false, {"6:bob"}},
    };
    auto& page = this->open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Modes m;
        m.gsm = c.gsm;
        m.sms = c.sms;
        m.restricted = !c.ctiOpen;
        m.dialGsm = c.dialGsm;
        this->apply(m);
        this->closeDialogs(page);
        for (bool label : {false, true}) {
            this->browser.click(label ? static_cast<wf::Control&>(page.actions().label(c.icon.kind, c.icon.slot))
                                : page.actions().image(c.icon.kind, c.icon.slot));
            EXPECT_EQ(this->scripts(), c.link.isEmpty() ? QStringList{} : QStringList{this->location(c.link)});
            EXPECT_EQ(this->recorded(), c.recorded);
        }
        const wf::MessageDialog* shown = nullptr;
        for (wf::MessageDialog* d : {&page.actions().deskDial, &page.actions().TIWAdvMessageDialog3,
                                     &page.actions().TIWAdvMessageDialog4})
            if (d->isShown())
                shown = d;
        EXPECT_EQ(shown ? shown->name() : QString(), c.dialog);
        if (shown) {
            EXPECT_EQ(shown->buttons(), c.buttons);
            EXPECT_TRUE(shown->notesHtml().contains("<BR><B>" + c.number + "<BR>Ana</B>")) << shown->notesHtml().toStdString();
            EXPECT_EQ(shown->isVerificationVisible(), c.boxShown);
            EXPECT_EQ(shown->isVerificationChecked(), c.boxTicked);
            EXPECT_EQ(this->session().a_FormeazaInterior, c.boxTicked);
        }
    }
    EXPECT_TRUE(this->calls().isEmpty());
    EXPECT_TRUE(this->data.smsQueue().isEmpty());
}

TYPED_TEST(ContactActionsPage, ConfirmationsShowTheActivePhoneAndTheContact)
{
    auto& page = this->open({{0, "Ana <i>&\""}, {5, "0123 456-12"}});
    this->apply({});
    const struct {
        QString active;
        QString notes;
    } phones[] = {
        {"201", "<img src=\"" + this->pictures() + "icon_CTI_phone.png\" /> " + this->look().desk},
        {"202", "<img src=\"" + this->pictures() + "icon_SIP_phone.png\" /> " + this->look().soft},
        {"203", "<img src=\"" + this->pictures() + "icon_phone.png\" /> " + this->look().mobile},
        {"299", ""},
    };
    for (const auto& p : phones) {
        this->session().a_ActivCTI = p.active;
        this->browser.click(page.actions().image(IconKind::CtiPhone, 1));
        EXPECT_EQ(page.actions().deskDial.notesHtml(),
                  p.notes + "<BR>Do you want to dial number:<BR><B>0123456-12<BR>Ana &lt;i&gt;&amp;&quot;</B>")
            << p.active.toStdString();
    }
    this->session().a_Action_GSM = 3;
    this->browser.click(page.actions().image(IconKind::Phone, 1));
    EXPECT_TRUE(page.actions().TIWAdvMessageDialog4.notesHtml().startsWith(
        "<img src=\"" + this->pictures() + "icon_SIP_phone.png\" /><img src=\"" + this->pictures() +
        "icon_phone.png\" /> SoftPhone / MobilePhone<BR>"));
    EXPECT_EQ(page.actions().deskDial.caption(), "Dial");
    EXPECT_EQ(page.actions().TIWAdvMessageDialog3.caption(), "Send SMS");
    EXPECT_EQ(page.actions().TIWAdvMessageDialog4.verificationText(), "Dial extension");
}

TYPED_TEST(ContactActionsPage, DeskTelephoneDialsTheNumberOrItsExtension)
{
    auto& page = this->open();
    this->apply({});
    wf::MessageDialog& d = page.actions().deskDial;
    for (const auto& [ticked, dialled] : {std::pair{true, "201>12"}, std::pair{false, "201>0123456"}}) {
        this->browser.click(page.actions().image(IconKind::CtiPhone, 1));
        this->browser.dialogCheck(d, ticked);
        this->browser.clickButton(d, 100);
        EXPECT_FALSE(d.isShown());
        EXPECT_EQ(this->calls(), QStringList{dialled});
        EXPECT_EQ(this->recorded(), QStringList{"4:0123456-12"});
        EXPECT_EQ(this->session().a_NumarCTI, "0123456-12");
        for (const auto& c : this->exchange->calls())
            this->exchange->hangUp(c.id);
        this->deliver();
    }
    // Cancel dials nothing.
    this->browser.click(page.actions().image(IconKind::CtiPhone, 1));
    this->browser.clickButton(d, 101);
    EXPECT_FALSE(d.isShown());
    EXPECT_TRUE(this->calls().isEmpty());
    EXPECT_TRUE(this->recorded().isEmpty());

    // A call that the exchange refuses was not made: no history line says it was.
    this->exchange->setLineFailing(0, true);
    this->browser.click(page.actions().image(IconKind::CtiPhone, 1));
    this->browser.clickButton(d, 100);
    EXPECT_FALSE(d.isShown());
    EXPECT_TRUE(this->calls().isEmpty());
    EXPECT_TRUE(this->recorded().isEmpty());
}

TYPED_TEST(ContactActionsPage, ExtensionCallsDialFromTheChosenExtension)
{
    struct Row {
        int mode, button;
        QString call;  // empty: none
        QString recorded;
    };
    const Row rows[] = {
        {1, 100, "202>0123456", "4:0123456-12"}, {3, 100, "202>0123456", "4:0123456-12"},
        {2, 100, "203>0123456", "1:0123456-12"}, {3, 101, "203>0123456", "1:0123456-12"},
        {1, 101, "", ""},                        {2, 101, "", ""},
        {3, 102, "", ""},
    };
    auto& page = this->open();
    wf::MessageDialog& d = page.actions().TIWAdvMessageDialog4;
    for (const Row& r : rows) {
        SCOPED_TRACE(QStringLiteral("mode %1 button %2").arg(r.mode).arg(r.button).toStdString());
        Modes m;
        m.gsm = r.mode;
        this->apply(m);
        this->browser.click(page.actions().image(IconKind::Phone, 1));
        ASSERT_TRUE(d.isShown());
        EXPECT_FALSE(d.isVerificationChecked());
        this->browser.clickButton(d, r.button);
        EXPECT_FALSE(d.isShown());
        EXPECT_EQ(this->calls(), r.call.isEmpty() ? QStringList{} : QStringList{r.call});
        EXPECT_EQ(this->recorded(), r.recorded.isEmpty() ? QStringList{} : QStringList{r.recorded});
        EXPECT_EQ(this->session().a_NumarGSM, r.call.isEmpty() ? "0123456-12" : "");
        for (const auto& c : this->exchange->calls())
            this->exchange->hangUp(c.id);
        this->deliver();
    }
}

TYPED_TEST(ContactActionsPage, TheGatewaySmsIsQueuedWithTheTypedMessage)
{
    auto& page = this->open({{0, "Ana"}, {6, "555,12"}, {9, "555p12"}});
    wf::MessageDialog& d = page.actions().TIWAdvMessageDialog3;
    Modes m;
    m.sms = 1;
    this->apply(m);
    this->browser.click(page.actions().image(IconKind::Sms, 1));
    ASSERT_TRUE(d.isShown());
    // Typed with Romanian letters: the queue keeps them; the sender gives
    // the gateway the installation's ASCII replacements.
    this->browser.dialogInput(d, QString::fromUtf8("Hello, Ana: ăîș"));
    this->browser.clickButton(d, 100);
    EXPECT_FALSE(d.isShown());
    EXPECT_EQ(d.inputText(), "");
    EXPECT_EQ(this->session().a_NumarSMS, "");
    EXPECT_EQ(this->recorded(), QStringList{"2:555"});

    // With pause "p" the pause ends the number as well (the gateway takes no
    // dial string); an empty message is sent too.
    m.pause = "p";
    this->apply(m);
    this->browser.click(page.actions().image(IconKind::Sms, 2));
    this->browser.clickButton(d, 100);
    EXPECT_EQ(this->recorded(), QStringList{"2:555"});
    EXPECT_EQ(this->data.smsQueue(),
              (QStringList{QString::fromUtf8("555,smsuser,smspass,Hello, Ana: ăîș"), "555,smsuser,smspass,"}));

    // Cancel sends nothing.
    this->browser.click(page.actions().image(IconKind::Sms, 2));
    this->browser.clickButton(d, 101);
    EXPECT_EQ(this->data.smsQueue().size(), 2);

    // A full queue refuses the message: the question stays with the typed
    // text and says so, and nothing is recorded.
    while (this->data.TrimiteSMS("u", "p", "1", "filler")) {
    }
    this->browser.click(page.actions().image(IconKind::Sms, 1));
    this->browser.dialogInput(d, "Later");
    this->browser.clickButton(d, 100);
    EXPECT_TRUE(d.isShown());
    EXPECT_EQ(d.inputText(), "Later");
    EXPECT_TRUE(d.notesHtml().startsWith("<B>The SMS was not sent")) << d.notesHtml().toStdString();
    EXPECT_TRUE(this->recorded().isEmpty());
    EXPECT_EQ(this->session().a_NumarSMS, "555");
}

TYPED_TEST(ContactActionsPage, AnswersCheckTheRightThatOpenedTheirQuestion)
{
    auto& page = this->open();
    Modes m;
    m.gsm = 1;
    m.sms = 1;
    this->apply(m);
    this->browser.click(page.actions().image(IconKind::CtiPhone, 1));
    this->browser.click(page.actions().image(IconKind::Sms, 1));
    this->browser.click(page.actions().image(IconKind::Phone, 1));
    // The user loses CTI dialling while the questions are open.
    this->session().a_DialCTI = false;
    this->browser.clickButton(page.actions().deskDial, 100);
    this->browser.clickButton(page.actions().TIWAdvMessageDialog3, 100);
    this->browser.clickButton(page.actions().TIWAdvMessageDialog4, 100);
    EXPECT_FALSE(page.actions().deskDial.isShown());
    EXPECT_FALSE(page.actions().TIWAdvMessageDialog3.isShown());
    EXPECT_FALSE(page.actions().TIWAdvMessageDialog4.isShown());
    EXPECT_TRUE(this->calls().isEmpty());
    EXPECT_TRUE(this->data.smsQueue().isEmpty());
    EXPECT_TRUE(this->recorded().isEmpty());
}

TYPED_TEST(ContactActionsPage, IconsFollowTheCtiModeAndHostileValuesStayInert)
{
    this->options.cti = false;
    auto& page = this->open({{0, "Ann"}, {4, "a\"b\\c</script>@x.ro"}, {18, "bo\"b'\\x]]>"}});
    for (int k = 1; k <= 10; ++k) {
        EXPECT_FALSE(page.actions().image(IconKind::CtiPhone, k).isVisible());
        EXPECT_FALSE(page.actions().label(IconKind::CtiPhone, k).isVisible());
        EXPECT_TRUE(page.actions().image(IconKind::Phone, k).isVisible());
        EXPECT_EQ(page.actions().image(IconKind::Phone, k).picture(), this->pictures() + "icon_phone.png");
    }
    EXPECT_EQ(page.actions().label(IconKind::Skype, 2).caption(), "Skype2");
    EXPECT_EQ(page.fields.edit(0).width(), this->look().name);
    EXPECT_EQ(page.fields.edit(4).width(), this->look().narrow);
    EXPECT_EQ(page.fields.edit(19).width(), this->look().wide);
    EXPECT_FALSE(page.actions().linkLabel(IconKind::Email, 1).isVisible());

    this->browser.click(page.actions().image(IconKind::Email, 1));
    ASSERT_EQ(this->scripts().size(), 1);
    EXPECT_EQ(this->scripts()[0], this->location("mailto:a\"b\\c</script>@x.ro"));
    EXPECT_EQ(this->scripts()[0], "document.location=\"mailto:a\\\"b\\\\c\\u003C/script\\u003E@x.ro\";");
    this->browser.click(page.actions().image(IconKind::Skype, 1));
    EXPECT_EQ(this->scripts()[0], "document.location=\"skype:bo\\\"b\\'\\\\x\\u005D\\u005D\\u003E?call\";");
    // The plain link the panel keeps escapes the address inside its attribute.
    EXPECT_EQ(page.actions().linkLabel(IconKind::Email, 1).html(),
              "<a href=\"mailto:a&quot;b\\c&lt;/script&gt;@x.ro\"> <img src=\"" + this->pictures() +
                  "icon_mail.png\" /></a>");
}
