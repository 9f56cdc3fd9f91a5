// Every family's logon and desktop as one table: a restricted user dials
// and hangs up through the desk telephone like any other (the Android
// tablet's dial picture alone refuses him), and a logon starts from the
// design's options, so the next user of a browser sees nothing of the
// previous one's.

#include "shared/tests/every_family_fixture.h"

#include "shared/logic/page_texts.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
namespace CallOrigin = vandrel::telephony::CallOrigin;

namespace {

template <class Family>
class DesktopOfEveryFamily : public EveryFamilyTest<Family> {
protected:
    // Whether the family's dial control refuses a restricted user.
    static constexpr bool kDialRefusesRestricted = std::is_same_v<Family, AndroidPadFamily>;

    // The numbers the desk telephone 201 calls.
    QStringList deskCalls()
    {
        this->deliver();
        QStringList out;
        for (const auto& c : this->exchange->calls())
            if (c.extension == QLatin1String("201") && c.origin == CallOrigin::Outbound)
                out << c.calledNumber;
        return out;
    }
    void hangUpAll()
    {
        while (!this->exchange->calls().empty()) {
            this->exchange->hangUp(this->exchange->calls().front().id);
            this->deliver();
        }
    }
    // The desktop's dial control: the dial picture with its dialog, or the
    // text families' number box and dial button. False when no dialog came.
    bool dial(const QString& number)
    {
        if (this->has(QStringLiteral("IWEditTel"))) {
            this->browser.type(this->template named<wf::Edit>(QStringLiteral("IWEditTel")), number);
            this->browser.click(this->named(QStringLiteral("IWButton8")));
            return true;
        }
        this->browser.click(this->named(QStringLiteral("TIWAdvImage8")));
        auto& dialog = this->template named<wf::MessageDialog>(QStringLiteral("TIWAdvMessageDialog1"));
        if (!dialog.isShown())
            return false;
        this->browser.dialogInput(dialog, number);
        this->browser.clickButton(dialog, 100);
        return true;
    }
    // The dial control on a line with a call: it hangs up.
    void hangUpByDesktop()
    {
        this->browser.click(this->named(this->has(QStringLiteral("IWButton8")) ? QStringLiteral("IWButton8")
                                                                               : QStringLiteral("TIWAdvImage8")));
        this->deliver();
    }
    QStringList keyNames()
    {
        QStringList out;
        for (int k = 1; k <= 6; ++k)
            out << CaptionOf(this->named(QStringLiteral("IWDSS%1").arg(k)));
        return out;
    }
};

TYPED_TEST_SUITE(DesktopOfEveryFamily, EveryFamily);

}  // namespace

TYPED_TEST(DesktopOfEveryFamily, ARestrictedUserDialsAndHangsUpThroughTheDeskTelephone)
{
    this->startUserLines();
    this->options.keys = {{"204", "Dan"}};
    this->rights.restricted = true;
    this->rights.dialGsm = true;
    this->logOn();
    ASSERT_TRUE(this->session().a_UserRestrictionat);

    // A key dials on the desk telephone, no tel: link.
    const auto& key = this->browser.click(this->named(QStringLiteral("IWBLF1")));
    EXPECT_TRUE(key.scripts.isEmpty());
    EXPECT_EQ(this->deskCalls(), QStringList{"204"});
    this->hangUpAll();

    const bool dialled = this->dial(QStringLiteral("0722"));
    EXPECT_EQ(dialled, !this->kDialRefusesRestricted);
    EXPECT_TRUE(this->browser.last().scripts.isEmpty());
    EXPECT_EQ(this->deskCalls(), dialled ? QStringList{"0722"} : QStringList());
    if (dialled) {
        ASSERT_GT(this->tapi->VerificaLinia("201"), 0);
        this->hangUpByDesktop();
        EXPECT_EQ(this->tapi->VerificaLinia("201"), 0) << "the dial control hangs up";
    }
}

TYPED_TEST(DesktopOfEveryFamily, TheNextUserOfABrowserStartsFromTheDesignsOptions)
{
    Options mine;
    mine.keys = {{"204", "Dan"}, {"205", "Eva"}};
    mine.history = true;
    mine.listRows = QStringLiteral("7");
    this->addUser("admin", "pw", "Administrator", {}, mine, "Admin");
    this->logOnAs("admin", "pw");
    ASSERT_EQ(this->keyNames().mid(0, 2), (QStringList{"Dan", "Eva"}));
    ASSERT_TRUE(this->session().a_Istoric && this->session().a_ModCTI);
    this->desktopButton(11);

    // The next user logs on in the same browser session, on the logon page
    // the logoff showed; he has no stored options.
    const QString ion = this->addUser("ion", "pw");
    this->sql("UPDATE Users SET C5 = '' WHERE CNP = ?", {ion});
    auto& logon = this->browser.template form<typename TypeParam::Pages::Logon>();
    this->browser.type(logon.TIWUserName, "ion");
    this->browser.type(logon.TIWPassword, "pw");
    this->browser.click(TypeParam::Pages::logonButton(logon));
    ASSERT_NO_THROW(this->browser.template form<typename TypeParam::Pages::Desktop>());
    EXPECT_EQ(this->keyNames(), QStringList(6, QString()));
    const core::TIWUserSession& s = this->session();
    const core::TIWUserSession start(true, 1);
    EXPECT_EQ(s.a_ModCTI, start.a_ModCTI);
    EXPECT_EQ(s.a_Istoric, start.a_Istoric);
    EXPECT_EQ(s.a_MaxLine, start.a_MaxLine);
    EXPECT_EQ(s.a_blf, start.a_blf);
}
