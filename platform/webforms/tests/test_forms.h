/*
 * Forms, hooks and helpers shared by the tests. installProbe() maps the three forms to their
 * paths, and RecordingHooks counts what the server reports and gives each new session a UserData.
 * ProbeForm's handlers mostly report through label captions or session calls that a test can check
 * afterwards, while SecondForm asks for a logon that the hooks decide from UserData. GateForm
 * holds a request inside its handler until a test opens it. Some counters and all of the gate's
 * flags are static, so they outlive single tests and have to be reset or compared by difference.
 */
#pragma once

#include "webforms/demo/demo_form.h"
#include "webforms/testing/harness.h"
#include "webforms/webforms.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

namespace vandrel::webforms::test {

struct UserData : SessionData {
    bool loggedOn = false;
    int created = 0;
    // Raised in the constructor and lowered in the destructor, so it shows whether session data
    // was freed. It is atomic because sessions may end on another thread, such as the janitor's.
    static inline std::atomic<int> alive{0};
    UserData() { ++alive; }
    ~UserData() override { --alive; }
};

// Counts what the server hooks saw.
struct RecordingHooks : ServerHooks {
    int newSessions = 0;
    int ended = 0;
    int exceptions = 0;
    int timedOut = 0;
    QString lastException;
    QString backSubmitted;
    QString backCurrent;
    QString redirectEverything;  // before-dispatch: redirect every "/old/" request here

    // Returning true means the reply is already filled in and no form is to run. With
    // redirectEverything empty, each request passes through.
    bool beforeDispatch(const Request& rq, Reply& reply) override
    {
        if (!redirectEverything.isEmpty() && rq.path().startsWith(QLatin1String("/old/"))) {
            reply.redirect(redirectEverything);
            return true;
        }
        return false;
    }
    void newSession(Session& s) override
    {
        ++newSessions;
        // The session takes ownership, so the data lives as long as the session keeps it.
        s.setData(std::make_unique<UserData>());
    }
    // Records the message, then ends the session with a page of its own, so a test can tell this
    // answer from the library's.
    void pageException(Session& s, const QString& what) override
    {
        ++exceptions;
        lastException = what;
        s.terminate(QStringLiteral("<b>Error page</b>"));
    }
    void sessionTimedOut(const Request&, Reply& reply) override
    {
        ++timedOut;
        reply.setHtml(QStringLiteral("timed out"));
    }
    // Keeps both names for the test, then answers by a redirect; true tells the library that the
    // case has been handled.
    bool backButton(Session& s, const QString& submitted, const QString& current) override
    {
        backSubmitted = submitted;
        backCurrent = current;
        s.redirect(QStringLiteral("/back/"));
        return true;
    }
    // A session may have no data attached; the first test then yields false before the pointer is
    // used.
    bool isLoggedOn(Session& s) override { return s.data<UserData>() && s.data<UserData>()->loggedOn; }
    void sessionEnded(Session&) override { ++ended; }
};

// Named by ProbeForm's handlers ahead of its definition.
class SecondForm;

// A form with one control of each kind the tests need.
class ProbeForm : public Form {
public:
    // The member controls are already built when this body runs, so handlers and starting states
    // can be set on them. Several actions exist twice, as a full submit and as an async click, to
    // compare the two ways.
    explicit ProbeForm(Session& s) : Form(s, QStringLiteral("ProbeForm"))
    {
        IWButtonShow.onClick([this] { show<SecondForm>(); });
        IWButtonShowAsync.onAsyncClick([this] { show<SecondForm>(); });
        IWButtonThrow.onAsyncClick([] { throw std::runtime_error("handler failed"); });
        IWButtonCookie.onClick([this] {
            session().setCookie(QStringLiteral("Trovel_Vandrel_Language"), QStringLiteral("1"), 3600);
            // The value holds a semicolon and a space, which a cookie value cannot carry as they
            // stand.
            session().setCookie(QStringLiteral("Trovel_Vandrel_Browser"), QStringLiteral("Safari Mobile; x"), 1);
        });
        IWButtonEnd.onClick([this] {
            // The cookie is set first, while the session is still open, and belongs to the same
            // answer as the redirect.
            session().setCookie(QStringLiteral("Trovel_Vandrel_Device"), QStringLiteral("-1"), 3600);
            session().terminateAndRedirect(QStringLiteral("http://localhost:8080"));
        });
        IWButtonFile.onClick([this] { session().sendFile(filePath); });
        IWButtonFileAsync.onAsyncClick([this] { session().sendFile(filePath, true); });
        IWButtonTel.onAsyncClick([this] { session().addLocation(QStringLiteral("tel:") + IWEdit1.text()); });
        // Puts the state of six controls into one caption, which shows what posted values were
        // taken over. With "abc" typed, the box ticked and the second entry chosen it reads
        // "abc|hidden|disabled|readonly|on|1"; a changed second, third or fourth part means that a
        // control closed to input accepted some.
        IWButtonRead.onAsyncClick([this] {
            IWLabel1.setCaption(IWEdit1.text() + QLatin1Char('|') + IWEditHidden.text() + QLatin1Char('|') +
                                IWEditDisabled.text() + QLatin1Char('|') + IWEditReadOnly.text() + QLatin1Char('|') +
                                (IWCheckBox1.isChecked() ? QStringLiteral("on") : QStringLiteral("off")) +
                                QLatin1Char('|') + QString::number(IWCombo.itemIndex()));
        });
        IWList.onAsyncItemClick([this](int i) { IWLabel1.setCaption(QStringLiteral("item %1").arg(i)); });
        IWPopup.onAsyncButtonClick([this](int i) { IWLabel1.setCaption(QStringLiteral("popup %1").arg(i)); });
        IWDialog.onAsyncButtonClick([this](const DialogButtonClick& c) {
            IWLabel1.setCaption(QStringLiteral("%1 %2 %3").arg(c.buttonIndex).arg(c.inputString).arg(c.inputCheck));
            IWDialog.hide();
        });
        IWTimer1.onAsyncTimer([this] { IWLabel1.setCaption(QStringLiteral("tick")); });
        // Hidden, disabled and read-only are the three states in which a user cannot type into an
        // edit; each has its own control here.
        IWEditHidden.setVisible(false);
        IWEditDisabled.setEnabled(false);
        IWEditReadOnly.setReadOnly(true);
        IWCombo.setItems({QStringLiteral("a"), QStringLiteral("b")});
        IWList.addItem({QStringLiteral("Header"), {}, {}, true, false, 0, {}});
        IWList.addItem({QStringLiteral("One"), {}, {}, false, true, 1, {}});
        IWPopup.setButtonCount(3);
        IWDialog.setButtons({QStringLiteral("Yes"), QStringLiteral("No")});
        IWDialog.setInput(MessageDialog::Input::Text);
        IWDialog.setVerificationVisible(true);
    }
    ~ProbeForm() override { ++destroyed; }
    void IWAppFormCreate() override { ++created; }
    void IWAppFormRender() override { ++renders; }

    Label IWLabel1{*this, QStringLiteral("IWLabel1")};
    // No handler in this form writes to it, so it can stand for a control that must not turn up
    // among the changes.
    Label IWLabel2{*this, QStringLiteral("IWLabel2"), QStringLiteral("unchanged")};
    Edit IWEdit1{*this, QStringLiteral("IWEdit1")};
    Edit IWEditHidden{*this, QStringLiteral("IWEditHidden"), QStringLiteral("hidden")};
    Edit IWEditDisabled{*this, QStringLiteral("IWEditDisabled"), QStringLiteral("disabled")};
    Edit IWEditReadOnly{*this, QStringLiteral("IWEditReadOnly"), QStringLiteral("readonly")};
    CheckBox IWCheckBox1{*this, QStringLiteral("IWCheckBox1"), QStringLiteral("Box")};
    ComboBox IWCombo{*this, QStringLiteral("IWCombo")};
    Button IWButtonRead{*this, QStringLiteral("IWButtonRead")};
    Button IWButtonShow{*this, QStringLiteral("IWButtonShow")};
    Button IWButtonShowAsync{*this, QStringLiteral("IWButtonShowAsync")};
    Button IWButtonThrow{*this, QStringLiteral("IWButtonThrow")};
    Button IWButtonCookie{*this, QStringLiteral("IWButtonCookie")};
    Button IWButtonEnd{*this, QStringLiteral("IWButtonEnd")};
    Button IWButtonTel{*this, QStringLiteral("IWButtonTel")};
    Button IWButtonFile{*this, QStringLiteral("IWButtonFile")};
    Button IWButtonFileAsync{*this, QStringLiteral("IWButtonFileAsync")};
    // Read when a file button is clicked and not when the form is built, so a test sets it after
    // opening the page.
    QString filePath;
    Region IWRegion{*this, QStringLiteral("IWRegion")};
    // Takes IWRegion as its parent, so the region must be declared before it.
    Button IWButtonInRegion{IWRegion, QStringLiteral("IWButtonInRegion")};
    PhoneList IWList{*this, QStringLiteral("IWList")};
    PhonePopup IWPopup{*this, QStringLiteral("IWPopup")};
    MessageDialog IWDialog{*this, QStringLiteral("IWDialog")};
    Timer IWTimer1{*this, QStringLiteral("IWTimer1"), 100};

    int created = 0;
    int renders = 0;
    // Static, because it is read when the form itself is gone. Nothing here resets it, so compare
    // it with an earlier value.
    static inline int destroyed = 0;
};

class SecondForm : public Form {
public:
    explicit SecondForm(Session& s) : Form(s, QStringLiteral("SecondForm")) {}
    // Makes access depend on isLoggedOn(), which RecordingHooks answers from the session's
    // UserData.
    bool needsLogon() const override { return true; }
    Label IWLabelSecond{*this, QStringLiteral("IWLabelSecond"), QStringLiteral("second")};
};

// Blocks inside its handler until released, counting how many requests of
// its session are inside at once.
class GateForm : public Form {
public:
    explicit GateForm(Session& s) : Form(s, QStringLiteral("GateForm"))
    {
        IWButtonGate.onAsyncClick([this] {
            // The count includes this request, so a value of 2 means that another one is inside as
            // well.
            const int now = ++inside;
            int seen = maxInside.load();
            // Raises maxInside without a lock. A failed exchange loads the current value into
            // seen: with now at 2 and seen at 1 the loop retries only while the stored value is
            // still below 2.
            while (now > seen && !maxInside.compare_exchange_weak(seen, now)) {
            }
            {
                // The flag is set and announced under the mutex, and wait_for releases the mutex
                // while sleeping, so the test can then take it to read entered and set open.
                std::unique_lock lock(mutex);
                entered = true;
                wake.notify_all();
                // Goes on after 20 seconds even if nobody opens the gate, so a failing test does
                // not block its thread for good.
                wake.wait_for(lock, std::chrono::seconds(20), [] { return open; });
            }
            --inside;
            IWLabelCount.setCaption(QString::number(++count));
        });
    }
    Button IWButtonGate{*this, QStringLiteral("IWButtonGate")};
    Label IWLabelCount{*this, QStringLiteral("IWLabelCount")};
    // A plain int, changed after the gate's mutex is released; it relies on the session letting in
    // one request at a time.
    int count = 0;

    // Atomic because the handler changes these two outside the mutex. They are static so that
    // requests are counted across threads and forms.
    static inline std::atomic<int> inside{0};
    static inline std::atomic<int> maxInside{0};
    static inline std::mutex mutex;
    static inline std::condition_variable wake;
    // Both flags are guarded by mutex while a handler may be running. They keep their last values,
    // so a test sets them to false before each new round.
    static inline bool entered = false;
    static inline bool open = false;
};

// The text between two marks of an answer (a hidden field's value).
inline QString between(const std::string& body, const QString& before, const QString& after)
{
    const QString text = QString::fromStdString(body);
    const qsizetype start = text.indexOf(before);
    // A missing first mark gives an empty string, which callers can test for.
    if (start < 0)
        return {};
    const qsizetype from = start + before.size();
    // The end is searched for only after the first mark, so an equal character earlier on does not
    // matter. With the marks value=" and " the text value="7" gives 7. The second mark is expected
    // to follow.
    return text.mid(from, text.indexOf(after, from) - from);
}

// Call this before opening a page on the application. Each path is an entry point: the first
// request to it starts a session on the form mapped there.
inline void installProbe(Application& app)
{
    app.mapPath<ProbeForm>(QStringLiteral("/probe/"));
    app.mapPath<SecondForm>(QStringLiteral("/second/"));
    app.mapPath<GateForm>(QStringLiteral("/gate/"));
}

}  // namespace vandrel::webforms::test
