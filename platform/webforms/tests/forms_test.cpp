/*
 * Drives web forms through a Harness that plays the browser: it posts typed values and events to
 * an Application, and the tests check both the answer and the form object on the server. A typical
 * test opens the page first, because open() returns the live form of the new session, which the
 * test can then read and change directly. Values given to type(), check() or select() travel with
 * the next event. The handler of IWButtonRead writes what the server holds into the caption of
 * IWLabel1, with "|" between the fields, so one string shows which posted values were taken.
 */
#include "test_forms.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace vandrel::webforms;
using namespace vandrel::webforms::test;
using vandrel::webforms::testing::Harness;

namespace {

// Gives every test its own application, hooks and browser. The application is declared before the
// harness because the harness is built on it, and the forms and hooks are installed before a test
// sends its first request.
class WebformsForms : public ::testing::Test {
protected:
    WebformsForms()
    {
        installProbe(app);
        app.setHooks(&hooks);
    }
    Application app;
    RecordingHooks hooks;
    Harness browser{app};
};

TEST_F(WebformsForms, NewSessionRunsHooksThenCreateAndRender)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    EXPECT_EQ(browser.last().kind, AnswerKind::Page);
    EXPECT_EQ(hooks.newSessions, 1);
    // The per-session data must exist as soon as the first page is out, since other tests set its
    // logon flag right after opening.
    EXPECT_NE(browser.data<UserData>(), nullptr);
    EXPECT_EQ(f.created, 1);
    EXPECT_EQ(f.renders, 1);
    EXPECT_TRUE(browser.last().body.contains(QLatin1String("id=\"IWLabel2\"")));
    // Entry paths match without regard to case and final "/"; a refresh
    // of the page returns to the live session instead of starting one.
    browser.open(QStringLiteral("/PROBE"));
    EXPECT_EQ(hooks.newSessions, 1);
    // The count is read from the same form object, so a second render here also shows that the
    // form was kept.
    EXPECT_EQ(f.renders, 2);
}

TEST_F(WebformsForms, AsyncAnswerHoldsOnlyChangedControlsAndScripts)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    browser.type(f.IWEdit1, QStringLiteral("0721\"</script>"));
    const auto& a = browser.click(f.IWButtonRead);
    EXPECT_EQ(a.kind, AnswerKind::Changes);
    // Only the label is listed. The edit box took a new value too, but the browser already shows
    // it, so sending it back would be needless.
    EXPECT_EQ(a.changed, QStringList{QStringLiteral("IWLabel1")});
    EXPECT_EQ(f.renders, 1) << "an asynchronous event does not render the form";

    browser.type(f.IWEdit1, QStringLiteral("0721\"</script>"));
    const auto& tel = browser.click(f.IWButtonTel);
    EXPECT_TRUE(tel.changed.isEmpty());
    // Stops the test here if there is no script, because the next line indexes the list.
    ASSERT_EQ(tel.scripts.size(), 1);
    EXPECT_EQ(tel.scripts[0], QStringLiteral("document.location=\"tel:0721\\\"\\u003C/script\\u003E\";"));
}

TEST_F(WebformsForms, SubmitAnswersTheWholeFormAfterItsRenderHandler)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    browser.type(f.IWEdit1, QStringLiteral("x"));
    // The last argument is false, which makes this a full post. The handler of the button runs all
    // the same, but the answer is a whole page and the render count goes from 1 to 2.
    const auto& a = browser.fire(QStringLiteral("IWButtonRead"), QStringLiteral("click"), {}, false);
    EXPECT_EQ(a.kind, AnswerKind::Page);
    EXPECT_EQ(f.renders, 2);
    EXPECT_TRUE(a.body.contains(QLatin1String("x|hidden|disabled|readonly|off|-1")));
}

TEST_F(WebformsForms, PostedValuesCountOnlyForVisibleEnabledEditableControls)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    browser.type(f.IWEdit1, QStringLiteral("typed"));
    browser.type(f.IWEditHidden, QStringLiteral("hidden"));  // as the browser got it
    // A browser does not post a disabled box and lets nobody type in a read-only one, so the
    // server keeps its own text for both.
    browser.type(f.IWEditDisabled, QStringLiteral("forged"));
    browser.type(f.IWEditReadOnly, QStringLiteral("forged"));
    browser.check(f.IWCheckBox1, true);
    browser.select(f.IWCombo, 1);
    browser.click(f.IWButtonRead);
    // The fields are the plain, hidden, disabled and read-only boxes, then the check box as on or
    // off, then the index chosen in the combo, which is -1 without a choice.
    EXPECT_EQ(f.IWLabel1.caption(), QStringLiteral("typed|hidden|disabled|readonly|on|1"));

    // Out of range indices and unticking.
    browser.select(f.IWCombo, 7);
    browser.check(f.IWCheckBox1, false);
    browser.click(f.IWButtonRead);
    EXPECT_EQ(f.IWLabel1.caption(), QStringLiteral("typed|hidden|disabled|readonly|off|1"));

    // A box the post does not mention keeps its state.
    f.IWCheckBox1.setChecked(true);
    // No check() comes before this click, so the post says nothing about the box. Taking that
    // silence for an untick would clear what the server has just set.
    browser.click(f.IWButtonRead);
    EXPECT_TRUE(f.IWCheckBox1.isChecked());
}

TEST_F(WebformsForms, EventsOfHiddenDisabledOrUnknownControlsDoNotRun)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    f.IWButtonRead.setEnabled(false);
    browser.fire(QStringLiteral("IWButtonRead"), QStringLiteral("click"), {}, true);
    EXPECT_TRUE(f.IWLabel1.caption().isEmpty());
    f.IWButtonRead.setEnabled(true);
    // Only the region is hidden and the button inside keeps its own visible flag, so the check has
    // to take in the parents of a control as well.
    f.IWRegion.setVisible(false);
    f.IWButtonInRegion.onAsyncClick([&] { f.IWLabel1.setCaption(QStringLiteral("ran")); });
    browser.fire(QStringLiteral("IWButtonInRegion"), QStringLiteral("click"), {}, true);
    EXPECT_TRUE(f.IWLabel1.caption().isEmpty()) << "a control in a hidden region";
    const auto& a = browser.fire(QStringLiteral("NoSuchControl"), QStringLiteral("click"), {}, true);
    // An unknown control gets an ordinary, empty change set and not an error.
    EXPECT_EQ(a.kind, AnswerKind::Changes);
    EXPECT_TRUE(a.changed.isEmpty());
}

TEST_F(WebformsForms, ListPopupDialogAndTimerEventsCarryCheckedArguments)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    // One event as it is posted, with its argument as text, and the caption its handler must
    // leave. The refused rows cover positions outside the list, a negative one, one that is no
    // number, and entries that exist but cannot be chosen.
    struct Case {
        const char* control;
        const char* kind;
        const char* arg;
        const char* caption;  // null: refused
    } cases[] = {
        {"IWList", "item", "1", "item 1"},
        {"IWList", "item", "0", nullptr},   // a section header
        {"IWList", "item", "2", nullptr},   // beyond the items
        {"IWList", "item", "-1", nullptr},
        {"IWList", "item", "x", nullptr},
        {"IWPopup", "button", "2", "popup 2"},
        {"IWPopup", "button", "1", nullptr},  // hidden button
        {"IWPopup", "button", "3", nullptr},
        {"IWDialog", "button", "101", "101 typed 1"},
        {"IWDialog", "button", "102", nullptr},
        {"IWDialog", "button", "99", nullptr},
        {"IWTimer1", "timer", "", "tick"},
    };
    f.IWPopup.show();
    // Buttons count from zero, so this hides the middle one: argument 1 is refused while 2 still
    // reaches the third.
    f.IWPopup.buttons()[1].visible = false;
    for (const Case& c : cases) {
        // The caption is reset in each round. Otherwise a refused event would show the caption of
        // the row before and could not be told from one that ran.
        f.IWLabel1.setCaption(QStringLiteral("none"));
        // An accepted button closes the dialog, so it is shown again for each row, and its input
        // and tick are entered again because they last for one post.
        f.IWDialog.show();
        browser.dialogInput(f.IWDialog, QStringLiteral("typed"));
        browser.dialogCheck(f.IWDialog, true);
        browser.fire(QLatin1String(c.control), QLatin1String(c.kind), QLatin1String(c.arg), true);
        EXPECT_EQ(f.IWLabel1.caption(), c.caption ? QLatin1String(c.caption) : QLatin1String("none"))
            << c.control << ":" << c.kind << ":" << c.arg;
    }
    // The popup button's position counts the hidden button before it.
    f.IWPopup.buttons()[0].visible = false;
    browser.clickButton(f.IWPopup, 2);
    EXPECT_EQ(f.IWLabel1.caption(), QStringLiteral("popup 2"));
}

TEST_F(WebformsForms, ListItemsAreReplacedAndRemovedWithTheSelectionFollowingItsItem)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    PhoneList& list = f.IWList;
    // The list starts with a section header at 0 and one item at 1, so these two land at 2 and 3.
    // Removing 0 moves the selected "Two" from 2 to 1, and removing 1 then takes the selected item
    // itself. Of four entries two remain.
    list.addItem({QStringLiteral("Two"), {}, {}, false, true, 2, {}});
    list.addItem({QStringLiteral("Three"), {}, {}, false, true, 3, {}});
    list.setSelectedIndex(2);
    list.setItem(2, {QStringLiteral("<Two>"), {}, {}, false, true, 2, {}});
    // Position 9 does not exist. The call changes nothing and does not append.
    list.setItem(9, {QStringLiteral("nowhere"), {}, {}, false, true, 9, {}});
    EXPECT_EQ(list.items()[2].caption, QStringLiteral("<Two>"));
    // Captions are stored as given and escaped only when rendered.
    EXPECT_TRUE(f.renderControl(list).contains(QStringLiteral("&lt;Two&gt;")));
    list.removeItem(0);
    EXPECT_EQ(list.selectedIndex(), 1) << "the selection stays on its item";
    list.removeItem(1);
    EXPECT_EQ(list.selectedIndex(), -1) << "the selected item is gone";
    // Also out of range, and ignored: the count below stays at 2.
    list.removeItem(5);
    EXPECT_EQ(list.count(), 2);
}

TEST_F(WebformsForms, ShowingAnotherFormReleasesTheOldOneAfterTheRequest)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    // The second form needs a logged-on user. Without this flag the request would end in the
    // refusal hook.
    browser.data<UserData>()->loggedOn = true;
    // The counter is static and keeps its value from earlier tests, so only the difference can be
    // checked.
    const int destroyed = ProbeForm::destroyed;
    const auto& a = browser.click(f.IWButtonShow);
    EXPECT_EQ(a.kind, AnswerKind::Page);
    // The old form is already destroyed when click() returns. The reference f must not be used
    // from here on, and the new form is fetched from the browser.
    EXPECT_EQ(ProbeForm::destroyed, destroyed + 1);
    EXPECT_EQ(browser.form<SecondForm>().IWLabelSecond.caption(), QStringLiteral("second"));
    EXPECT_TRUE(a.body.contains(QLatin1String("IWLabelSecond")));
}

TEST_F(WebformsForms, AsyncEventThatShowsAnotherFormAsksForAReload)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    browser.data<UserData>()->loggedOn = true;
    // A change set can only update controls of the page on screen, so the answer asks the browser
    // to load the page anew.
    EXPECT_TRUE(browser.click(f.IWButtonShowAsync).reload);
    // The address is still that of the first form, but the live session answers with the form it
    // shows now.
    browser.open(QStringLiteral("/probe/"));
    EXPECT_EQ(browser.last().kind, AnswerKind::Page);
    EXPECT_TRUE(browser.last().body.contains(QLatin1String("IWLabelSecond")));
}

TEST_F(WebformsForms, FormNeedingLogonIsRefusedThroughTheHook)
{
    browser.open(QStringLiteral("/second/"));
    EXPECT_EQ(browser.last().kind, AnswerKind::Ended);
    // The refusal must also leave no session behind.
    EXPECT_EQ(app.sessionCount(), 0);
}

TEST_F(WebformsForms, SubmitForAFormTheSessionNoLongerHoldsGoesToTheBackButtonHook)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    // The post is put together by hand because it has to name a form other than the current one.
    // Its track id is the right one, so the form id alone makes it stale.
    PostedValues stale;
    stale.set(QStringLiteral("__track"), browser.session()->trackId());
    stale.set(QStringLiteral("__form"), QStringLiteral("OldForm"));
    stale.set(QStringLiteral("__fid"), QString::number(f.id() + 5));
    stale.set(QStringLiteral("__ev"), QStringLiteral("IWButtonRead:click"));
    const auto& a = browser.post(stale);
    EXPECT_EQ(a.kind, AnswerKind::Redirect);
    EXPECT_EQ(a.redirect, QStringLiteral("/back/"));
    // The hook learns both names: the form the old page was posted from and the form the session
    // holds now.
    EXPECT_EQ(hooks.backSubmitted, QStringLiteral("OldForm"));
    EXPECT_EQ(hooks.backCurrent, QStringLiteral("ProbeForm"));
}

TEST_F(WebformsForms, WrongTrackIdIsRefusedAndNothingRuns)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    // Tries a wrong track id and then none at all. The form id and the event are valid, so the
    // refusal can only come from the track id.
    for (const QString& track : {QStringLiteral("forged"), QString()}) {
        PostedValues forged;
        if (!track.isEmpty())
            forged.set(QStringLiteral("__track"), track);
        forged.set(QStringLiteral("__fid"), QString::number(f.id()));
        forged.set(QStringLiteral("__ev"), QStringLiteral("IWButtonRead:click"));
        forged.set(QStringLiteral("IWEdit1"), QStringLiteral("forged"));
        const auto& a = browser.post(forged);
        EXPECT_EQ(a.kind, AnswerKind::Refused);
        EXPECT_EQ(a.status, 403);
        // Neither the value nor the event may get through: the refusal has to come before any
        // posted value is applied.
        EXPECT_TRUE(f.IWEdit1.text().isEmpty());
        EXPECT_TRUE(f.IWLabel1.caption().isEmpty());
    }
}

TEST_F(WebformsForms, ExceptionInAHandlerGoesToTheHook)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    const auto& a = browser.click(f.IWButtonThrow);
    EXPECT_EQ(a.kind, AnswerKind::Ended);
    // The error markup must arrive unescaped and as the whole body of the page.
    EXPECT_TRUE(a.body.contains(QStringLiteral("<body><b>Error page</b></body>"))) << a.body.toStdString();
    EXPECT_EQ(hooks.lastException, QStringLiteral("handler failed"));
    EXPECT_EQ(hooks.ended, 1);
    EXPECT_EQ(app.sessionCount(), 0);
    // The ended session is gone: its next event is a timed-out request.
    browser.fire(QStringLiteral("IWButtonRead"), QStringLiteral("click"), {}, true);
    EXPECT_EQ(browser.last().kind, AnswerKind::TimedOut);
}

TEST_F(WebformsForms, CookiesCarryThePortSuffixPathExpiryAndFlags)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    const auto& a = browser.click(f.IWButtonCookie);
    // The port of the request is added to the cookie name, here 8080.
    ASSERT_TRUE(a.cookies.contains(QStringLiteral("Trovel_Vandrel_Language_8080")));
    const Cookie lang = a.cookies.value(QStringLiteral("Trovel_Vandrel_Language_8080"));
    EXPECT_EQ(lang.value, QStringLiteral("1"));
    EXPECT_EQ(lang.days, 3600);
    EXPECT_EQ(lang.path, QStringLiteral("/"));
    EXPECT_FALSE(lang.secure);
    // A bare semicolon would end the value in a cookie header, so this text has to be encoded on
    // the way out and decoded on the way back.
    EXPECT_EQ(browser.cookie(QStringLiteral("Trovel_Vandrel_Browser_8080")), QStringLiteral("Safari Mobile; x"));
    ASSERT_FALSE(a.setCookieHeaders.isEmpty());
    for (const QString& header : a.setCookieHeaders) {
        EXPECT_TRUE(header.contains(QLatin1String("; Path=/"))) << header.toStdString();
        EXPECT_TRUE(header.endsWith(QLatin1String("; HttpOnly; SameSite=Lax"))) << header.toStdString();
    }
    // Exactly one header may match: setting the cookie twice would fail here as surely as not
    // setting it.
    EXPECT_TRUE(a.setCookieHeaders.filter(QStringLiteral("Trovel_Vandrel_Language_8080=1; Path=/; Expires=")).size() == 1);
    // 3600 days times 86400 seconds a day is 311040000.
    EXPECT_TRUE(a.setCookieHeaders.filter(QStringLiteral("; Max-Age=311040000;")).size() == 1);
}

TEST_F(WebformsForms, CookiesSurviveAnEndedSessionsRedirect)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    const auto& a = browser.click(f.IWButtonEnd);
    EXPECT_EQ(a.kind, AnswerKind::Redirect);
    EXPECT_EQ(a.redirect, QStringLiteral("http://localhost:8080"));
    // The session is over, so this redirect is the last answer that can carry the cookies its
    // handler set.
    EXPECT_EQ(a.cookies.value(QStringLiteral("Trovel_Vandrel_Device_8080")).value, QStringLiteral("-1"));
    EXPECT_EQ(app.sessionCount(), 0);
}

TEST_F(WebformsForms, FilesAreSentInlineOrFetchedOnceByToken)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    f.filePath = QStringLiteral("/srv/Setup Client Vandrel V1.5.exe");
    const auto& sent = browser.click(f.IWButtonFile);
    EXPECT_EQ(sent.kind, AnswerKind::File);
    EXPECT_EQ(sent.filePath, f.filePath);

    // An asynchronous answer cannot deliver a download itself, so it sends the browser to an
    // address holding a token, from which the file is fetched.
    const QString url = browser.click(f.IWButtonFileAsync).redirect;
    ASSERT_TRUE(url.startsWith(QLatin1String("/$/file/")));
    EXPECT_EQ(browser.open(url).kind, AnswerKind::File);
    EXPECT_EQ(browser.last().filePath, f.filePath);
    EXPECT_EQ(browser.open(url).status, 404) << "a download token works once";
    Harness stranger(app);
    stranger.open(QStringLiteral("/probe/"));
    EXPECT_EQ(stranger.open(url).status, 404) << "and only for its own session";
}

TEST_F(WebformsForms, SecureCookiesOnTheHttpsPort)
{
    Harness secure(app, 8090);
    // Has to come before the first request, so that the whole session runs as HTTPS.
    secure.setSecure(true);
    auto& f = secure.open<ProbeForm>(QStringLiteral("/probe/"));
    const auto& a = secure.click(f.IWButtonCookie);
    EXPECT_TRUE(a.cookies.value(QStringLiteral("Trovel_Vandrel_Language_8090")).secure);
    EXPECT_TRUE(a.cookies.value(QStringLiteral("WebForms_8090")).secure);
    // Browsers do not keep cookies apart by port. The suffix is what stops two ports of one host
    // from overwriting each other's.
    EXPECT_FALSE(a.cookies.contains(QStringLiteral("Trovel_Vandrel_Language_8080")));
}

// Another value for a hidden box means the post was not made on the page
// as it stands (or by no browser): nothing of it is done, so that no handler
// acts on values other than the ones it sent.
TEST_F(WebformsForms, APostThatChangesAHiddenBoxRunsNothing)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    for (const bool async : {true, false}) {
        SCOPED_TRACE(async ? "asynchronous" : "full post");
        // This value alone would be acceptable. It is posted with the forged one to show that the
        // whole post is dropped and not just the bad field.
        browser.type(f.IWEdit1, QStringLiteral("typed"));
        browser.type(f.IWEditHidden, QStringLiteral("forged"));
        const auto& a = browser.fire(QStringLiteral("IWButtonRead"), QStringLiteral("click"), {}, async);
        if (async)
            EXPECT_TRUE(a.reload) << "the browser loads the page as it is";
        else
            EXPECT_EQ(a.postedTo, QStringLiteral("/probe/"));
        EXPECT_EQ(f.IWLabel1.caption(), QString()) << "the event did not run";
        EXPECT_EQ(f.IWEdit1.text(), QString()) << "nor was any value taken";
        EXPECT_EQ(f.IWEditHidden.text(), QStringLiteral("hidden"));
    }

    // What a browser makes of a value with line breaks is the same value.
    f.IWEditHidden.setText(QStringLiteral("two\r\nlines"));
    browser.type(f.IWEditHidden, QStringLiteral("twolines"));
    browser.click(f.IWButtonRead);
    EXPECT_EQ(f.IWLabel1.caption(), QStringLiteral("|two\r\nlines|disabled|readonly|off|-1"));
}

TEST_F(WebformsForms, BeforeDispatchUnhandledAndStaticAnswers)
{
    // Of the two opens that follow, only the first is redirected. The second is expected to reach
    // the unhandled answer.
    hooks.redirectEverything = QStringLiteral("/$/start/");
    EXPECT_EQ(browser.open(QStringLiteral("/old/page")).kind, AnswerKind::Redirect);
    EXPECT_EQ(browser.last().redirect, QStringLiteral("/$/start/"));
    EXPECT_EQ(browser.open(QStringLiteral("/nothing/here")).kind, AnswerKind::Unhandled);
    EXPECT_EQ(browser.last().status, 404);
    const auto& js = browser.open(QStringLiteral("/$/wf/webforms.js"));
    EXPECT_EQ(js.status, 200);
    EXPECT_LT(js.body.size(), 12 * 1024) << "the client script stays small";
    // A name with ".." in it must not lead out of the assets and is answered like an unknown one.
    EXPECT_EQ(browser.open(QStringLiteral("/$/wf/../assets.cpp")).status, 404);
}

// Pages that must work where the browser runs no script.
TEST_F(WebformsForms, EnterFiresTheDefaultButtonAndWithoutOnePostsNothing)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    // Finds the first submit or image button, steps back to the "<" that opens its tag and returns
    // 300 characters from there. The first one matters because browsers use a form's first submit
    // button when Enter is pressed in a box.
    auto firstSubmit = [](const QString& body) {
        const qsizetype at = body.indexOf(QRegularExpression(QStringLiteral("type=\"(submit|image)\"")));
        return body.mid(body.lastIndexOf(QLatin1Char('<'), at), 300);
    };
    EXPECT_TRUE(firstSubmit(browser.last().body).contains(QLatin1String("wf-enter")));
    // If the first submit button is disabled, browsers post nothing on Enter. Without this
    // placeholder, Enter would press whichever real button happened to come first.
    EXPECT_TRUE(firstSubmit(browser.last().body).contains(QLatin1String("disabled"))) << "no box has an action";

    f.setDefaultButton(&f.IWButtonRead);
    // The default button was set on the server, so the page has to be rendered again before the
    // browser knows of it.
    browser.open(QStringLiteral("/probe/"));
    EXPECT_FALSE(firstSubmit(browser.last().body).contains(QLatin1String("disabled")));
    EXPECT_TRUE(browser.last().body.contains(QLatin1String("data-enter=\"IWButtonRead:click\"")));
    browser.type(f.IWEdit1, QStringLiteral("typed"));
    browser.enter();
    EXPECT_EQ(f.IWLabel1.caption(), QStringLiteral("typed|hidden|disabled|readonly|off|-1"));
    // The browser still holds the page with the button enabled, so Enter does post. The server
    // takes the typed text but does not run the event.
    f.IWButtonRead.setEnabled(false);
    f.IWLabel1.setCaption(QString());
    browser.type(f.IWEdit1, QStringLiteral("again"));
    browser.enter();
    EXPECT_TRUE(f.IWLabel1.caption().isEmpty()) << "a disabled default";
    EXPECT_EQ(f.IWEdit1.text(), QStringLiteral("again"));
}

TEST_F(WebformsForms, ABoundBoxChangedByAPostRunsItsClickOnceBeforeThePostsEvent)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    QStringList ran;
    // The handler logs the new state, 1 or 0, which shows that the value is applied before the
    // handler runs.
    f.IWCheckBox1.onAsyncClick([&] { ran << QStringLiteral("box %1").arg(f.IWCheckBox1.isChecked()); });
    f.IWButtonInRegion.onClick([&] { ran << QStringLiteral("button"); });
    browser.check(f.IWCheckBox1, true);
    browser.click(f.IWButtonInRegion);
    EXPECT_EQ(ran, (QStringList{"box 1", "button"}));
    ran.clear();
    // The post says ticked and the server already holds ticked. Only a real change runs the
    // handler, so the button runs alone.
    browser.check(f.IWCheckBox1, true);  // unchanged
    browser.click(f.IWButtonInRegion);
    EXPECT_EQ(ran, QStringList{"button"});
    ran.clear();
    // A script names the box's own event: it runs once.
    browser.check(f.IWCheckBox1, false);
    // Here the box has changed and is also the control named by the event. Both reasons apply, yet
    // the handler must run once.
    browser.click(f.IWCheckBox1);
    EXPECT_EQ(ran, QStringList{"box 0"});
}

TEST_F(WebformsForms, AFullPageMarksTheFocusAndOffersOpenedLinksFirst)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    f.IWButtonInRegion.onClick([&] { f.IWEdit1.setFocus(); });
    const auto& a = browser.click(f.IWButtonInRegion);
    // The order of attributes is not fixed, so both orders are accepted. The [^>]* parts keep a
    // match inside a single tag.
    EXPECT_TRUE(a.body.contains(QRegularExpression(QStringLiteral("<input[^>]*id=\"IWEdit1\"[^>]*autofocus"))) ||
                a.body.contains(QRegularExpression(QStringLiteral("<input[^>]*autofocus[^>]*id=\"IWEdit1\""))));

    browser.type(f.IWEdit1, QStringLiteral("0721"));
    // The same button answers an asynchronous click with a script. In a full page the telephone
    // address has to be there as a link, which works without scripts.
    const auto& b = browser.fire(QStringLiteral("IWButtonTel"), QStringLiteral("click"), {}, false);
    const qsizetype link = b.body.indexOf(QLatin1String("<a href=\"tel:0721\""));
    // A missing link gives -1, which would pass the comparison below, so it must be ruled out
    // first.
    ASSERT_GE(link, 0);
    EXPECT_LT(link, b.body.indexOf(QLatin1String("<form"))) << "not under a long form";
}

TEST_F(WebformsForms, AFocusWithAViewOpensThePageThereWithTheControlFocused)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    f.IWButtonInRegion.onClick([&] { f.IWEdit1.setFocus(f.IWRegion); });
    const auto& a = browser.click(f.IWButtonInRegion);
    // The fragment makes the browser scroll to the region, while autofocus still puts the cursor
    // in the edit box.
    EXPECT_TRUE(a.postedTo.endsWith(QStringLiteral("#IWRegion"))) << a.postedTo.toStdString();
    EXPECT_EQ(f.focusControl(), &f.IWEdit1);
    EXPECT_TRUE(a.body.contains(QRegularExpression(QStringLiteral("<input[^>]*id=\"IWEdit1\"[^>]*autofocus"))) ||
                a.body.contains(QRegularExpression(QStringLiteral("<input[^>]*autofocus[^>]*id=\"IWEdit1\""))));
    // A plain focus opens at the control again.
    f.IWButtonInRegion.onClick([&] { f.IWEdit1.setFocus(); });
    // The view given earlier must not linger: a plain setFocus() replaces it with the control
    // itself.
    EXPECT_TRUE(browser.click(f.IWButtonInRegion).postedTo.endsWith(QStringLiteral("#IWEdit1")));
}

TEST_F(WebformsForms, EveryBoxTellsItsLengthAndTakesNoTextOverTheCap)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    auto rendered = [&](const Control& c) { return f.renderControl(c); };
    EXPECT_TRUE(rendered(f.IWEdit1).contains(QStringLiteral("maxlength=\"1024\""))) << "no design length: the cap";
    EXPECT_TRUE(rendered(f.IWDialog).contains(QStringLiteral("maxlength=\"1024\"")));
    f.IWEdit1.setMaxLength(5);
    EXPECT_TRUE(rendered(f.IWEdit1).contains(QStringLiteral("maxlength=\"5\"")));

    // Over its length but within the cap: taken as it came, and told.
    browser.type(f.IWEdit1, QStringLiteral("abcdefgh"));
    browser.click(f.IWButtonRead);
    // Eight characters against a length of five are kept whole, not cut. exceedsLength() lets a
    // handler tell the user instead of losing text silently.
    EXPECT_EQ(f.IWEdit1.text(), "abcdefgh");
    EXPECT_TRUE(f.IWEdit1.exceedsLength());
    // Over the cap: none of it, the text held before stays.
    const QString over(Edit::kDefaultMaxLength + 1, QLatin1Char('x'));
    browser.type(f.IWEdit1, over);
    browser.click(f.IWButtonRead);
    EXPECT_EQ(f.IWEdit1.text(), "abcdefgh");
    // The text held is still the old one, but the flag speaks of the last post. The three
    // characters posted next clear it.
    EXPECT_TRUE(f.IWEdit1.exceedsLength());
    browser.type(f.IWEdit1, QStringLiteral("abc"));
    browser.click(f.IWButtonRead);
    EXPECT_FALSE(f.IWEdit1.exceedsLength());

    // A dialog's input over the cap: its buttons answer nothing.
    f.IWDialog.show();
    browser.dialogInput(f.IWDialog, over);
    // Button 100 is a valid one, as the second try shows. Only the oversized input stops it, and
    // the dialog stays open for another attempt.
    browser.fire(QStringLiteral("IWDialog"), QStringLiteral("button"), QStringLiteral("100"), true);
    EXPECT_TRUE(f.IWDialog.isShown());
    EXPECT_TRUE(f.IWDialog.inputText().isEmpty());
    browser.dialogInput(f.IWDialog, QStringLiteral("ok"));
    browser.fire(QStringLiteral("IWDialog"), QStringLiteral("button"), QStringLiteral("100"), true);
    EXPECT_FALSE(f.IWDialog.isShown());
    // The caption holds the button, the input and the tick, which is 0 because the box was never
    // ticked.
    EXPECT_EQ(f.IWLabel1.caption(), "100 ok 0");
}

}  // namespace
