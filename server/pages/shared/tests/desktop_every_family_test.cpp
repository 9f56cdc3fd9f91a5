// Every family's logon and desktop as one table: a restricted user dials
// and hangs up through the desk telephone like any other (the Android
// tablet's dial picture alone refuses him), a post sent twice runs once, and
// a logon starts from the design's options, so the next user of a browser
// sees nothing of the previous one's.

#include "shared/tests/every_family_fixture.h"

#include "shared/logic/page_texts.h"
#include "shared/tests/text_browsers.h"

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

// A post the browser sends twice (a double click, a post sent again, Back to
// a kept page and its button again) runs once: a key dials once and the dial
// control, which hangs up while the line has a call, does not hang up what
// it just dialled. The second post finds the page answered since and gets
// the page as it is now: loaded again where the script sent it, the page
// itself where it was a form post.
TYPED_TEST(DesktopOfEveryFamily, APostSentTwiceRunsOnce)
{
    this->startUserLines();
    this->options.keys = {{"204", "Dan"}};
    for (const bool script : {true, false}) {
        SCOPED_TRACE(script ? "the page's script" : "form posts");
        this->browser.setScript(script);
        this->logOn();
        const auto expectTheCurrentPage = [&](const wf::testing::Answer& first, const wf::testing::Answer& again) {
            if (first.kind == wf::AnswerKind::Changes) {
                EXPECT_TRUE(again.reload);
            } else {
                EXPECT_EQ(again.kind, wf::AnswerKind::Page);
                EXPECT_EQ(again.postedTo, QLatin1String(TypeParam::Pages::kPath));
            }
        };

        const wf::testing::Answer key = this->browser.click(this->named(QStringLiteral("IWBLF1")));
        EXPECT_EQ(key.kind, script ? wf::AnswerKind::Changes : wf::AnswerKind::Page);
        expectTheCurrentPage(key, this->browser.repost());
        EXPECT_EQ(this->deskCalls(), QStringList{"204"});
        this->hangUpAll();

        ASSERT_TRUE(this->dial(QStringLiteral("0722")));
        const wf::testing::Answer dialled = this->browser.last();
        expectTheCurrentPage(dialled, this->browser.repost());
        EXPECT_EQ(this->deskCalls(), QStringList{"0722"});
        EXPECT_GT(this->tapi->VerificaLinia("201"), 0) << "the call stands";
        this->hangUpAll();
    }
}

// A browser that runs no script and lays nothing out reads the captions,
// never what a control posts nor the Enter control, and a list's items on
// lines of their own.
TYPED_TEST(DesktopOfEveryFamily, TextBrowsersReadTheCaptionsAndNothingOfWhatThePagesPost)
{
    const TextBrowser browsers[] = {TextBrowser::lynx(), TextBrowser::w3m()};
    if (!browsers[0].installed() || !browsers[1].installed())
        GTEST_SKIP() << "lynx or w3m is not installed";
    this->options.keys = {{"204", "Dan"}};
    this->contact(kPersonalAgenda, QStringLiteral("Ana Pop"), QStringLiteral("Acme"));
    this->addUser("admin", "pw", "Administrator", {}, {}, "Dup Login");
    this->browser.setScript(false);
    const auto read = [&](const char* where, const QStringList& apart = {}) {
        for (const TextBrowser& b : browsers) {
            const QStringList page = b.dump(this->browser.last().body);
            const std::string shown = std::string(where) + " in " + b.name().toStdString() + ":\n" +
                                      page.join('\n').toStdString();
            EXPECT_EQ(TextBrowser::internals(page), QStringList()) << shown;
            for (const QString& text : apart) {
                EXPECT_TRUE(page.join('\n').contains(text)) << shown;
                for (const QString& other : apart)
                    EXPECT_TRUE(text == other || !page.filter(text).filter(other).size()) << text.toStdString() << " beside "
                                                                                           << other.toStdString() << " in " << shown;
            }
        }
    };
    this->logOn();
    read("the desktop");
    this->desktopButton(1);
    read("the phonebook");
    this->openAdd();
    read("a new contact's fields");
    this->openUsersAs(QStringLiteral("admin"));
    read("the users", {QStringLiteral("Dup Login"), QStringLiteral("Ion Pop")});
}

// The page of an ended session stands at the phone's width.
TYPED_TEST(DesktopOfEveryFamily, AnEndedSessionsPageFitsThePhone)
{
    this->logOn();
    this->browser.advance(std::chrono::hours(2));
    const auto& ended = this->browser.fire(QStringLiteral("IWButton1"), QStringLiteral("click"), {}, false);
    EXPECT_EQ(ended.kind, wf::AnswerKind::TimedOut);
    EXPECT_TRUE(ended.body.contains(QLatin1String("<meta name=\"viewport\" content=\"width=device-width")))
        << ended.body.toStdString();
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
