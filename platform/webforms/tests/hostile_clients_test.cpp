// Clients that try to wear the listeners down, over real loopback sockets
// against running listeners: one row per kind of client, each with the
// limits it needs shortened so that the table runs in seconds.
#include "test_forms.h"
#include "test_tls.h"
#include "webforms/testing/process_memory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace vandrel::webforms;
using namespace std::chrono_literals;
using vandrel::webforms::test::between;
using vandrel::webforms::testing::residentKb;

namespace {

// How long a row waits for what must happen at once, before it fails
// instead of hanging; never a measure of speed.
constexpr auto kGuard = 10s;
const std::string kGet = "GET /demo/ HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// A client on a raw socket, from a chosen loopback address, that sends and
// reads exactly what a row needs.
class RawClient {
public:
    explicit RawClient(int port, const char* from = "127.0.0.1", int receiveBuffer = 0)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBuffer > 0)
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<uint16_t>(port));
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                     ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }

    bool send(std::string_view data)
    {
        while (!data.empty()) {
            const ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            data.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }

    // Something (an answer or the end) waits to be read.
    bool readable(std::chrono::milliseconds wait = 0ms)
    {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(wait.count())) > 0;
    }

    // One answer: its head and the body its Content-Length gives; what it
    // has when the server ends the connection or kGuard passes.
    std::string answer()
    {
        const auto until = std::chrono::steady_clock::now() + kGuard;
        size_t end;
        while ((end = pending_.find("\r\n\r\n")) == std::string::npos && fill(until)) {
        }
        if (end == std::string::npos)
            return std::exchange(pending_, {});
        end += 4;
        size_t length = 0;
        std::string head = pending_.substr(0, end);
        for (char& c : head)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (const auto at = head.find("\r\ncontent-length:"); at != std::string::npos)
            length = std::stoul(head.substr(at + 17));
        while (pending_.size() < end + length && fill(until)) {
        }
        std::string out = pending_.substr(0, end + length);
        pending_.erase(0, out.size());
        return out;
    }

    // The server ends the connection within the wait; what comes before is
    // dropped, or kept in *before.
    bool endsWithin(std::chrono::milliseconds wait = kGuard, std::string* before = nullptr)
    {
        const auto until = std::chrono::steady_clock::now() + wait;
        char buffer[65536];
        if (before)
            *before = std::exchange(pending_, {});
        while (readable(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()))) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
                return true;
            if (n > 0 && before)
                before->append(buffer, static_cast<size_t>(n));
            if (std::chrono::steady_clock::now() >= until)
                break;
        }
        return false;
    }

private:
    bool fill(std::chrono::steady_clock::time_point until)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left <= 0ms || !readable(left))
            return false;
        char buffer[65536];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        pending_.append(buffer, static_cast<size_t>(n));
        return true;
    }

    int fd_ = -1;
    bool connected_ = false;
    std::string pending_;
};

int status(const std::string& answer)
{
    return answer.rfind("HTTP/1.1 ", 0) == 0 || answer.rfind("HTTP/1.0 ", 0) == 0 ? std::stoi(answer.substr(9, 3)) : 0;
}

struct Server {
    QTemporaryDir files;
    Application app;
    Listeners listeners{app};
    ListenerConfig config;

    int port() const { return listeners.httpPort(); }
    // The same listeners with HTTPS beside HTTP.
    ListenerConfig withHttps(const test::Pki& pki, const char* keyPassword) const
    {
        ListenerConfig c = config;
        c.https = true;
        c.certificateFile = pki.cert;
        c.keyFile = pki.key;
        c.rootFile = pki.root;
        c.keyPassword = QString::fromLatin1(keyPassword);
        return c;
    }
    // Waits until the listeners hold n connections.
    bool holds(int n) const
    {
        return within([&] { return listeners.connectionCount() == n; });
    }
    bool holdsAtLeast(int n) const
    {
        return within([&] { return listeners.connectionCount() >= n; });
    }
    template <class Condition>
    static bool within(Condition&& condition)
    {
        const auto until = std::chrono::steady_clock::now() + kGuard;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }
};

// --- The rows ------------------------------------------------------------------

// 300 clients from ten addresses dribble their heads, a byte a second; a
// browser that comes meanwhile is answered, and the slow ones were not
// dropped to make room for it.
void slowHeads(Server& s)
{
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 300; ++i) {
        const std::string from = "127.0.0." + std::to_string(10 + i % 10);
        slow.push_back(std::make_unique<RawClient>(s.port(), from.c_str()));
        ASSERT_TRUE(slow.back()->connected()) << i;
    }
    ASSERT_TRUE(s.holds(300));
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::thread dribble([&] {
        std::unique_lock lock(mutex);
        for (size_t k = 0; k + 2 < kGet.size() && !done; ++k) {
            for (auto& c : slow)
                c->send(kGet.substr(k, 1));
            wake.wait_for(lock, 1s, [&] { return done; });
        }
    });
    RawClient browser(s.port());
    ASSERT_TRUE(browser.send(kGet));
    EXPECT_EQ(status(browser.answer()), 200);
    EXPECT_EQ(s.listeners.connectionCount(), 301);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    wake.notify_all();
    dribble.join();
}

// Slow clients spread over many addresses, each under the per-address cap:
// 600 connections from twelve addresses dribble heads that never end, and
// what the head deadline closes is opened again at once. A browser from
// another address is still answered, every time.
void slowHeadsFromManyAddresses(Server& s)
{
    rlimit descriptors{};
    ::getrlimit(RLIMIT_NOFILE, &descriptors);
    if (descriptors.rlim_cur < 1400)
        GTEST_SKIP() << "this process may open only " << descriptors.rlim_cur << " descriptors";
    constexpr int kSlow = 600;
    const std::string head = "GET /demo/ HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: ";
    struct Slow {
        std::unique_ptr<RawClient> client;
        std::string from;
        size_t sent = 0;
    };
    std::vector<Slow> slow(kSlow);
    auto open = [&](Slow& c) {
        c.client = std::make_unique<RawClient>(s.port(), c.from.c_str());
        c.sent = 0;
    };
    for (int i = 0; i < kSlow; ++i) {
        slow[static_cast<size_t>(i)].from = "127.0.0." + std::to_string(20 + i % 12);
        open(slow[static_cast<size_t>(i)]);
        ASSERT_TRUE(slow[static_cast<size_t>(i)].client->connected()) << i;
    }
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    int reopened = 0;
    std::thread attacker([&] {
        std::unique_lock lock(mutex);
        while (!done) {
            for (Slow& c : slow) {
                // Closed at its head deadline: the attacker is back at once.
                if (c.client->readable()) {
                    open(c);
                    ++reopened;
                }
                c.client->send(c.sent < head.size() ? head.substr(c.sent, 1) : "a");
                ++c.sent;
            }
            wake.notify_all();
            wake.wait_for(lock, 50ms, [&] { return done; });
        }
    });
    {
        // The browser comes once the crowd holds its places and the first
        // of them were closed and came back.
        std::unique_lock lock(mutex);
        EXPECT_TRUE(wake.wait_for(lock, 4 * kGuard, [&] { return reopened >= kSlow / 2; })) << reopened;
    }
    EXPECT_TRUE(s.holdsAtLeast(kSlow * 9 / 10)) << s.listeners.connectionCount();
    for (int i = 0; i < 10; ++i) {
        RawClient browser(s.port(), "127.0.0.2");
        ASSERT_TRUE(browser.send(kGet)) << i;
        EXPECT_EQ(status(browser.answer()), 200) << i;
    }
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    wake.notify_all();
    attacker.join();
}

// A body is framed one way only. A Transfer-Encoding whose last coding is
// not chunked, or that stands beside a Content-Length, is refused and the
// connection closed, so that the request hidden in the body is never
// answered; a plain chunked body is served.
void framedOneWayOnly(Server& s)
{
    const std::string hidden = "GET /demo/ HTTP/1.1\r\nHost: h\r\n\r\n";
    const std::string length = "Content-Length: " + std::to_string(hidden.size()) + "\r\n";
    struct Row {
        const char* what;
        std::string fields;
    } rows[] = {
        {"chunked, identity", "Transfer-Encoding: chunked, identity\r\n"},
        {"chunked, identity with a length", "Transfer-Encoding: chunked, identity\r\n" + length},
        {"xchunked with a length", "Transfer-Encoding: xchunked\r\n" + length},
        {"xchunked", "Transfer-Encoding: xchunked\r\n"},
        {"identity with a length", "Transfer-Encoding: identity\r\n" + length},
        {"gzip", "Transfer-Encoding: gzip\r\n"},
        {"gzip with a length", "Transfer-Encoding: gzip\r\n" + length},
        {"chunked, then a length", "Transfer-Encoding: chunked\r\n" + length},
        {"a length, then chunked", length + "Transfer-Encoding: chunked\r\n"},
        {"\" chunked\" with a length", "Transfer-Encoding:  chunked\r\n" + length},
        {"\"chunked \" with a length", "Transfer-Encoding: chunked \r\n" + length},
        {"a tab before chunked with a length", "Transfer-Encoding:\tchunked\r\n" + length},
        {"a space before the colon", "Transfer-Encoding : chunked\r\n" + length},
        {"chunked with a parameter", "Transfer-Encoding: chunked;x=1\r\n"},
        {"an empty coding", "Transfer-Encoding: \r\n" + length},
        {"chunked twice", "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n"},
        {"chunked, then identity", "Transfer-Encoding: chunked\r\nTransfer-Encoding: identity\r\n"},
        {"chunked, then identity with a length", "Transfer-Encoding: chunked\r\nTransfer-Encoding: identity\r\n" + length},
    };
    for (const Row& r : rows) {
        RawClient c(s.port());
        ASSERT_TRUE(c.send("POST /demo/ HTTP/1.1\r\nHost: h\r\n" + r.fields + "\r\n" + hidden)) << r.what;
        const std::string first = c.answer();
        EXPECT_EQ(status(first), 400) << r.what << "\n" << first;
        std::string after;
        EXPECT_TRUE(c.endsWithin(kGuard, &after)) << r.what;
        EXPECT_EQ(after.find("HTTP/"), std::string::npos) << r.what << ": a hidden request was answered\n" << after.substr(0, 200);
    }

    for (const char* coding : {"chunked", " chunked", "Chunked", "chunked\t"}) {
        RawClient c(s.port());
        ASSERT_TRUE(c.send(std::string("POST /demo/ HTTP/1.1\r\nHost: h\r\nTransfer-Encoding:") + coding +
                           "\r\n\r\n5\r\na=b&c\r\n0\r\n\r\n"));
        EXPECT_EQ(status(c.answer()), 200) << coding;
    }
}

// The head has one deadline, not one per byte: a client that keeps
// dribbling is closed at it, on HTTP as on HTTPS (where the handshake
// counts too).
void headPastItsDeadline(Server& s)
{
    test::Pki pki("right");
    ASSERT_TRUE(s.listeners.start(s.withHttps(pki, "right"))) << s.listeners.error().toStdString();

    RawClient silentTls(s.listeners.httpsPort());
    RawClient client(s.port());
    size_t sent = 0;
    bool ended = false;
    while (!ended && sent + 2 < kGet.size()) {
        client.send(kGet.substr(sent++, 1));
        ended = client.endsWithin(100ms);
    }
    EXPECT_TRUE(ended) << "still open after " << sent << " bytes";
    EXPECT_GT(sent, 2u) << "closed before its deadline";
    EXPECT_TRUE(silentTls.endsWithin());
}

// Requests that break a limit or do not parse: refused the standard way,
// most of them ending the connection.
void refusedRequests(Server& s)
{
    std::string lines;
    for (int i = 0; i < 10000; ++i)
        lines += "X-Line-" + std::to_string(i) + ": v\r\n";
    std::string fields;
    for (int i = 0; i < 101; ++i)
        fields += "X-F" + std::to_string(i) + ": v\r\n";
    const std::string post = "POST /demo/ HTTP/1.1\r\nHost: h\r\n";
    struct Row {
        const char* what;
        std::string request;
        int status;
        bool ends;
    } rows[] = {
        {"10 000 header lines", "GET /demo/ HTTP/1.1\r\nHost: h\r\n" + lines + "\r\n", 431, true},
        {"101 fields in a small head", "GET /demo/ HTTP/1.1\r\nHost: h\r\n" + fields + "\r\n", 431, true},
        {"one field of 20 KB", "GET /demo/ HTTP/1.1\r\nHost: h\r\nX-Big: " + std::string(20000, 'a') + "\r\n\r\n", 431, true},
        {"a Content-Length of 10 GB and no body", post + "Content-Length: 10737418240\r\n\r\n", 413, true},
        {"a bad chunk", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\n\r\n", 400, true},
        {"not HTTP", "HELLO\r\n\r\n", 400, true},
        {"a method not served", "DELETE /demo/ HTTP/1.1\r\nHost: h\r\n\r\n", 405, false},
        {"no Host", "GET /demo/ HTTP/1.1\r\n\r\n", 400, true},
        {"an empty Host", "GET /demo/ HTTP/1.1\r\nHost:\r\n\r\n", 400, true},
        {"two Hosts", "GET /demo/ HTTP/1.1\r\nHost: h\r\nHost: evil\r\n\r\n", 400, true},
        {"HTTP/1.0 without Host", "GET /demo/ HTTP/1.0\r\n\r\n", 400, true},
        {"HTTP/1.0 with a Host", "GET /demo/ HTTP/1.0\r\nHost: h\r\n\r\n", 200, true},
    };
    for (const Row& r : rows) {
        RawClient c(s.port());
        c.send(r.request);
        EXPECT_EQ(status(c.answer()), r.status) << r.what;
        if (r.ends) {
            EXPECT_TRUE(c.endsWithin()) << r.what;
        }
    }
}

// A chunked body over the cap is refused while it streams in, not
// gathered: the process does not grow by what was sent.
void chunkedBodyOverTheCap(Server& s)
{
    const long before = residentKb();
    RawClient c(s.port());
    ASSERT_TRUE(c.send("POST /demo/ HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n"));
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
    for (size_t sent = 0; sent < 50u << 20 && !c.readable(); sent += 0x10000)
        if (!c.send(chunk))
            break;
    EXPECT_EQ(status(c.answer()), 413);
    // Generous: sanitizers inflate what a process holds.
    EXPECT_LT(residentKb() - before, 25 * 1024);
}

void bodyThatNeverComes(Server& s)
{
    RawClient c(s.port());
    c.send("POST /demo/ HTTP/1.1\r\nHost: h\r\nContent-Length: 100\r\n\r\n0123456789");
    EXPECT_TRUE(c.endsWithin());
    EXPECT_TRUE(s.holds(0));
}

// A client that asks for a large file and never reads it is dropped when
// the answer stops moving.
void neverReads(Server& s)
{
    QFile big(s.files.filePath(QStringLiteral("big.bin")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    const QByteArray block(1 << 20, 'b');
    for (int i = 0; i < 32; ++i)
        big.write(block);
    big.close();
    RawClient c(s.port(), "127.0.0.1", 4096);
    ASSERT_TRUE(c.send("GET /Files/big.bin HTTP/1.1\r\nHost: h\r\n\r\n"));
    ASSERT_TRUE(s.holds(1));
    EXPECT_TRUE(s.holds(0)) << "the connection was not dropped";
}

// A long note typed on a phone: 100 KB of "ș" posted (after the client asks
// whether it may send it) reaches the form's edit unchanged.
void largeFormPost(Server& s)
{
    RawClient c(s.port());
    c.send(kGet);
    const std::string page = c.answer();
    ASSERT_EQ(status(page), 200);
    std::string cookies;
    QString sessionId;
    const std::string sessionCookie = "Set-Cookie: WebForms_" + std::to_string(s.port()) + "=";
    for (size_t at = 0; (at = page.find("Set-Cookie: ", at)) != std::string::npos; at += 12) {
        const std::string pair = page.substr(at + 12, page.find(';', at) - at - 12);
        cookies += (cookies.empty() ? "" : "; ") + pair;
        if (page.compare(at, sessionCookie.size(), sessionCookie) == 0)
            sessionId = QString::fromStdString(pair.substr(pair.find('=') + 1)).section(QLatin1Char('_'), 0, 0);
    }
    const QString text(51200, QChar(0x0219));
    const std::string body = "__track=" + between(page, QStringLiteral("name=\"__track\" value=\""), QStringLiteral("\"")).toStdString() +
                             "&__fid=" + between(page, QStringLiteral("name=\"__fid\" value=\""), QStringLiteral("\"")).toStdString() +
                             "&__seq=" + between(page, QStringLiteral("name=\"__seq\" value=\""), QStringLiteral("\"")).toStdString() +
                             "&__form=DemoForm&__ev=IWButtonHello%3Aclick&__async=1&IWEditName=" + urlEncode(text).toStdString();
    c.send("POST /demo/ HTTP/1.1\r\nHost: h\r\nCookie: " + cookies +
           "\r\nContent-Type: application/x-www-form-urlencoded\r\nExpect: 100-continue\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n");
    EXPECT_EQ(status(c.answer()), 100);
    c.send(body);
    EXPECT_EQ(status(c.answer()), 200);
    const auto session = s.app.findSession(sessionId);
    ASSERT_TRUE(session) << sessionId.toStdString();
    const auto* form = dynamic_cast<demo::DemoForm*>(session->currentForm());
    ASSERT_TRUE(form);
    // The whole post is read; the edit takes none of a text over its cap.
    EXPECT_TRUE(form->IWEditName.text().isEmpty()) << form->IWEditName.text().size();
    EXPECT_TRUE(form->IWEditName.exceedsLength());
}

// Beyond three connections from one address a new one is closed at once. At
// five in all, a new connection takes the place of the one that has waited
// longest for its client, whether it idles or dribbles its head; one whose
// request is in keeps its place, and with every place held that way a new
// connection is closed.
void connectionCaps(Server& s)
{
    // The server has read this head, and waits for the rest of the body.
    auto bodyComing = [&](RawClient& c) {
        c.send("POST /demo/ HTTP/1.1\r\nHost: h\r\nExpect: 100-continue\r\nContent-Length: 6\r\n\r\n");
        return status(c.answer()) == 100 && c.send("a=");
    };
    {
        std::vector<std::unique_ptr<RawClient>> held;
        for (int i = 0; i < 3; ++i) {
            held.push_back(std::make_unique<RawClient>(s.port(), "127.0.0.1"));
            ASSERT_TRUE(s.holds(i + 1));
        }
        held[1]->send("GET /demo/ HT");
        RawClient fourthFromOne(s.port(), "127.0.0.1");
        EXPECT_TRUE(fourthFromOne.endsWithin());
        RawClient posting(s.port(), "127.0.0.2");
        ASSERT_TRUE(bodyComing(posting));
        RawClient newest(s.port(), "127.0.0.2");
        ASSERT_TRUE(s.holds(5));

        std::vector<std::unique_ptr<RawClient>> newcomers;
        for (size_t i = 0; i < 3; ++i) {
            newcomers.push_back(std::make_unique<RawClient>(s.port(), "127.0.0.3"));
            ASSERT_TRUE(newcomers.back()->send(kGet)) << i;
            EXPECT_EQ(status(newcomers.back()->answer()), 200) << i;
            EXPECT_TRUE(held[i]->endsWithin()) << "the longest waiting, idle or dribbling, made room: " << i;
        }
        EXPECT_TRUE(posting.send("b&c="));
        EXPECT_EQ(status(posting.answer()), 200) << "the request that was in kept its place";
        EXPECT_EQ(s.listeners.connectionCount(), 5);
    }
    ASSERT_TRUE(s.holds(0));

    std::vector<std::unique_ptr<RawClient>> busy;
    for (int i = 0; i < 5; ++i) {
        const std::string from = "127.0.1." + std::to_string(i + 1);
        busy.push_back(std::make_unique<RawClient>(s.port(), from.c_str()));
        ASSERT_TRUE(bodyComing(*busy.back())) << i;
    }
    RawClient sixth(s.port(), "127.0.0.4");
    EXPECT_TRUE(sixth.endsWithin()) << "no connection waits for its client";
    EXPECT_EQ(s.listeners.connectionCount(), 5);
    busy.front()->send("b&c=");
    EXPECT_EQ(status(busy.front()->answer()), 200);
    RawClient later(s.port(), "127.0.0.4");
    later.send(kGet);
    EXPECT_EQ(status(later.answer()), 200);
    EXPECT_TRUE(busy.front()->endsWithin()) << "the answered connection, idle now, made room";
}

// HTTPS failing to start (a wrong key password) leaves HTTP serving, its
// connections too; started again with the right one, HTTPS comes up
// beside it.
void httpsFailing(Server& s)
{
    test::Pki pki("right");
    RawClient before(s.port());
    before.send(kGet);
    ASSERT_EQ(status(before.answer()), 200);

    ListenerConfig c = s.withHttps(pki, "wrong");
    const int httpPort = s.port();
    EXPECT_FALSE(s.listeners.start(c));
    EXPECT_TRUE(s.listeners.error().startsWith(QLatin1String("HTTPS"))) << s.listeners.error().toStdString();
    EXPECT_EQ(s.listeners.httpsPort(), 0);
    EXPECT_EQ(s.port(), httpPort);
    RawClient fresh(s.port());
    fresh.send(kGet);
    EXPECT_EQ(status(fresh.answer()), 200);
    before.send(kGet);
    EXPECT_EQ(status(before.answer()), 200);

    c.keyPassword = QStringLiteral("right");
    EXPECT_TRUE(s.listeners.start(c)) << s.listeners.error().toStdString();
    ASSERT_GT(s.listeners.httpsPort(), 0);
    EXPECT_NE(test::tlsGet(s.listeners.httpsPort(), "/demo/").response.find("HTTP/1.1 200"), std::string::npos);
    before.send(kGet);
    EXPECT_EQ(status(before.answer()), 200);
}

void idleKeepAlive(Server& s)
{
    RawClient c(s.port());
    c.send(kGet);
    EXPECT_EQ(status(c.answer()), 200);
    EXPECT_TRUE(c.endsWithin());
}

struct Case {
    const char* name;
    void (*tune)(ListenerLimits&);
    void (*run)(Server&);
};

const Case kCases[] = {
    {"SlowHeadsHoldSocketsNotWorkers", [](ListenerLimits& l) { l.headDeadline = 60s; }, slowHeads},
    {"SlowHeadsFromManyAddressesLeaveRoom", [](ListenerLimits& l) { l.headDeadline = 1s; }, slowHeadsFromManyAddresses},
    {"AHeadIsClosedAtItsDeadlineNotPerByte", [](ListenerLimits& l) { l.headDeadline = 500ms; }, headPastItsDeadline},
    {"RefusedTheStandardWay", [](ListenerLimits&) {}, refusedRequests},
    {"AChunkedBodyOverTheCapIsNotGathered", [](ListenerLimits&) {}, chunkedBodyOverTheCap},
    {"ABodyThatNeverComesIsClosedAtItsDeadline", [](ListenerLimits& l) { l.bodyDeadline = 300ms; }, bodyThatNeverComes},
    {"AClientThatNeverReadsIsDropped", [](ListenerLimits& l) { l.writeDeadline = 300ms; }, neverReads},
    {"ALargeFormPostIsTaken", [](ListenerLimits&) {}, largeFormPost},
    {"ABodyIsFramedOneWayOnly", [](ListenerLimits&) {}, framedOneWayOnly},
    {"AtTheCapTheLongestWaitingMakesRoom",
     [](ListenerLimits& l) {
         l.maxConnectionsPerAddress = 3;
         l.maxConnections = 5;
         // Only a newcomer ends a connection here.
         l.headDeadline = l.keepAliveIdle = 120s;
     },
     connectionCaps},
    {"HttpServesWhileHttpsFails", [](ListenerLimits&) {}, httpsFailing},
    {"AnIdleKeptAliveConnectionIsClosed", [](ListenerLimits& l) { l.keepAliveIdle = 200ms; }, idleKeepAlive},
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class HostileClients : public ::testing::TestWithParam<Case> {
protected:
    Server server;
};

TEST_P(HostileClients, AreHeldOff)
{
    ASSERT_TRUE(server.files.isValid());
    demo::installDemo(server.app);
    server.app.mount(QStringLiteral("/Files/"), server.files.path());
    server.config.bindAddress = QStringLiteral("127.0.0.1");
    server.config.httpPort = 0;
    server.config.workerThreads = 4;
    server.config.ioThreads = 2;
    GetParam().tune(server.config.limits);
    ASSERT_TRUE(server.listeners.start(server.config)) << server.listeners.error().toStdString();
    GetParam().run(server);
}

INSTANTIATE_TEST_SUITE_P(Listeners, HostileClients, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
