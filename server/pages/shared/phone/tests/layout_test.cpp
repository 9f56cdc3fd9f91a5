// The phone layout's pages where the iPhone and the Android phone differ,
// as one table over both families.

#include "androidphone/tests/androidphone_fixture.h"
#include "iphone/tests/iphone_fixture.h"
#include "shared/logic/contact_popups.h"
#include "shared/tests/actions_fixture.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

template <class Pages>
class PhonePages : public FamilyActionsTest<Pages> {
protected:
    using CallLog = typename Pages::CallLog;
    static constexpr bool kFaceTime = Pages::kFaceTime;

    // The call log on the GSM calls of contact cols, its entry open.
    CallLog& openCallLog(const std::map<int, QString>& cols)
    {
        this->addTheUser();
        key = this->addContact(kPersonalAgenda, cols);
        this->setHistory(kHistoryGsm, {this->line("0722", key, cols.count(0) ? cols.at(0) : QString(), "", "1")});
        this->setHistory(kHistorySms, {this->line("0733", key, cols.count(0) ? cols.at(0) : QString(), "", "1")});
        this->browser.click(this->logOn().TIWAdvImage6);
        CallLog& page = this->browser.template form<CallLog>();
        this->browser.clickItem(page.TIWIPhoneList1, 0);
        return page;
    }
    QString key;
};

using Families = ::testing::Types<IPhonePages, AndroidPhonePages>;
TYPED_TEST_SUITE(PhonePages, Families);

}  // namespace

TYPED_TEST(PhonePages, FaceTimeIsOfferedOnlyWhereTheFamilyHasIt)
{
    auto& page = this->openCallLog({{0, "Ana"}, {4, "a@x.ro"}, {6, "0722"}, {18, "anna;ben"}});
    FieldPopups& p = *page.actions().popups();
    const bool ft = this->kFaceTime;

    // A mobile field: without FaceTime the fixed close button stands under the four entries.
    this->browser.click(page.fields.edit(6));
    ASSERT_EQ(p.TIWIPhonePopup1.buttons().size(), 6u);
    EXPECT_EQ(this->visible(p.TIWIPhonePopup1),
              (ft ? QStringList{"Phone: 0722", "SMS: 0722", "CTI Phone: 0722", "Facetime: 0722", "Close"}
                  : QStringList{"Phone: 0722", "SMS: 0722", "CTI Phone: 0722", "Close", "Close"}));
    EXPECT_EQ(p.TIWIPhonePopup1.buttons()[5].name, ft ? QString(" ") : kCloseCode);
    if (!ft) {
        this->browser.clickButton(p.TIWIPhonePopup1, 5);
        EXPECT_FALSE(p.TIWIPhonePopup1.isVisible());
        EXPECT_TRUE(this->scripts().isEmpty());
    }

    // An e-mail field, and the Skype field, whose popup keeps one close button.
    this->browser.click(page.fields.edit(4));
    EXPECT_EQ(this->visible(p.TIWIPhonePopup1), (ft ? QStringList{"E-mail: a@x.ro", "Facetime: a@x.ro", "Close"}
                                                    : QStringList{"E-mail: a@x.ro", "Close", "Close"}));
    this->browser.click(page.fields.edit(18));
    EXPECT_EQ(this->visible(p.TIWIPhonePopup1), (QStringList{"Skype 1: anna", "Skype 2: ben", "Close"}));
    p.TIWIPhonePopup1.hide();

    // The kind chooser: Skype is the sixth kind with FaceTime, the fifth without.
    this->browser.click(page.fields.edit(0));
    EXPECT_EQ(this->visible(p.TIWIPhonePopup2),
              (ft ? QStringList{"E-mail", "Phone", "SMS", "CTI phone", "Facetime", "Skype", "Close"}
                  : QStringList{"E-mail", "Phone", "SMS", "CTI phone", "Skype", "Close"}));
    const int skype = ft ? 5 : 4;
    this->browser.clickButton(p.TIWIPhonePopup2, skype);
    EXPECT_EQ(this->visible(p.TIWIPhonePopup3), (QStringList{"Skype 1 : anna", "Skype 2 : ben", "Close"}));
    this->browser.clickButton(p.TIWIPhonePopup3, 1);
    EXPECT_EQ(this->scripts(), QStringList{this->location("skype:ben?call")});
    EXPECT_EQ(this->newest(kHistorySkype).number, "ben");

    // The chooser's close entry closes it; without FaceTime no sixth kind is left.
    this->browser.click(page.fields.edit(0));
    this->browser.clickButton(p.TIWIPhonePopup2, skype + 1);
    EXPECT_FALSE(p.TIWIPhonePopup2.isVisible());
    EXPECT_FALSE(p.TIWIPhonePopup3.isVisible());
    if (!ft) {
        EXPECT_EQ(MenuKind(5, false), 6);
        EXPECT_EQ(MenuKind(6, false), 0);
    }

    // The call log's lists: the FaceTime button only where the family has it.
    EXPECT_EQ(page.TIWIButtonMenu.has(6), ft);
    EXPECT_EQ(page.callLog().lists().size(), ft ? 6u : 5u);
    EXPECT_EQ(page.TIWIButtonMenu[7].picture(), "/Files/Phone/icon_skype.png");
}

TYPED_TEST(PhonePages, TheAgendaPopupsHaveTheFamilysSizes)
{
    this->addTheUser();
    this->contact(kPersonalAgenda, "Ana", "", "", {{6, "0722"}});
    auto& page = this->open(kPersonalAgenda);
    FieldPopups& p = *page.actions().popups();
    EXPECT_EQ(p.TIWIPhonePopup1.buttons().size(), this->kFaceTime ? 6u : 5u);
    EXPECT_EQ(p.TIWIPhonePopup2.buttons().size(), this->kFaceTime ? 7u : 6u);
    EXPECT_EQ(p.TIWIPhonePopup3.buttons().size(), 11u);
    this->browser.clickItem(page.TIWIPhoneList1, 1);
    this->browser.click(page.fields.edit(6));
    EXPECT_EQ(this->visible(p.TIWIPhonePopup1).size(), this->kFaceTime ? 5 : 4);
}

TYPED_TEST(PhonePages, TheRecallFollowsTheDialModesWhereTheFamilyDoesAndTheDeviceRightAlways)
{
    auto& page = this->openCallLog({{0, "Dan"}});
    const bool byModes = !this->kFaceTime;  // the Android phone recalls through the modes
    struct Row {
        const char* name;
        int list;
        int gsm, sms;
        bool dialGsm;
        QString link;  // the device's link, if any
        bool viaModes;  // a confirmation of the modes opens instead (where the family follows them)
    };
    const Row rows[] = {
        {"gsm mode 0 with the device right", 1, 0, 0, true, "tel:0722", false},
        {"gsm mode 0 without the device right", 1, 0, 0, false, "", false},
        {"gsm mode 2 without the device right", 1, 2, 0, false, "", true},
        {"gsm mode 2 with the device right", 1, 2, 0, true, "tel:0722", true},
        {"sms mode 0 without the device right", 2, 0, 0, false, "", false},
        {"sms mode 1 with the device right", 2, 0, 1, true, "sms:0733", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TypeParam::showCallLogList(this->browser, page, r.list);
        this->browser.clickItem(page.TIWIPhoneList1, 0);
        core::TIWUserSession& s = this->session();
        s.a_Action_GSM = r.gsm;
        s.a_Action_SMS = r.sms;
        s.a_DialGSM = r.dialGsm;
        s.a_ModCTI = true;
        s.a_DialCTI = true;
        s.a_UserSMS = QStringLiteral("smsuser");
        s.a_PasswordSMS = QStringLiteral("smspass");
        this->browser.click(page.TIWIPhoneButton1);
        const bool modes = byModes && r.viaModes;
        wf::MessageDialog& confirm =
            r.list == 1 ? page.actions().TIWAdvMessageDialog4 : page.actions().TIWAdvMessageDialog3;
        EXPECT_EQ(confirm.isShown(), modes);
        const QString link = modes ? QString() : r.link;
        EXPECT_EQ(this->scripts(), link.isEmpty() ? QStringList{} : QStringList{this->location(link)});
        confirm.hide();
        this->browser.click(page.TIWIPhoneButton2);
    }
}

TYPED_TEST(PhonePages, TheCallLogsCtiIconsStayWithoutCtiModeWhereTheFamilyShowsThem)
{
    this->options.cti = false;
    auto& page = this->openCallLog({{0, "Ana"}, {5, "0211 234"}});
    const bool shown = !this->kFaceTime;
    EXPECT_FALSE(this->session().a_ModCTI);
    EXPECT_EQ(page.actions().image(IconKind::CtiPhone, 1).isVisible(), shown);
    EXPECT_EQ(page.actions().label(IconKind::CtiPhone, 1).isVisible(), shown);
    EXPECT_TRUE(page.actions().image(IconKind::Phone, 1).isVisible());
    if (shown) {
        // Without CTI mode the tap leads to the phone's own call.
        this->session().a_DialGSM = true;
        this->browser.click(page.actions().image(IconKind::CtiPhone, 1));
        EXPECT_FALSE(page.actions().deskDial.isShown());
        EXPECT_EQ(this->scripts(), QStringList{this->location("tel:0211234")});
    }
}

TYPED_TEST(PhonePages, TheSettingsDesignStateAndItsFirstSave)
{
    this->addTheUser();
    this->sql("UPDATE Users SET C5 = '' WHERE CNP = ?", {this->user});
    this->browser.click(this->logOn().TIWAdvImage5);
    auto& page = this->browser.template form<typename TypeParam::Settings>();
    const bool android = !this->kFaceTime;
    EXPECT_EQ(page.IWLabelDSS1.name(), android ? "IWLabelDDS1" : "IWLabelDSS1");
    EXPECT_EQ(page.IWLabelDSS3.name(), android ? "IWLabelDDS3" : "IWLabelDSS3");
    for (int sw = 1; sw <= 11; ++sw) {
        SCOPED_TRACE(sw);
        EXPECT_EQ(page.TIWIPhoneOnOffButton[size_t(sw - 1)]->isChecked(), !(android && (sw == 2 || sw == 5)));
    }
    this->browser.clickItem(page.TIWIPhoneMenu1, 1);
    core::DbOperation op = this->data.database();
    QSqlQuery q = op.query();
    q.prepare("SELECT C5 FROM Users WHERE CNP = ?");
    q.addBindValue(this->user);
    ASSERT_TRUE(op.exec(q) && q.next());
    const QStringList lines = q.value(0).toString().split("\r\n");
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[3].startsWith(android ? "[1]1[2]0[3]1[4]1[5]0[6]1[7]1[8]1[9]"
                                            : "[1]1[2]1[3]1[4]1[5]1[6]1[7]1[8]1[9]"))
        << lines[3].toStdString();
    EXPECT_EQ(this->session().a_MonitorSimplu, !android);
}

TYPED_TEST(PhonePages, TheExitPageAndTheDeviceCookie)
{
    this->setCookie("Device", "2");
    auto& logon = this->template openNew<typename TypeParam::Logon>(QLatin1String(TypeParam::kPath));
    EXPECT_EQ(this->session().a_BrowserName, "") << "the Device cookie names nothing";
    const auto& a = this->browser.click(logon.TIWAdvImage3);
    EXPECT_EQ(a.kind, wf::AnswerKind::Ended);
    // The Android phone's closing page links back to its start.
    EXPECT_EQ(a.body.contains("<a href"), !this->kFaceTime);
}

TYPED_TEST(PhonePages, ARestrictedUserOpensEveryPageAndDialsLikeAnyOther)
{
    this->rights.restricted = true;
    this->rights.dialGsm = true;
    auto& desktop = this->logOn();
    ASSERT_TRUE(this->session().a_UserRestrictionat);
    this->browser.click(desktop.TIWAdvImage8);
    this->browser.dialogInput(desktop.TIWAdvMessageDialog1, "0722");
    const auto& a = this->browser.clickButton(desktop.TIWAdvMessageDialog1, 100);
    EXPECT_TRUE(a.scripts.isEmpty()) << "no tel: link";
    EXPECT_EQ(this->calls(), QStringList{"201>0722"}) << "through the desk telephone";
    this->hangUpAll();

    this->browser.click(desktop.TIWAdvImage5);
    auto& settings = this->browser.template form<typename TypeParam::Settings>();
    EXPECT_FALSE(settings.TIWIPhoneOnOffButton[8]->isEnabled()) << "no forwarding";
    this->browser.clickItem(settings.TIWIPhoneMenu1, 2);
    this->browser.click(this->browser.template form<typename TypeParam::Desktop>().TIWAdvImage6);
    auto& callLog = this->browser.template form<typename TypeParam::CallLog>();
    this->browser.click(callLog.TIWIButtonMenu[4]);
    this->browser.click(this->browser.template form<typename TypeParam::Desktop>().TIWAdvImage7);
    EXPECT_NO_FATAL_FAILURE(this->browser.template form<typename TypeParam::Users>());
}

TYPED_TEST(PhonePages, ARingingLineTurnsTheDialCaptionWhereTheFamilyDoes)
{
    auto& desktop = this->logOn();
    EXPECT_EQ(desktop.IWLabel14.caption(), "Dial");
    this->exchange->placeIncomingCall("201", "0721555123", "Caller", telephony::CallOrigin::External);
    this->deliver();
    this->browser.tick(desktop.IWTimer1);
    EXPECT_EQ(desktop.IWLabel1.caption(), "RINGING 0721555123");
    EXPECT_EQ(desktop.IWLabel14.caption(), this->kFaceTime ? "Dial" : "Hung up");
}

// The Agenda, CallLog and Users pages: the list and the details each fill
// the family's page (the iPhone's 460 pixels, the Android phone's 1270),
// the paging buttons at its bottom; the call log's round buttons and
// browser title as the family has them.
TYPED_TEST(PhonePages, TheRegionPagesFillTheFamilysPage)
{
    const bool android = !this->kFaceTime;
    const int height = android ? 1270 : 460;
    auto& desktop = this->logOn();
    this->browser.click(desktop.TIWAdvImage1);
    auto& agenda = this->browser.template form<typename TypeParam::Agenda>();
    EXPECT_EQ(agenda.height(), height);
    const wf::Control* views[] = {&agenda.IWRegionLeft, &agenda.IWRegionRight, &agenda.TIWIPhoneScrollRegion2};
    for (const wf::Control* view : views) {
        EXPECT_EQ(view->height(), height) << view->name().toStdString();
        EXPECT_EQ(view->width(), 320) << view->name().toStdString();
    }
    EXPECT_EQ(agenda.TIWIButtonMenu[8].top(), height - 35) << "next window, at the bottom";
    EXPECT_EQ(agenda.TIWIButtonMenu[0].top(), 5);
    this->browser.click(agenda.TIWIButtonMenu[3]);

    this->browser.click(this->browser.template form<typename TypeParam::Desktop>().TIWAdvImage7);
    auto& users = this->browser.template form<typename TypeParam::Users>();
    EXPECT_EQ(users.height(), height);
    EXPECT_EQ(users.IWRegion1.height(), height);
    EXPECT_EQ(users.IWRegion2.height(), height);
    // A page opens at its top: the strip stands at the foot of the phone's
    // first screen, where the user is, however long the page.
    EXPECT_EQ(users.IWRegionEditDel.top() + users.IWRegionEditDel.height(), 460);
    EXPECT_EQ(users.TIWIButtonMenu[3].top(), height - 35);
    this->browser.click(users.TIWIButtonMenu[2]);

    this->browser.click(this->browser.template form<typename TypeParam::Desktop>().TIWAdvImage6);
    auto& callLog = this->browser.template form<typename TypeParam::CallLog>();
    EXPECT_EQ(callLog.height(), height);
    EXPECT_EQ(callLog.IWRegionLeft.height(), height);
    EXPECT_EQ(callLog.IWRegionRight.height(), height);
    // The menu button: over the top right corner, or at the bottom right.
    EXPECT_EQ(callLog.TIWIButtonMenu[0].top(), android ? 5 : height - 70);
    EXPECT_EQ(callLog.TIWIButtonMenu[4].top(), android ? 111 : 145) << "close";
    EXPECT_EQ(callLog.TIWIButtonMenu[3].left(), android ? kRoundMenuLeft : kRoundMenuRight) << "e-mails";
    EXPECT_EQ(callLog.title(), TypeParam::kCallLogTitle);
    // The title is page text 70 where the family takes it.
    this->session().a_px[70] = QString::fromUtf8("Istoricul comenzilor");
    this->browser.click(callLog.TIWIButtonMenu[1]);
    EXPECT_EQ(callLog.title(), android ? QString::fromUtf8("Istoricul comenzilor") : QStringLiteral("Istoric"));
}
