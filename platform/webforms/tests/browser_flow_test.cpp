// What a browser user meets beyond single events: Enter in a text box, a
// reload or Back after a full post, a page left open past its session, and
// pages for browsers that run no script.

#include "test_forms.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace vandrel::webforms;
using namespace vandrel::webforms::test;
using vandrel::webforms::testing::Harness;

namespace {

// Two boxes with actions of their own, a region whose boxes share one, a
// box without any, a dialog with an input line, a box whose action is a
// handler of its region's, and the form's default.
class EnterForm : public Form {
public:
    explicit EnterForm(Session& s) : Form(s, QStringLiteral("EnterForm"))
    {
        for (Button* b : {&IWButtonA, &IWButtonB, &IWButtonRegion, &IWButtonForm})
            b->onClick([this, b] { ran << b->name(); });
        IWDialog.onAsyncButtonClick([this](const DialogButtonClick& c) {
            ran << QStringLiteral("dialog %1 %2").arg(c.buttonIndex).arg(c.inputString);
        });
        IWRegionHandler.onEnter([this] { ran << QStringLiteral("handler ") + IWEditHandler.text(); });
        IWEditA.setDefaultButton(&IWButtonA);
        IWEditB.setDefaultButton(&IWButtonB);
        IWRegion1.setDefaultButton(&IWButtonRegion);
        IWDialog.setButtons({QStringLiteral("OK"), QStringLiteral("Cancel")});
        IWDialog.setInput(MessageDialog::Input::Text);
        IWPassword.setPassword(true);
        IWPassword.setDefaultButton(&IWButtonA);
    }

    Edit IWEditA{*this, QStringLiteral("IWEditA")};
    Edit IWEditB{*this, QStringLiteral("IWEditB")};
    Edit IWPassword{*this, QStringLiteral("IWPassword")};
    Region IWRegion1{*this, QStringLiteral("IWRegion1")};
    Edit IWEditInRegion1{IWRegion1, QStringLiteral("IWEditInRegion1")};
    Edit IWEditInRegion2{IWRegion1, QStringLiteral("IWEditInRegion2")};
    Edit IWEditPlain{*this, QStringLiteral("IWEditPlain")};
    Region IWRegionHandler{*this, QStringLiteral("IWRegionHandler")};
    Edit IWEditHandler{IWRegionHandler, QStringLiteral("IWEditHandler")};
    MessageDialog IWDialog{*this, QStringLiteral("IWDialog")};
    Button IWButtonA{*this, QStringLiteral("IWButtonA")};
    Button IWButtonB{*this, QStringLiteral("IWButtonB")};
    Button IWButtonRegion{IWRegion1, QStringLiteral("IWButtonRegion")};
    Button IWButtonForm{*this, QStringLiteral("IWButtonForm")};
    QStringList ran;
};

class WebformsBrowserFlow : public ::testing::Test {
protected:
    WebformsBrowserFlow()
    {
        installProbe(app);
        app.mapPath<EnterForm>(QStringLiteral("/enter/"));
        app.setHooks(&hooks);
    }

    // A raw request, as a browser sends it, with the harness's cookies.
    HttpResponse request(const QString& method, const QString& path, const QByteArray& body = {},
                         const QHash<QString, QString>& headers = {})
    {
        HttpRequest rq;
        rq.method = method;
        rq.path = path;
        rq.port = 8080;
        rq.body = body;
        rq.headers = headers;
        rq.headers.insert(QStringLiteral("host"), QStringLiteral("localhost:8080"));
        QStringList jar;
        for (auto it = browser.cookies().begin(); it != browser.cookies().end(); ++it)
            jar << it.key() + QLatin1Char('=') + it.value();
        rq.headers.insert(QStringLiteral("cookie"), jar.join(QStringLiteral("; ")));
        if (method == QLatin1String("POST"))
            rq.headers.insert(QStringLiteral("content-type"), QStringLiteral("application/x-www-form-urlencoded"));
        return app.handle(rq);
    }

    // The hidden fields of the current page, and more.
    QByteArray pageFields(const QString& more) const
    {
        Session* s = browser.session();
        Form* f = s->currentForm();
        return (QStringLiteral("__track=") + s->trackId() + QStringLiteral("&__form=") + f->className() +
                QStringLiteral("&__fid=") + QString::number(f->id()) + QStringLiteral("&__seq=") +
                QString::number(s->renderSequence()) + QLatin1Char('&') + more)
            .toUtf8();
    }

    Application app;
    RecordingHooks hooks;
    Harness browser{app};
};

TEST_F(WebformsBrowserFlow, AFullPostIsAnsweredByARedirectToThePageSoThatReloadAndBackRunNothing)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    int tels = 0;
    f.IWButtonTel.onClick([&] {
        ++tels;
        f.session().addLocation(QStringLiteral("tel:0721"));
    });
    const QByteArray post = pageFields(QStringLiteral("__ev=IWButtonTel%3Aclick"));
    const HttpResponse answer = request(QStringLiteral("POST"), QStringLiteral("/probe/"), post);
    EXPECT_EQ(answer.status, 303);
    EXPECT_EQ(answer.header("Location"), "http://localhost:8080/probe/");
    EXPECT_TRUE(answer.body.empty());
    EXPECT_EQ(tels, 1);
    EXPECT_EQ(f.renders, 1) << "the page renders when the browser loads it";

    // The page the browser is sent to offers what the post opened, once.
    const HttpResponse page = request(QStringLiteral("GET"), QStringLiteral("/probe/"));
    EXPECT_EQ(page.kind, AnswerKind::Page);
    EXPECT_NE(page.body.find("<a href=\"tel:0721\""), std::string::npos);
    // A reload (or Back) is that GET again: nothing runs, the link is gone.
    const HttpResponse again = request(QStringLiteral("GET"), QStringLiteral("/probe/"));
    EXPECT_EQ(again.body.find("tel:0721"), std::string::npos);
    EXPECT_EQ(tels, 1);
    EXPECT_EQ(f.renders, 3);

    // A forged post is still refused; an asynchronous one still answers
    // with the changes.
    EXPECT_EQ(request(QStringLiteral("POST"), QStringLiteral("/probe/"), "__ev=IWButtonTel%3Aclick").status, 403);
    browser.type(f.IWEdit1, QStringLiteral("x"));
    EXPECT_EQ(browser.click(f.IWButtonRead).kind, AnswerKind::Changes);
}

// Every rendering the browser gets carries the render sequence it posts
// back; a post from a rendering answered since runs nothing, takes nothing
// and gets the page as it is now.
TEST_F(WebformsBrowserFlow, APostFromAPageAnsweredSinceRunsNothingAndGetsThePageAsItIsNow)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    const auto seqOf = [](const QString& page) {
        return QRegularExpression(QStringLiteral("name=\"__seq\" value=\"(\\d+)\"")).match(page).captured(1);
    };
    ASSERT_EQ(seqOf(browser.last().body), QString::number(browser.session()->renderSequence()));

    // Asynchronous: each answer gives the page its next number.
    browser.type(f.IWEdit1, QStringLiteral("first"));
    const auto& read = browser.click(f.IWButtonRead);
    EXPECT_EQ(read.json.value(QStringLiteral("q")).toInteger(), qint64(browser.session()->renderSequence()));
    EXPECT_TRUE(f.IWLabel1.caption().startsWith(QLatin1String("first|")));
    f.IWEdit1.setText(QString());
    f.IWLabel1.setCaption(QString());
    EXPECT_TRUE(browser.repost().reload);
    EXPECT_TRUE(f.IWLabel1.caption().isEmpty()) << "no event ran";
    EXPECT_TRUE(f.IWEdit1.text().isEmpty()) << "no value was taken";
    EXPECT_EQ(browser.open(QStringLiteral("/probe/")).kind, AnswerKind::Page);
    EXPECT_EQ(seqOf(browser.last().body), QString::number(browser.session()->renderSequence()));

    // Full posts: twice before the browser loads the page (a double click
    // without script). The second is sent to the page, which offers what
    // the first opened.
    int tels = 0;
    f.IWButtonTel.onClick([&] {
        ++tels;
        f.session().addLocation(QStringLiteral("tel:0721"));
    });
    const QByteArray post = pageFields(QStringLiteral("__ev=IWButtonTel%3Aclick"));
    EXPECT_EQ(request(QStringLiteral("POST"), QStringLiteral("/probe/"), post).status, 303);
    const HttpResponse again = request(QStringLiteral("POST"), QStringLiteral("/probe/"), post);
    EXPECT_EQ(again.status, 303);
    EXPECT_EQ(again.header("Location"), "http://localhost:8080/probe/");
    EXPECT_EQ(tels, 1);
    EXPECT_NE(request(QStringLiteral("GET"), QStringLiteral("/probe/")).body.find("<a href=\"tel:0721\""),
              std::string::npos);

    // An answer that leaves the page where it is (a file) keeps it current.
    f.filePath = QStringLiteral("/srv/Setup Client Vandrel V1.5.exe");
    EXPECT_EQ(browser.click(f.IWButtonFile).filePath, f.filePath);
    EXPECT_EQ(browser.repost().filePath, f.filePath);
}

// A redirect names this site by the scheme and Host the browser used, and
// only when that Host is a host name or address (with a port): anything
// else keeps the path alone, so no Host sends the browser elsewhere.
TEST_F(WebformsBrowserFlow, ARedirectNamesTheHostTheBrowserAskedAndNoOther)
{
    hooks.redirectEverything = QStringLiteral("/probe/");
    const struct {
        const char* host;
        bool secure;
        const char* location;
    } rows[] = {
        {"localhost:8080", false, "http://localhost:8080/probe/"},
        {"phonebook.example.com", true, "https://phonebook.example.com/probe/"},
        {"10.0.0.5:8090", true, "https://10.0.0.5:8090/probe/"},
        {"[::1]:8080", false, "http://[::1]:8080/probe/"},
        {"", false, "/probe/"},
        {"evil.example/x", false, "/probe/"},
        {"evil.example@host", false, "/probe/"},
        {"evil.example:80@host", false, "/probe/"},
        {"host:0", false, "/probe/"},
        {"host:99999", false, "/probe/"},
        {"host:", false, "/probe/"},
        {"two words", false, "/probe/"},
        {".host", false, "/probe/"},
        {"[::1", false, "/probe/"},
        {"[::1]x", false, "/probe/"},
        {"[evil.example]", false, "/probe/"},
        {"h\xc3\xb6st", false, "/probe/"},
    };
    for (const auto& r : rows) {
        HttpRequest rq;
        rq.path = QStringLiteral("/old/");
        rq.port = 8080;
        rq.secure = r.secure;
        if (*r.host)
            rq.headers.insert(QStringLiteral("host"), QString::fromUtf8(r.host));
        EXPECT_EQ(app.handle(rq).header("Location"), r.location) << r.host;
    }
    // What is no path of this site is left as it is.
    for (const char* elsewhere : {"//evil.example/x", "/\\evil.example/x", "https://elsewhere.example/"}) {
        hooks.redirectEverything = QString::fromLatin1(elsewhere);
        HttpRequest rq;
        rq.path = QStringLiteral("/old/");
        rq.headers.insert(QStringLiteral("host"), QStringLiteral("localhost:8080"));
        EXPECT_EQ(app.handle(rq).header("Location"), elsewhere);
    }
}

TEST_F(WebformsBrowserFlow, AFocusGivenByThePostIsWhereThePageOpens)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    f.IWButtonInRegion.onClick([&] { f.IWEdit1.setFocus(); });
    browser.click(f.IWButtonInRegion);
    EXPECT_EQ(browser.last().postedTo, QStringLiteral("/probe/#IWEdit1"));
    EXPECT_EQ(browser.last().kind, AnswerKind::Page);
    browser.fire(QStringLiteral("IWButtonCookie"), QStringLiteral("click"), {}, false);
    EXPECT_EQ(browser.last().postedTo, QStringLiteral("/probe/")) << "a post that moves no focus";
}

// Enter where the browser runs no script: the browser names no box, the
// boxes the post changed tell the action.
TEST_F(WebformsBrowserFlow, EnterWithoutScriptRunsTheActionOfTheBoxTypedInto)
{
    browser.setScript(false);
    auto& f = browser.open<EnterForm>(QStringLiteral("/enter/"));
    f.IWDialog.show();
    struct Case {
        const char* what;
        std::vector<std::pair<Edit*, QString>> typed;
        QString dialogInput;
        QStringList ran;
    };
    const Case cases[] = {
        {"a box's own action", {{&f.IWEditA, "a"}}, {}, {"IWButtonA"}},
        {"another box's", {{&f.IWEditB, "b"}}, {}, {"IWButtonB"}},
        {"a region's, for either of its boxes", {{&f.IWEditInRegion2, "r"}}, {}, {"IWButtonRegion"}},
        {"two boxes of one region", {{&f.IWEditInRegion1, "1"}, {&f.IWEditInRegion2, "2"}}, {}, {"IWButtonRegion"}},
        {"a password", {{&f.IWPassword, "secret"}}, {}, {"IWButtonA"}},
        {"boxes with different actions", {{&f.IWEditA, "x"}, {&f.IWEditB, "y"}}, {}, {}},
        {"a box without an action", {{&f.IWEditPlain, "p"}}, {}, {}},
        {"a region's handler", {{&f.IWEditHandler, "h"}}, {}, {"handler h"}},
        {"a dialog's input: its first button", {}, "0721", {"dialog 100 0721"}},
        {"nothing changed, several actions", {}, {}, {}},
    };
    for (const Case& c : cases) {
        f.ran.clear();
        for (const auto& [edit, text] : c.typed)
            browser.type(*edit, text);
        if (!c.dialogInput.isEmpty())
            browser.dialogInput(f.IWDialog, c.dialogInput);
        browser.enter();
        EXPECT_EQ(f.ran, c.ran) << c.what;
        EXPECT_EQ(browser.last().kind, AnswerKind::Page) << c.what;
        for (const auto& [edit, text] : c.typed) {
            if (!edit->isPassword()) {
                EXPECT_EQ(edit->text(), text) << c.what << ": what was typed is kept";
            }
        }
    }

    // With one action on the page, an Enter that changed nothing runs it;
    // the form's default covers every box that names none.
    f.setDefaultButton(&f.IWButtonForm);
    for (Control* c : std::initializer_list<Control*>{&f.IWEditA, &f.IWEditB, &f.IWPassword, &f.IWRegion1,
                                                      &f.IWRegionHandler, &f.IWDialog})
        c->setVisible(false);
    f.ran.clear();
    browser.enter();
    EXPECT_EQ(f.ran, QStringList{"IWButtonForm"});
    // An action whose control cannot be used runs nothing.
    f.IWButtonForm.setEnabled(false);
    f.ran.clear();
    browser.type(f.IWEditPlain, QStringLiteral("q"));
    browser.enter();
    EXPECT_TRUE(f.ran.isEmpty());
}

TEST_F(WebformsBrowserFlow, ThePageNamesEachBoxsActionAndEnterPostsNothingWhereNoBoxHasOne)
{
    auto& f = browser.open<EnterForm>(QStringLiteral("/enter/"));
    const QString body = browser.last().body;
    auto element = [&](const QString& id) {
        const QRegularExpression re(QStringLiteral("<[a-z]+ id=\"%1\"[^>]*>").arg(id));
        return re.match(body).captured(0);
    };
    EXPECT_TRUE(element("IWEditA").contains("data-enter=\"IWButtonA:click\""));
    EXPECT_TRUE(element("IWRegion1").contains("data-enter=\"IWButtonRegion:click\""));
    EXPECT_FALSE(element("IWEditInRegion1").contains("data-enter")) << "the region says it for its boxes";
    EXPECT_TRUE(element("IWRegionHandler").contains("data-enter=\"IWRegionHandler:enter\" data-enter-m=\"s\""));
    EXPECT_EQ(f.enterEventOf(f.IWEditInRegion1), QStringLiteral("IWButtonRegion:click"));
    EXPECT_EQ(f.enterEventOf(f.IWDialog), QStringLiteral("IWDialog:button:100"));
    EXPECT_TRUE(f.enterEventOf(f.IWEditPlain).isEmpty());
    const QString enter = QRegularExpression(QStringLiteral("<input[^>]*class=\"wf-enter\"[^>]*>")).match(body).captured(0);
    EXPECT_TRUE(enter.contains("name=\"__enter\""));
    EXPECT_FALSE(enter.contains("disabled"));

    // No box with an action: the browser's Enter finds the first submit
    // control disabled and posts nothing (a password typed stays typed).
    for (Edit* e : {&f.IWEditA, &f.IWEditB, &f.IWPassword})
        e->setReadOnly(true);
    f.IWRegion1.setVisible(false);
    f.IWRegionHandler.setEnabled(false);
    browser.open(QStringLiteral("/enter/"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<input[^>]*class=\"wf-enter\"[^>]*disabled"))
                    .match(browser.last().body)
                    .hasMatch());
}

TEST_F(WebformsBrowserFlow, WithoutScriptHiddenControlsAreNotSentAndTheControlsComeInRows)
{
    auto& f = browser.open<ProbeForm>(QStringLiteral("/probe/"));
    EXPECT_TRUE(browser.last().body.contains("id=\"IWEditHidden\"")) << "a browser with script gets everything";
    f.IWLabel1.setBounds(10, 40, 100, 20);
    f.IWEdit1.setBounds(10, 10, 100, 20);
    f.IWLabel2.setBounds(120, 10, 100, 20);
    browser.setScript(false);
    browser.fire(QStringLiteral("IWButtonCookie"), QStringLiteral("click"), {}, false);
    const QString body = browser.last().body;
    EXPECT_FALSE(body.contains("IWEditHidden"));
    EXPECT_FALSE(body.contains("id=\"IWDialog\"")) << "a hidden dialog";
    EXPECT_TRUE(body.contains("id=\"IWEditDisabled\""));
    EXPECT_TRUE(f.leftOutHidden());

    // Every control here has a place: they come by rows, a blank between
    // two side by side, a line break (hidden by the style sheet) before a
    // control under the one before.
    f.IWLabel1.setCaption(QStringLiteral("under"));
    for (Control* c : f.controls())
        if (c->top() < 0)
            c->setBounds(300, 300 + c->left(), 10, 10);
    browser.open(QStringLiteral("/probe/"));
    const QString rows = browser.last().body;
    const qsizetype edit = rows.indexOf("id=\"IWEdit1\""), beside = rows.indexOf("id=\"IWLabel2\""),
                    under = rows.indexOf("id=\"IWLabel1\"");
    ASSERT_TRUE(edit >= 0 && beside >= 0 && under >= 0);
    EXPECT_LT(edit, beside);
    EXPECT_LT(beside, under);
    EXPECT_TRUE(rows.mid(beside, under - beside).contains("<br class=\"wf-sep\"><")) << rows.mid(beside, under - beside).toStdString();
    EXPECT_TRUE(rows.mid(edit, beside - edit).contains("> <")) << rows.mid(edit, beside - edit).toStdString();

    // The script's first post after such a page loads it whole again.
    browser.setScript(true);
    browser.type(f.IWEdit1, QStringLiteral("x"));
    EXPECT_TRUE(browser.click(f.IWButtonRead).reload);
    browser.open(QStringLiteral("/probe/"));
    EXPECT_TRUE(browser.last().body.contains("id=\"IWEditHidden\""));
    EXPECT_EQ(browser.click(f.IWButtonRead).kind, AnswerKind::Changes);
}

// A page left open past the end of its session: its post starts a new
// session on the entry's first form and runs there, when it is that form's.
TEST_F(WebformsBrowserFlow, APostOfTheEntrysFirstFormOutlivingItsSessionRunsOnANewOne)
{
    struct Case {
        const char* what;
        QString form;
        QHash<QString, QString> headers;
        bool async;
        bool runs;
    };
    const Case cases[] = {
        {"the entry's form", QStringLiteral("ProbeForm"), {}, false, true},
        {"from this site", QStringLiteral("ProbeForm"), {{"origin", "http://localhost:8080"}}, false, true},
        {"by its referrer", QStringLiteral("ProbeForm"), {{"referer", "http://LOCALHOST:8080/probe/"}}, false, true},
        {"another site's", QStringLiteral("ProbeForm"), {{"origin", "http://evil.example"}}, false, false},
        {"another port's", QStringLiteral("ProbeForm"), {{"origin", "http://localhost:9090"}}, false, false},
        {"a later form", QStringLiteral("SecondForm"), {}, false, false},
        {"asynchronous", QStringLiteral("ProbeForm"), {}, true, false},
    };
    for (const Case& c : cases) {
        browser.open(QStringLiteral("/probe/"));
        const QString old = browser.session()->id();
        browser.advance(std::chrono::minutes(2));
        ASSERT_EQ(browser.session(), nullptr) << c.what;
        const int timedOut = hooks.timedOut;
        for (const char* header : {"origin", "referer"})
            browser.setHeader(QLatin1String(header), c.headers.value(QLatin1String(header)));
        PostedValues fields;
        for (const auto& [name, value] : std::initializer_list<std::pair<QString, QString>>{
                 {"__track", "stale"}, {"__fid", "1"}, {"IWEdit1", "typed"}, {"__ev", "IWButtonRead:click"},
                 {"__form", c.form}, {"__js", "1"}})
            fields.set(name, value);
        if (c.async)
            fields.set(QStringLiteral("__async"), QStringLiteral("1"));
        browser.post(fields);
        if (!c.runs) {
            EXPECT_EQ(hooks.timedOut, timedOut + 1) << c.what;
            EXPECT_EQ(browser.session(), nullptr) << c.what;
            continue;
        }
        EXPECT_EQ(browser.last().postedTo, QStringLiteral("/probe/")) << c.what;
        ASSERT_NE(browser.session(), nullptr) << c.what;
        EXPECT_NE(browser.session()->id(), old) << c.what;
        auto& f = browser.form<ProbeForm>();
        EXPECT_EQ(f.created, 1) << c.what;
        EXPECT_EQ(f.IWLabel1.caption(), QStringLiteral("typed|hidden|disabled|readonly|off|-1")) << c.what;
    }
}

}  // namespace
