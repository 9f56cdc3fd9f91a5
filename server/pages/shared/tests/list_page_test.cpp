// The phonebook list of every family, as a table over the eight: the window
// arithmetic of its list's design for a window of 3, a window move that sees a
// contact another user added meanwhile, and the filter boxes of one family
// holding a megabyte posted into each.

#include "androidpad/tests/androidpad_fixture.h"
#include "androidphone/tests/androidphone_fixture.h"
#include "ipad/tests/ipad_fixture.h"
#include "iphone/iphone_search.h"
#include "iphone/tests/iphone_fixture.h"
#include "smartphone/tests/smartphone_fixture.h"
#include "tablet/tests/tablet_fixture.h"
#include "tablettext/tests/tablettext_fixture.h"

#include "shared/logic/phonebook_list.h"

#include "webforms/testing/process_memory.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

// How a family pages its list and shows it: Next, Previous, the two flags
// as "P"/"N" ("-" where hidden), the names listed.
struct PhoneLayout {
    template <class Page>
    static void next(wf::testing::Harness& b, Page& p)
    {
        b.click(p.TIWIButtonMenu[8]);
    }
    template <class Page>
    static void previous(wf::testing::Harness& b, Page& p)
    {
        b.click(p.TIWIButtonMenu[9]);
    }
    template <class Page>
    static QString flags(Page& p)
    {
        return QStringLiteral("%1%2").arg(p.TIWIButtonMenu[9].tag() == 1 ? "P" : "-",
                                          p.TIWIButtonMenu[8].tag() == 1 ? "N" : "-");
    }
    template <class Page>
    static QStringList contacts(Page& p)
    {
        QStringList out;
        for (const auto& item : p.TIWIPhoneList1.items())
            if (!item.section)
                out << item.caption;
        return out;
    }
};

struct PadLayout : PhoneLayout {
    using Side = wf::PhoneHeader::Side;
    template <class Page>
    static void next(wf::testing::Harness& b, Page& p)
    {
        b.clickButton(p.TIWIPhoneHeader1, Side::Right);
    }
    template <class Page>
    static void previous(wf::testing::Harness& b, Page& p)
    {
        b.clickButton(p.TIWIPhoneHeader1, Side::Left);
    }
    template <class Page>
    static QString flags(Page& p)
    {
        return QStringLiteral("%1%2").arg(p.TIWIPhoneHeader1.isButtonVisible(Side::Left) ? "P" : "-",
                                          p.TIWIPhoneHeader1.isButtonVisible(Side::Right) ? "N" : "-");
    }
};

struct ClassicLayout {
    template <class Page>
    static void next(wf::testing::Harness& b, Page& p)
    {
        b.click(p.RightButton);
    }
    template <class Page>
    static void previous(wf::testing::Harness& b, Page& p)
    {
        b.click(p.LeftButton);
    }
    template <class Page>
    static QString flags(Page& p)
    {
        return QStringLiteral("%1%2").arg(p.LeftButton.isVisible() ? "P" : "-", p.RightButton.isVisible() ? "N" : "-");
    }
    template <class Page>
    static QStringList contacts(Page& p)
    {
        return classicContacts(p);
    }
};

// A family: its pages, its layout, whether its desktop opens a phonebook by
// a button (the text families), and whether its list takes the window size
// as asked (the tablets).
template <class P, class L, bool Buttons, bool AsAsked>
struct Family {
    using Pages = P;
    using Layout = L;
    static constexpr bool kButtons = Buttons;
    static constexpr bool kAsAsked = AsAsked;
};

template <class F>
class ListPages : public FamilyTest<typename F::Pages> {
protected:
    using Agenda = typename F::Pages::Agenda;
    using L = typename F::Layout;

    Agenda& openCommon()
    {
        if constexpr (F::kButtons) {
            auto& desktop = this->logOn();
            this->browser.click(desktop.IWButton3);
            return this->browser.template form<Agenda>();
        } else {
            return this->open(kCommonAgenda);
        }
    }
    QString span(Agenda& page)
    {
        const QStringList c = L::contacts(page);
        return c.isEmpty() ? QString() : c.first() + QStringLiteral(" - ") + c.last() + QLatin1Char(' ') + L::flags(page);
    }
};

using Families = ::testing::Types<Family<IPhonePages, PhoneLayout, false, false>,
                                  Family<AndroidPhonePages, PhoneLayout, false, false>,
                                  Family<IPadPages, PadLayout, false, false>,
                                  Family<AndroidPadPages, PadLayout, false, true>,
                                  Family<SmartPhonePages, ClassicLayout, false, false>,
                                  Family<TabletPages, ClassicLayout, false, true>,
                                  Family<PhoneTextPages, ClassicLayout, true, false>,
                                  Family<TabletTextPages, ClassicLayout, true, false>>;
TYPED_TEST_SUITE(ListPages, Families);

// A window of 3 over ten rows: the tablets read 5 rows and show rows 1-3
// with both buttons, then rows 6-8 and, back by twice the window, rows 5-7;
// the other families show windows of 5.
TYPED_TEST(ListPages, AWindowOf3PagesAsTheFamilysListDesignSays)
{
    using L = typename TypeParam::Layout;
    this->options.listRows = QStringLiteral("3");
    this->numbered(kCommonAgenda, 10);
    auto& page = this->openCommon();
    const bool asAsked = TypeParam::kAsAsked;
    EXPECT_EQ(this->span(page), asAsked ? "Row 001 - Row 003 PN" : "Row 001 - Row 005 -N");
    L::next(this->browser, page);
    EXPECT_EQ(this->span(page), asAsked ? "Row 006 - Row 008 PN" : "Row 006 - Row 010 PN");
    L::previous(this->browser, page);
    EXPECT_EQ(this->span(page), asAsked ? "Row 005 - Row 007 PN" : "Row 001 - Row 005 -N");
}

// Another user adds a contact that sorts first while the second window is
// shown: Previous shows it at the top, as the list now stands.
TYPED_TEST(ListPages, PreviousShowsAContactAddedMeanwhileThatSortsFirst)
{
    using L = typename TypeParam::Layout;
    this->options.listRows = QStringLiteral("30");
    this->numbered(kCommonAgenda, 100);
    auto& page = this->openCommon();
    L::next(this->browser, page);
    ASSERT_EQ(this->span(page), "Row 031 - Row 060 PN");
    this->contact(kCommonAgenda, QStringLiteral("Aaron"));
    L::previous(this->browser, page);
    EXPECT_EQ(this->span(page), "Aaron - Row 029 -N");
}

// ---- A megabyte in each filter box ----

// One keep-alive connection to the listeners, as a browser's: each request
// waits for its whole answer (framed by Content-Length).
class LoopbackClient {
public:
    explicit LoopbackClient(int port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~LoopbackClient()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    // The status of the answer to a form posted to path, a redirect
    // followed as a browser does; 0 when the connection failed.
    int post(const QString& path, const QString& cookies, const QByteArray& form)
    {
        const QByteArray cookie = "Cookie: " + cookies.toUtf8() + "\r\n";
        const int status = exchange("POST " + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + cookie +
                                    "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                    QByteArray::number(form.size()) + "\r\n\r\n" + form);
        if (status / 100 != 3)
            return status;
        std::string target = location_;
        if (const std::size_t scheme = target.find("://"); scheme != std::string::npos)
            target = target.substr(target.find('/', scheme + 3));
        return exchange("GET " + QByteArray::fromStdString(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + cookie + "\r\n");
    }
    // The server reads the next request of a connection once it is done
    // with the last: an answer to one more means that the last request's
    // buffers are gone.
    int get(const QString& path) { return exchange("GET " + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"); }

private:
    int exchange(const QByteArray& request)
    {
        for (qsizetype sent = 0; sent < request.size();) {
            const ssize_t n = fd_ < 0 ? -1 : ::send(fd_, request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return 0;
            sent += n;
        }
        std::string in;
        std::size_t headEnd = std::string::npos, length = 0;
        while (headEnd == std::string::npos || in.size() < headEnd + 4 + length) {
            char chunk[65536];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0)
                return 0;
            in.append(chunk, size_t(n));
            if (headEnd == std::string::npos && (headEnd = in.find("\r\n\r\n")) != std::string::npos) {
                std::string head = in.substr(0, headEnd);
                std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
                const std::size_t at = head.find("\r\ncontent-length:");
                length = at == std::string::npos ? 0 : std::stoul(head.substr(at + 17));
                const std::size_t to = head.find("\r\nlocation:");
                location_.clear();
                if (to != std::string::npos) {
                    const std::size_t from = in.find_first_not_of(' ', to + 11);
                    location_ = in.substr(from, in.find("\r\n", from) - from);
                }
            }
        }
        return in.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(in.substr(9, 3)) : 0;
    }

    int fd_ = -1;
    std::string location_;
};

// The iPhone's pages with the server's listeners in front.
class FilterBoxes : public IPhoneTest {
protected:
    FilterBoxes()
    {
        started = listeners.start(loopbackListeners());
        // The session's cookies carry the port the requests come in on.
        browser.setPort(listeners.httpPort());
    }
    ~FilterBoxes() override { listeners.stop(); }

    // The event posted over the connection as the page script posts it:
    // the controls' values, the session's and form's marks, the event.
    using Typed = std::vector<std::pair<const wf::Control*, QString>>;
    int post(LoopbackClient& client, const wf::Control& control, const Typed& typed)
    {
        wf::Session* s = browser.session();
        wf::Form* form = browser.currentForm();
        if (!s || !form)
            return 0;
        const auto pending = const_cast<wf::Control&>(control).event(QStringLiteral("click"), {});
        QByteArray body = "__track=" + wf::urlEncode(s->trackId()) + "&__form=" + wf::urlEncode(form->className()) +
                          "&__fid=" + QByteArray::number(form->id()) +
                          "&__seq=" + QByteArray::number(s->renderSequence()) + "&__ev=" + wf::urlEncode(control.name()) +
                          "%3Aclick";
        if (pending && pending->mode == wf::EventMode::Async)
            body += "&__async=1";
        for (const auto& [c, value] : typed)
            body += '&' + wf::urlEncode(c->name()) + '=' + wf::urlEncode(value);
        QStringList cookies;
        for (auto it = browser.cookies().begin(); it != browser.cookies().end(); ++it)
            cookies << it.key() + QLatin1Char('=') + QString::fromLatin1(wf::urlEncode(it.value()));
        return client.post(s->entryUrl(), cookies.join(QStringLiteral("; ")), body);
    }

    wf::Listeners listeners{app};
    bool started = false;
};

QString firstLine(iphone::TIWiPhoneAgenda& page)
{
    const auto& items = page.TIWIPhoneList1.items();
    return items.empty() ? QString() : items.front().caption;
}

// A megabyte posted over a connection into each of the iPhone's filter
// boxes, the quick filter's three and the search page's eight: every post
// is answered, each box takes none of it (the filter stays as it was: the
// whole phonebook), and the process holds what it held before, within a
// tenth (its resident memory; under AddressSanitizer what it has
// allocated).
TEST_F(FilterBoxes, AMegabyteInEachBoxIsAnsweredAndLeavesNothingBehind)
{
    using iphone::TIWiPhoneAgenda;
    using iphone::TIWiPhoneDesktop;
    using iphone::TIWiPhoneSearch;
    ASSERT_TRUE(started) << listeners.error().toStdString();
    numbered(kCommonAgenda, 40);
    const QString megabyte(1000 * 1000, QLatin1Char('a'));
    TIWiPhoneAgenda& agenda = open(kCommonAgenda);
    LoopbackClient client(listeners.httpPort());
    const std::vector<wf::Edit*> quick{&agenda.IWFilterName, &agenda.IWFilterCompany, &agenda.IWFilterPhone};
    auto quickFilter = [&](wf::Edit* box, const QString& text) {
        browser.click(agenda.TIWIButtonMenu[7]);
        Typed typed;
        for (wf::Edit* b : quick)
            typed.emplace_back(b, b == box ? text : QString());
        return post(client, agenda.TIWFilterButton, typed);
    };
    // Each kind of post once round first, so that what it allocates once
    // is allocated.
    ASSERT_EQ(quickFilter(quick[0], megabyte), 200);
    ASSERT_EQ(quickFilter(quick[0], {}), 200);
    ASSERT_EQ(firstLine(agenda), "R") << "the whole list again";
    // What the process holds once the server is done with the last post.
    auto held = [&] {
        EXPECT_NE(client.get(QStringLiteral("/nothing")), 0);
        return wf::testing::heldKb();
    };
    long before = held();
    for (wf::Edit* box : quick) {
        SCOPED_TRACE(box->name().toStdString());
        EXPECT_EQ(quickFilter(box, megabyte), 200);
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_TRUE(box->exceedsLength());
        EXPECT_EQ(firstLine(agenda), "R");
    }
    long after = held();
    EXPECT_LE(after, before + before / 10) << "quick filter: " << before << " kB before, " << after << " kB after";

    browser.click(agenda.TIWIButtonMenu[3]);
    browser.click(browser.form<TIWiPhoneDesktop>().TIWAdvImage4);
    auto searchBy = [&](int k) {
        TIWiPhoneSearch& search = browser.form<TIWiPhoneSearch>();
        wf::Edit* boxes[] = {&search.IWFilterName, &search.IWFilterCompany,   &search.IWFilterDeparment,
                             &search.IWFilterMail, &search.IWFilterFixPhone,  &search.IWFilterMobilePhone,
                             &search.IWFilterFax,  &search.IWFilterNote};
        SCOPED_TRACE(boxes[k]->name().toStdString());
        Typed typed{{&search.IWComboBox1, QStringLiteral("2")}};
        for (wf::Edit* b : boxes)
            typed.emplace_back(b, b == boxes[k] ? megabyte : QString());
        EXPECT_EQ(post(client, search.TIWIPhoneButton1, typed), 200);
        TIWiPhoneAgenda& listed = browser.form<TIWiPhoneAgenda>();
        EXPECT_EQ(firstLine(listed), "R");
        EXPECT_EQ(session().a_TipAgenda, kCommonAgenda);
        // Back to the search page.
        browser.click(listed.TIWIButtonMenu[7]);
    };
    searchBy(0);
    before = held();
    for (int k = 0; k < 8; ++k)
        searchBy(k);
    after = held();
    EXPECT_LE(after, before + before / 10) << "search page: " << before << " kB before, " << after << " kB after";
}

}  // namespace
