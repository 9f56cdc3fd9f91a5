#pragma once

// What the loopback load benchmarks share: keep-alive client sessions that
// drive a server for a window of time, one thread each, as a browser's page
// script does; bare Boost.Beast servers that answer "hello" (the baselines,
// in the server's own shape and in the other shapes a bare server can take);
// and the rows they print, where each figure stands beside both baselines
// measured in the same run. Timing programs only, never tests.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vandrel::bench {

// A browser's keep-alive connection from 127.0.0.1: one request at a time,
// its cookies kept, no-delay, the encodings a browser offers (a gzip answer
// is unpacked, so its compression counts in the server's cost).
class HttpSession {
public:
    HttpSession(int port, std::string userAgent);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    bool connected() const;
    // One exchange; false when the connection fails or the status is not
    // 200. The body (unpacked) is kept in *body when given.
    bool get(const std::string& target, std::string* body = nullptr);
    bool post(const std::string& target, const std::string& form, std::string* body = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

using Fields = std::vector<std::pair<std::string, std::string>>;
// What a page's form posts, as the page script's FormData takes it: named
// inputs (a check box only when ticked; no submit buttons), text areas and
// the selected option of each list, values unescaped.
Fields formFields(const std::string& html);
// Replaces a field's value, or adds it.
void setField(Fields& fields, const std::string& name, const std::string& value);
std::string formEncode(const Fields& fields);
// The render sequence an asynchronous answer gives the page ("q"), which the
// page posts with its next event; empty when the answer carries none.
std::string answeredSequence(const std::string& json);

// One session of a load: open() runs before the window (a logon, a page to
// reach), step() is the request the window counts, repeated.
class SessionScript {
public:
    virtual ~SessionScript() = default;
    virtual std::string userAgent() const
    {
        return "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36";
    }
    virtual bool open(HttpSession&) { return true; }
    virtual bool step(HttpSession&) = 0;
};
using ScriptFactory = std::function<std::unique_ptr<SessionScript>(int session)>;

struct Figures {
    std::vector<double> latenciesMs;  // sorted
    double seconds = 0;
    // The process's CPU over the window less the client threads' own.
    double serverCpuSeconds = 0;
    int failures = 0;

    double perSecond() const;
    double percentile(double p) const;
    double cpuPerRequestUs() const;
};

// sessions sessions on their own threads, each opened, then all stepping for
// the window.
Figures load(int port, int sessions, const ScriptFactory& factory,
             std::chrono::milliseconds window = std::chrono::milliseconds(1500));

// As the listeners choose by default: half the cores, 1 to 4.
int serverIoThreads();

// The bare baselines at one number of sessions: the server's shape
// (asynchronous, a strand per connection, the server's number of I/O
// threads), and per figure the best any bare shape reached.
struct Baselines {
    Figures serverShape;
    double fastestCpuUs = 0;
    std::string fastestCpuShape;
    double fastestP50Ms = 0;
    std::string fastestP50Shape;
};
Baselines measureBaselines(int sessions, std::chrono::milliseconds window = std::chrono::milliseconds(1500));

// The table: a header, then rows of figures with their ratios to the
// baselines.
void printHeader();
void printBaselines(int sessions, const Baselines& b);
void printRow(const std::string& what, int sessions, const Figures& f, const Baselines& b);

}  // namespace vandrel::bench
