#include "posted_pages_fuzz.h"

#include "androidpad/tests/androidpad_fixture.h"
#include "androidphone/tests/androidphone_fixture.h"
#include "ipad/tests/ipad_fixture.h"
#include "iphone/tests/iphone_fixture.h"
#include "phonetext/tests/phonetext_fixture.h"
#include "smartphone/tests/smartphone_fixture.h"
#include "tablet/tests/tablet_fixture.h"
#include "tablettext/tests/tablettext_fixture.h"

#include "webforms/request.h"

#include <chrono>

namespace vandrel::pages {

namespace {

using namespace vandrel::pages::test;

// The server as the page tests run it, made once for the whole run.
struct World {
    QCoreApplication* app = vandrel::test::ensureApp();
    CoreFolder folder;
    core::TDataConnection data;
    wf::Application web{core::TIWServerController::Settings()};
    core::TIWServerController controller{web};
    wf::testing::Harness browser{web};
    std::int64_t throttleNow = 0;

    World()
    {
        data.StartApp(folder.appFolder());
        data.TMstart.stop();
        data.TMCheckClients.stop();
        data.TMCheck.stop();
        data.AppStarted = true;
        // No guess waits: every input logs on afresh.
        data.logonThrottle().setClock([this] { return throttleNow += 3600 * 1000; });
        core::DataConnection = &data;
        registerPageFamilies(controller);
        for (int book = 1; book <= 3; ++book)
            folder.phonebookExec(QStringLiteral("INSERT INTO %1 (C0, C1, C5, C20, CNP) VALUES ('Ana Pop', 'Firma', "
                                                "'0721000000', ?, ?)")
                                     .arg(PhonebookTable(book)),
                                 {book == kPersonalAgenda ? QStringLiteral("1") : QStringLiteral("0"),
                                  QStringLiteral("10%1").arg(book)});
    }

    // The user, as the last input may have changed or deleted him.
    void resetUser()
    {
        static const QVariantList values{GetPassword(QStringLiteral("pw")), [] {
                                             Rights rights;
                                             rights.desk = QStringLiteral("201");
                                             return rights.text();
                                         }(),
                                         Options().text()};
        core::DbOperation op = data.database();
        QSqlQuery q = op.query();
        op.exec(q, QStringLiteral("DELETE FROM Users"));
        q.prepare(QStringLiteral("INSERT INTO Users (C0, C1, C2, C3, C4, C5, CNP) VALUES ('ion', ?, 'Ion Pop', "
                                 "'Administrator', ?, ?, '1')"));
        for (const QVariant& v : values)
            q.addBindValue(v);
        op.exec(q);
        data.UserChanged(QStringLiteral("1"));
    }
};

World& world()
{
    static auto* w = new World;
    return *w;
}

template <class Pages>
void logOn(wf::testing::Harness& browser)
{
    browser.setUserAgent(QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
                                        "Chrome/120.0 Safari/537.36"));
    if constexpr (requires { Pages::prepareBrowser(browser); })
        Pages::prepareBrowser(browser);
    auto& logon = browser.open<typename Pages::Logon>(QLatin1String(Pages::kPath));
    browser.type(logon.TIWUserName, QStringLiteral("ion"));
    browser.type(logon.TIWPassword, QStringLiteral("pw"));
    browser.click(Pages::logonButton(logon));
}

using LogOn = void (*)(wf::testing::Harness&);
constexpr LogOn kFamilies[] = {logOn<IPhonePages>,      logOn<IPadPages>,         logOn<AndroidPadPages>,
                               logOn<AndroidPhonePages>, logOn<SmartPhonePages>,  logOn<TabletPages>,
                               logOn<PhoneTextPages>,    logOn<TabletTextPages>};

}  // namespace

void fuzzPostedPages(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    World& w = world();
    wf::testing::Harness& browser = w.browser;
    // The sessions of the last input time out; a new browser comes.
    browser.advance(std::chrono::hours(48));
    for (const QString& name : browser.cookies().keys())
        browser.removeCookie(name);
    w.resetUser();
    kFamilies[data[0] % std::size(kFamilies)](browser);

    const QByteArray posts(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    for (const QByteArray& line : posts.split('\n')) {
        wf::Session* s = browser.session();
        if (!s)
            return;
        wf::PostedValues fields;
        if (wf::Form* f = s->currentForm()) {
            fields.set(QStringLiteral("__track"), s->trackId());
            fields.set(QStringLiteral("__form"), f->className());
            fields.set(QStringLiteral("__fid"), QString::number(f->id()));
            fields.set(QStringLiteral("__seq"), QString::number(s->renderSequence()));
        }
        for (const auto& [name, value] : wf::parseUrlEncoded(line))
            fields.set(name, value);
        browser.post(fields);
    }
}

}  // namespace vandrel::pages
