// The soak: the built server, in an installation of its own, with N sessions
// of the iPhone pages driven over loopback HTTP for M minutes. Each session
// logs on, opens the common phonebook, pages forward and back and sorts,
// closes it, logs off and ends its session, and starts again. Every minute
// it prints the requests, the errors (a failed exchange, a status other than
// 200, or another page than the one expected), the latency's p50 and p99
// and the server's resident memory. The bare baseline, measured in the same
// run under the same load, is a small static file of the same server.
//
//   soak [--sessions N] [--minutes M] [--threads T]    (1000, 10, 64)

#include "bracket_record.h"
#include "db/phonebook_database.h"
#include "page_fields.h"
#include "password_hash.h"
#include "settings_file.h"
#include "settings_store.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

using vandrel::bench::between;

// Sessions share these users: session s logs on as s % 50, so 1000 sessions put 20 on each.
constexpr int kUsers = 50;
constexpr int kContacts = 200;
// The server takes 64 connections from one address: the threads spread
// over the loopback range.
constexpr int kThreadsPerAddress = 16;

// ---------------------------------------------------------------- the server

QString rightsText()
{
    vandrel::BracketRecord r(14);
    for (int f = 4; f <= 9; ++f)
        r.setFlag(f, true);  // every phonebook, to read and change
    return r.text();
}

// Gives four lines: three records of 12 fields left unset, one per page, then the 17-field record
// filled in below.
QString optionsText()
{
    QStringList lines;
    for (int page = 0; page < 3; ++page)
        lines << vandrel::BracketRecord(12).text();
    vandrel::BracketRecord o(17);
    // No telephony and no refresh timer: the pages alone are measured.
    const bool flags[] = {false, false, false, false, false, true, false, true};
    // Fields count from 1 and the array from 0, so the two true values land in fields 6 and 8.
    for (int f = 1; f <= 8; ++f)
        o.setFlag(f, flags[f - 1]);
    o.set(9, QStringLiteral("15"));
    o.set(10, QStringLiteral("20"));
    o.set(11, QStringLiteral("30"));
    lines << o.text();
    return lines.join(QLatin1Char('\n'));
}

// Port 0 lets the system choose. The probe closes on return, which frees the port for the server
// to listen on.
int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// True only when the program ends normally with code 0 within two minutes. Its error output passes
// through to ours.
bool run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, arguments);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// An installation with the users soak0 .. soak49 and a common phonebook.
bool makeInstallation(const QString& folder, int port, QString* why)
{
    const QString bin = QCoreApplication::applicationDirPath();
    if (!run(bin + QStringLiteral("/vandrel-init"),
             {QStringLiteral("--app-folder"), folder, QStringLiteral("--http-port"), QString::number(port)})) {
        *why = QStringLiteral("vandrel-init failed");
        return false;
    }
    vandrel::SettingsFile settings(folder + QStringLiteral("/Data/") + QLatin1String(vandrel::SettingsFile::kFileName));
    if (!settings.open()) {
        *why = QStringLiteral("the settings file does not open");
        return false;
    }
    // Nothing of the soak listens on a fixed port.
    vandrel::SettingsStore(settings).SetParam_String(QStringLiteral("Clients connection port"), QStringLiteral("0"));
    settings.close();

    vandrel::db::PhonebookDatabase phonebook(vandrel::db::PhonebookParams::fromServerSetting(
        QStringLiteral("(local)"), QString(), QString(), folder + QStringLiteral("/Data")));
    QSqlDatabase db = phonebook.connection(why);
    QSqlQuery q(db);
    // All 250 rows go in as one transaction. An early return below skips the commit, and the
    // caller then gives up the whole installation.
    db.transaction();
    q.prepare(QStringLiteral("INSERT INTO Users (C0, C1, C2, C3, C4, C5, CNP) VALUES (?, ?, ?, 'User', ?, ?, ?)"));
    for (int u = 0; u < kUsers; ++u) {
        // Values bind by position, so their order must follow the column list; C3 is the literal
        // 'User'. The name and the password "pw" must match what Client::step sends. The last
        // value is 25 digits starting with 9, while contacts start with 8, so no two rows share
        // one.
        for (const QString& v : {QStringLiteral("soak%1").arg(u), vandrel::GetPassword(QStringLiteral("pw")),
                                 QStringLiteral("Soak %1").arg(u), rightsText(), optionsText(),
                                 QStringLiteral("9%1").arg(u, 24, 10, QLatin1Char('0'))})
            q.addBindValue(v);
        if (!q.exec()) {
            *why = QStringLiteral("users: ") + q.lastError().text();
            return false;
        }
    }
    q.prepare(QStringLiteral("INSERT INTO CommonAgenda (C0, C1, C5, C20, C21, CNP) VALUES (?, ?, ?, '0', '3', ?)"));
    for (int c = 0; c < kContacts; ++c) {
        // The padded numbers make the names sort as text in number order, Contact 000 to Contact
        // 199. With c % 17 each company repeats eleven or twelve times.
        for (const QString& v : {QStringLiteral("Contact %1").arg(c, 3, 10, QLatin1Char('0')),
                                 QStringLiteral("Company %1").arg(c % 17), QStringLiteral("0721%1").arg(c, 6, 10, QLatin1Char('0')),
                                 QStringLiteral("8%1").arg(c, 24, 10, QLatin1Char('0'))})
            q.addBindValue(v);
        if (!q.exec()) {
            *why = QStringLiteral("contacts: ") + q.lastError().text();
            return false;
        }
    }
    db.commit();
    return true;
}

// Takes the number out of a line such as "VmRSS: 5120 kB", here 5120. A process that is gone, or a
// missing line, gives 0.
long residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// ---------------------------------------------------------------- the load

struct Minute {
    // One entry per request. Page times include failed exchanges, so their count is the number of
    // page requests; static times hold successes only.
    std::vector<double> pagesMs, staticMs;
    long errors = 0;
};

// The one object the client threads share for their figures. Each change to the current minute
// happens under the mutex, and take() swaps the whole minute out at once, so a sample is counted
// in exactly one minute.
class Recorder {
public:
    explicit Recorder(bool quiet = false) : quiet_(quiet) {}
    void page(double ms) { add([&](Minute& m) { m.pagesMs.push_back(ms); }); }
    void bare(double ms) { add([&](Minute& m) { m.staticMs.push_back(ms); }); }
    void error(const std::string& what)
    {
        // add() must release the mutex before the next line locks it again, since the mutex is not
        // recursive. The limit of 20 messages holds for the whole run, as take() does not reset
        // it; the errors themselves are still counted.
        add([&](Minute& m) { ++m.errors; });
        std::lock_guard lock(mutex_);
        if (!quiet_ && reported_++ < 20)
            std::fprintf(stderr, "soak: %s\n", what.c_str());
    }
    Minute take()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(current_, Minute());
    }

private:
    template <class F>
    void add(F f)
    {
        std::lock_guard lock(mutex_);
        f(current_);
    }
    const bool quiet_;
    std::mutex mutex_;
    Minute current_;
    int reported_ = 0;
};

// One session's browser state: its cookies and the page it shows.
struct Session {
    int user = 0;
    // Index into kEvents and kExpected. It is 0 at the start and again after an error, and then
    // the next request opens a new session.
    int step = 0;
    // Apart from the cookies, these are hidden fields of the last page, sent back with the next
    // event.
    std::string cookies, track, fid, seq, form;
};

// One connection and the sessions it carries, one request at a time.
class Client {
public:
    Client(int port, const std::string& address, Recorder& recorder) : port_(port), address_(address), rec_(recorder) {}

    // One step of a session: the request its state asks for.
    void step(Session& s)
    {
        // Log on, open the common phonebook, page on and back and sort a few
        // times, close it, log off, end the session.
        static const char* const kEvents[] = {
            nullptr,  // GET the logon page
            "TIWIPhoneButton1:click", "TIWAdvImage3:click", "TIWIButtonMenu8:click", "TIWIButtonMenu8:click",
            "TIWIButtonMenu9:click", "TIWIButtonMenu2:click", "TIWIButtonMenu1:click", "TIWIButtonMenu8:click",
            "TIWIButtonMenu3:click", "TIWAdvImage11:click", "TIWAdvImage3:click"};
        // Runs parallel to kEvents: entry i is the form that must come back after event i, so both
        // lists need the same length. The last entry is null because that click ends the session,
        // and a plain 200 is enough there.
        static const char* const kExpected[] = {"TIWiPhoneLogon",  "TIWiPhoneDesktop", "TIWiPhoneAgenda",
                                                "TIWiPhoneAgenda", "TIWiPhoneAgenda",  "TIWiPhoneAgenda",
                                                "TIWiPhoneAgenda", "TIWiPhoneAgenda",  "TIWiPhoneAgenda",
                                                "TIWiPhoneDesktop", "TIWiPhoneLogon",  nullptr};
        const int n = int(std::size(kEvents));
        http::request<http::string_body> rq{s.step == 0 ? http::verb::get : http::verb::post, "/iPhone/", 11};
        rq.set(http::field::host, "127.0.0.1");
        if (s.step == 0) {
            // Without cookies the server sees a new browser, so nothing of the session before
            // carries over.
            s.cookies.clear();
        } else {
            rq.set(http::field::content_type, "application/x-www-form-urlencoded");
            std::string body = "__track=" + s.track + "&__fid=" + s.fid + "&__seq=" + s.seq + "&__form=" + s.form +
                               "&__ev=" + kEvents[s.step];
            // Only the logon step fills in fields; the later ones send just the event and the
            // page's state.
            if (s.step == 1)
                body += "&TIWUserName=soak" + std::to_string(s.user) + "&TIWPassword=pw";
            rq.body() = body;
        }
        if (!s.cookies.empty())
            rq.set(http::field::cookie, s.cookies);
        rq.prepare_payload();
        http::response<http::string_body> rs;
        const auto t0 = Clock::now();
        const std::optional<std::string> failure = exchange(rq, rs);
        // The time covers a connect or a second attempt when exchange() needs one, and it is
        // recorded before the answer is judged.
        rec_.page(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        const char* expected = kExpected[s.step];
        std::string why;
        if (failure)
            why = *failure;
        else if (rs.result() != http::status::ok)
            why = "status " + std::to_string(rs.result_int());
        // Merges each Set-Cookie into the stored list, replacing a cookie of the same name. With
        // "a=1; b=2" stored, the header "a=3; Path=/" is cut to "a=3", the loop keeps "b=2", and
        // the result is "b=2; a=3".
        for (const auto& f : rs) {
            if (f.name() != http::field::set_cookie)
                continue;
            const std::string pair(f.value().substr(0, f.value().find(';')));
            const std::string name = pair.substr(0, pair.find('='));
            std::string kept;
            for (size_t at = 0; at < s.cookies.size();) {
                // The last cookie has no separator after it: find() then gives npos, which the
                // minimum turns into the end of the string.
                const size_t end = std::min(s.cookies.find("; ", at), s.cookies.size());
                const std::string c = s.cookies.substr(at, end - at);
                if (c.substr(0, c.find('=')) != name)
                    kept += (kept.empty() ? "" : "; ") + c;
                at = end + 2;
            }
            s.cookies = kept + (kept.empty() ? "" : "; ") + pair;
        }
        // Reads the state for the next step. After the last step it stays as it is, since the
        // logon page fetched next brings its own.
        if (why.empty() && expected) {
            s.form = between(rs.body(), "name=\"__form\" value=\"", "\"");
            s.track = between(rs.body(), "name=\"__track\" value=\"", "\"");
            s.fid = between(rs.body(), "name=\"__fid\" value=\"", "\"");
            s.seq = between(rs.body(), "name=\"__seq\" value=\"", "\"");
            // When there is no form at all, the message quotes the start of the body, so that an
            // error page can be recognised.
            if (s.form != expected)
                why = std::string("step ") + std::to_string(s.step) + ": " +
                      (s.form.empty() ? "\"" + rs.body().substr(0, 300) + "\"" : s.form) + " in place of " + expected;
        }
        // A session that failed starts over from the logon page instead of sending events to a
        // page it does not show. The startup check in main relies on the step staying 0 until the
        // logon page arrives.
        if (!why.empty()) {
            rec_.error(why);
            s.step = 0;
            return;
        }
        // After step 11 this wraps to 0 and the session logs on again.
        s.step = (s.step + 1) % n;
    }

    // The bare baseline: a small static file.
    void bare()
    {
        http::request<http::string_body> rq{http::verb::get, "/Files/Phone/icon_close.png", 11};
        rq.set(http::field::host, "127.0.0.1");
        http::response<http::string_body> rs;
        const auto t0 = Clock::now();
        const std::optional<std::string> failure = exchange(rq, rs);
        if (failure || rs.result() != http::status::ok)
            rec_.error("static file: " + failure.value_or("status " + std::to_string(rs.result_int())));
        else
            rec_.bare(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }

private:
    // Sends one request and reads its answer over the kept connection, connecting first if there
    // is none. Returns nothing on success and the error text otherwise. The sessions of a client
    // take turns on this connection; only their cookies and fields tell them apart.
    std::optional<std::string> exchange(http::request<http::string_body>& rq, http::response<http::string_body>& rs)
    {
        beast::error_code ec;
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!stream_) {
                stream_.emplace(ioc_);
                tcp::socket& socket = stream_->socket();
                socket.open(tcp::v4(), ec);
                // Binding picks the source address, which the server's limit per address goes by.
                // Port 0 leaves the port to the system.
                if (!ec)
                    socket.bind(tcp::endpoint(asio::ip::make_address(address_), 0), ec);
                if (!ec)
                    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)), ec);
                if (ec) {
                    stream_.reset();
                    return "connect: " + ec.message();
                }
                // Small requests would otherwise be held back to be sent together, and that wait
                // would show up in the latency.
                socket.set_option(tcp::no_delay(true));
            }
            http::write(*stream_, rq, ec);
            if (!ec)
                http::read(*stream_, buffer_, rs, ec);
            if (!ec) {
                // The server has announced that it closes, so the next exchange connects anew.
                if (!rs.keep_alive())
                    stream_.reset();
                return std::nullopt;
            }
            // A keep-alive connection the server closed while idle is
            // opened again once; anything else is an error.
            const bool idleClose = attempt == 0 && (ec == http::error::end_of_stream || ec == asio::error::eof ||
                                                    ec == asio::error::connection_reset);
            stream_.reset();
            // Leftover bytes belong to the dead connection and would be read as the start of the
            // next answer.
            buffer_.clear();
            if (!idleClose)
                break;
            // The failed read may have filled part of the answer; the second attempt needs an
            // empty one.
            rs = {};
        }
        return ec.message();
    }

    int port_;
    std::string address_;
    Recorder& rec_;
    // Only synchronous calls are made, so this context is never run. Each client has its own and
    // stays on one thread.
    asio::io_context ioc_;
    std::optional<beast::tcp_stream> stream_;
    // May hold bytes read beyond the current answer, so it lives as long as the connection and not
    // just for one exchange.
    beast::flat_buffer buffer_;
};

// Sorts the caller's samples in place and takes the one at p times the count, capped at the last.
// Ten samples at 0.50 give index 5, the sixth smallest; no samples give 0.
double percentile(std::vector<double>& v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sessions through the server's pages over HTTP for a while."));
    parser.addHelpOption();
    const QCommandLineOption sessionsOption(QStringLiteral("sessions"), QStringLiteral("Sessions (1000)."),
                                            QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption minutesOption(QStringLiteral("minutes"), QStringLiteral("Minutes (10)."),
                                           QStringLiteral("M"), QStringLiteral("10"));
    const QCommandLineOption threadsOption(QStringLiteral("threads"), QStringLiteral("Client threads (64)."),
                                           QStringLiteral("T"), QStringLiteral("64"));
    parser.addOptions({sessionsOption, minutesOption, threadsOption});
    parser.process(app);
    // Text that is no number reads as 0, which the limits here raise to 1. Threads never outnumber
    // sessions, so each has at least one to drive.
    const int sessions = std::max(1, parser.value(sessionsOption).toInt());
    const int minutes = std::clamp(parser.value(minutesOption).toInt(), 1, 24 * 60);
    const int threads = std::clamp(parser.value(threadsOption).toInt(), 1, std::max(1, sessions));

    // Declared before the server process, so that on an early return the process is ended first
    // and its folder removed after.
    QTemporaryDir folder;
    const int port = freePort();
    QString why;
    if (!folder.isValid() || !makeInstallation(folder.path(), port, &why)) {
        std::fprintf(stderr, "soak: %s\n", qPrintable(why));
        return 1;
    }
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedChannels);
    server.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vandrel"),
                 {QStringLiteral("--app-folder"), folder.path()});
    if (!server.waitForStarted(30000)) {
        std::fprintf(stderr, "soak: the server does not start\n");
        return 1;
    }
    // Ready once it shows the logon page: the pages wait for the database.
    Recorder probe(true);
    {
        // Failures are expected while the server starts, so they go to the quiet recorder and stay
        // out of the totals.
        Client c(port, "127.0.0.1", probe);
        Session s;
        const auto until = Clock::now() + std::chrono::seconds(60);
        // The step leaves 0 only when the logon page itself has come back. Until then the request
        // is repeated every 200 ms, for up to a minute.
        for (c.step(s); s.step == 0; c.step(s)) {
            if (Clock::now() > until) {
                std::fprintf(stderr, "soak: the server does not show its logon page\n");
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    std::printf("soak: %d sessions on %d connections for %d min, server pid %lld\n", sessions, threads, minutes,
                server.processId());
    std::printf("%6s %9s %7s %9s %9s %9s %9s\n", "minute", "requests", "errors", "p50 ms", "p99 ms", "RSS MB",
                "p50/bare");
    std::fflush(stdout);

    Recorder recorder;
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            const std::string address = "127.0." + std::to_string(1 + t / (kThreadsPerAddress * 250)) + "." +
                                        std::to_string(1 + t / kThreadsPerAddress % 250);
            Client client(port, address, recorder);
            std::vector<Session> mine;
            // Deals the sessions out in turn. With 1000 sessions and 64 threads, thread 0 gets 0,
            // 64 and so on to 960, which is 16 sessions; threads 40 to 63 get 15.
            for (int s = t; s < sessions; s += threads) {
                Session session;
                session.user = s % kUsers;
                mine.push_back(session);
            }
            // Each round moves each session on by one step, without a pause. A thread sends its
            // next request only after the last one is answered, so there are never more requests
            // under way than threads.
            for (long round = 0; !stop; ++round) {
                for (Session& s : mine) {
                    if (stop)
                        break;
                    client.step(s);
                }
                // The baseline is measured on the same connections between the page requests, once
                // in ten rounds, so it meets the same load.
                if (round % 10 == 0)
                    client.bare();
            }
        });
    }
    long totalErrors = 0;
    std::vector<long> rss;
    for (int m = 1; m <= minutes; ++m) {
        std::this_thread::sleep_for(std::chrono::minutes(1));
        // Requests that end while the line is being printed count towards the next minute.
        Minute figures = recorder.take();
        totalErrors += figures.errors;
        rss.push_back(residentKiB(server.processId()));
        const double p50 = percentile(figures.pagesMs, 0.50);
        const double bare = percentile(figures.staticMs, 0.50);
        // The last column is the median page time over the median static time, or 0.0 when no
        // static request succeeded in that minute.
        std::printf("%6d %9zu %7ld %9.2f %9.2f %9.1f %8.1fx\n", m, figures.pagesMs.size(), figures.errors, p50,
                    percentile(figures.pagesMs, 0.99), double(rss.back()) / 1024, bare > 0 ? p50 / bare : 0.0);
        std::fflush(stdout);
    }
    // Workers look at the flag between steps, so each finishes its request under way. They must be
    // joined before the server is told to end, or those requests would fail.
    stop = true;
    for (std::thread& w : workers)
        w.join();
    ::kill(pid_t(server.processId()), SIGTERM);
    server.waitForFinished(30000);
    // The first minute is the base rather than the start, so the memory taken while warming up is
    // left out. A run of one minute has nothing to compare and shows 0.
    const long growth = rss.size() > 1 ? rss.back() - rss[0] : 0;
    std::printf("soak: %ld errors; RSS %+.1f MB from the first minute to the last\n", totalErrors, double(growth) / 1024);
    // A calling script can go by the exit code: one counted error is enough to make the run fail,
    // while memory growth is only printed.
    return totalErrors == 0 ? 0 : 1;
}
