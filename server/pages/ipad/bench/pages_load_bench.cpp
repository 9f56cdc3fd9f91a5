// Real page events over loopback HTTP, at 10 and 100 keep-alive sessions at
// once, each session a browser that logged on through the iPad logon page:
// a click on the desktop's DSS page keys, a click on an item of the common
// agenda's list (1 000 contacts, windows of 30), and the title bar's next and
// previous window. Every event is posted as the page script posts it (all
// the form's fields, asynchronous). Beside them, measured in the same run,
// the bare Beast "hello" servers (loopback_load.h): the server's shape and
// the fastest bare shape. Runs on the page tests' fixture (data module,
// families, an embedded phonebook) with the server's listeners in front.

#include "ipad/tests/ipad_fixture.h"

#include "loopback_load.h"

#include <cstdio>
#include <memory>
#include <string>

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

constexpr int kContacts = 1000;

// The page tests' own set-up, used as a fixture outside a test, with the
// listeners in front of its application.
class LoadedServer : public IPadTest {
public:
    LoadedServer()
    {
        options.listRows = QStringLiteral("30");
        options.keys = {{"204", "Dan"}, {"205", "Ana"}, {"206", "Ion"}, {"207", "Eva"}, {"208", "Radu"}, {"209", "Ema"},
                        {"210", "Dana"}, {"211", "Mihai"}};
        addTheUser();
        numbered(kCommonAgenda, kContacts);
        wf::ListenerConfig config;
        config.bindAddress = QStringLiteral("127.0.0.1");
        config.httpPort = 0;
        // Every session of the load comes from one address.
        config.limits.maxConnectionsPerAddress = 100000;
        started = listeners.start(config);
        // The sessions' cookies carry the port they came in on.
        browser.setPort(listeners.httpPort());
    }
    ~LoadedServer() override { listeners.stop(); }
    void TestBody() override {}

    wf::Listeners listeners{app};
    bool started = false;
};

enum class Event { DssPage, AgendaItem, AgendaWindow };

// Logs on from a new logon page, reaches the page of the event, then posts
// the event as the page script does, alternating between two targets (two
// DSS pages, two items, next and previous window).
class PageScript : public bench::SessionScript {
public:
    explicit PageScript(Event event) : event_(event) {}
    std::string userAgent() const override { return kIPadAgent.toStdString(); }

    bool open(bench::HttpSession& s) override
    {
        std::string page;
        if (!s.get(IPadPages::kPath, &page))
            return false;
        bench::Fields logon = bench::formFields(page);
        bench::setField(logon, "TIWUserName", "ion");
        bench::setField(logon, "TIWPassword", "pw");
        bench::setField(logon, "__ev", "TIWIPhoneButton1:click");
        // The page script marks every full post; without it the pages are
        // written for a browser without script and an event reloads them.
        bench::setField(logon, "__js", "1");
        if (!s.post(IPadPages::kPath, bench::formEncode(logon), &page) || page.find("TIWiPadDesktop") == std::string::npos)
            return false;
        if (event_ != Event::DssPage) {
            bench::Fields desktop = bench::formFields(page);
            bench::setField(desktop, "__ev", "TIWAdvImage3:click");
            bench::setField(desktop, "__js", "1");
            if (!s.post(IPadPages::kPath, bench::formEncode(desktop), &page) ||
                page.find("TIWIPadAgenda") == std::string::npos)
                return false;
        }
        fields_ = bench::formFields(page);
        bench::setField(fields_, "__async", "1");
        return true;
    }

    bool step(bench::HttpSession& s) override
    {
        // Each event from the page as the answer before it left it.
        bench::setField(fields_, "__ev", kEvents[static_cast<int>(event_)][turn_++ % 2]);
        std::string answer;
        // A change set, never a reload: the event ran on the page it was
        // posted to.
        if (!s.post(IPadPages::kPath, bench::formEncode(fields_), &answer) || answer.find("\"u\":[") == std::string::npos)
            return false;
        bench::setField(fields_, "__seq", bench::answeredSequence(answer));
        return true;
    }

private:
    static constexpr const char* kEvents[][2] = {{"TIWAdvImageDSS2:click", "TIWAdvImageDSS1:click"},
                                                 {"TIWIPhoneList1:item:2", "TIWIPhoneList1:item:3"},
                                                 {"TIWIPhoneHeader1:button:1", "TIWIPhoneHeader1:button:0"}};
    Event event_;
    bench::Fields fields_;
    unsigned turn_ = 0;
};

}  // namespace

int main()
{
    vandrel::test::ensureApp();
    LoadedServer server;
    if (!server.started) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(server.listeners.error()));
        return 1;
    }
    const int port = server.listeners.httpPort();
    bench::printHeader();
    for (const int sessions : {10, 100}) {
        const bench::Baselines bare = bench::measureBaselines(sessions);
        bench::printBaselines(sessions, bare);
        const std::pair<const char*, Event> rows[] = {{"desktop DSS page click", Event::DssPage},
                                                      {"agenda list-item click", Event::AgendaItem},
                                                      {"agenda next/previous window", Event::AgendaWindow}};
        for (const auto& [what, event] : rows) {
            const Event e = event;
            bench::printRow(what, sessions,
                            bench::load(port, sessions, [e](int) { return std::make_unique<PageScript>(e); }), bare);
        }
    }
    std::printf("targets: CPU per request <= 3x the server's shape; p50 at 100 sessions <= 2 ms for a desktop click\n");
    return 0;
}
