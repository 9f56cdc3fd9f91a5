// Times one list load through the shared loader - the query, the pass over
// its rows and the window handed to the list - on the embedded database at
// 10 000, 100 000 and 1 000 000 contacts (VANDREL_BENCH_CONTACTS, a comma
// list, overrides): the first window, deep ones (record 20 000 and 500 000),
// by company, a common and a rare name filter, a common and a rare phone
// filter, and next and previous in turn from record 20 000 and 500 000. A
// jump to a deep record is timed with the landmarks of earlier loads and
// without any. Each load prints its ratio to the same SQL run on the bare
// sqlite3 API on the same file. The classic design's list: a window of 500
// loaded into its cache and rendered, and Up or Down redrawing it from the
// cache.
// Then ten users paging, alone and while two others run rare filters: their
// p99 side by side.

#include "shared/classic/cached_list.h"
#include "shared/logic/phonebook_list.h"

#include "data_connection.h"
#include "user_session.h"

#include "db/phonebook_database.h"
#include "db/search_index.h"

#include "webforms/testing/harness.h"
#include "webforms/webforms.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "ratio_reporter.h"
#include "raw_sqlite.h"
#include "sample_phonebook.h"

#include <benchmark/benchmark.h>

using namespace vandrel;
using namespace vandrel::pages;

namespace {

constexpr int kContacts = 100000;
constexpr int kWindow = 30;
constexpr int kClassicWindow = 500;

// Counts what a load hands to the list, as a page's list would take it.
class CountingView : public ContactListView {
public:
    void ClearList() override { contacts = headers = 0; }
    void SetWindowFlags(bool, bool) override {}
    void AddSection(const QString&) override { ++headers; }
    void AddContact(const QStringList&, int) override { ++contacts; }
    void ShowFirstContact() override {}
    void AddNoContact(const QString&) override {}
    int contacts = 0;
    int headers = 0;
};

using Fixture = vandrel::bench::SamplePhonebook;

using vandrel::bench::benchSizes;

Fixture& fixture(int contacts)
{
    return vandrel::bench::samplePhonebook(contacts);
}

// The classic list and the mixed load run on one size: 100 000 when it is
// listed.
int middleSize()
{
    const auto all = benchSizes();
    return std::find(all.begin(), all.end(), kContacts) != all.end() ? kContacts : all.front();
}

struct Window {
    const char* name;
    int from;
    const char* nameFilter;
    const char* phoneFilter;
    bool byName;
};

const Window kWindows[] = {
    {"first", 1, "", "", true},
    {"deep_20000", 20000, "", "", true},
    {"deep_500000", 500000, "", "", true},
    {"first_by_company", 1, "", "", false},
    {"deep_20000_by_company", 20000, "", "", false},
    {"filtered_name", 1, "ștefan", "", true},
    {"deep_2000_filtered_name", 2000, "ștefan", "", true},
    {"rare_name_filter", 1, "99999", "", true},
    {"multi_word_filter", 1, "popescu ana 12", "", true},
    {"phone_filter", 1, "", "07", true},
    {"rare_phone_filter", 1, "", "0219999", true},
};

core::TIWUserSession sessionFor(const Window& w)
{
    core::TIWUserSession s(true, 1);
    s.a_TipAgenda = kCommonAgenda;
    SetQuickFilter(s, QString::fromUtf8(w.nameFilter), {}, QString::fromUtf8(w.phoneFilter));
    return s;
}

ListRequest requestFor(const Window& w)
{
    return {kCommonAgenda, w.byName, w.from, kWindow, 1};
}

void load(benchmark::State& state, int contacts, const Window& w)
{
    Fixture& f = fixture(contacts);
    core::TIWUserSession s = sessionFor(w);
    CountingView view;
    ListTexts texts;
    for (auto _ : state) {
        s.a_DirRec = 0;
        LoadWindow(s, requestFor(w), view, texts, &f.db);
    }
    state.counters["contacts"] = view.contacts;
    state.counters["headers"] = view.headers;
}

// The same load when no landmark is known yet: the first jump to a deep
// record, or the first after the data changed.
void loadWithoutLandmarks(benchmark::State& state, int contacts, const Window& w)
{
    Fixture& f = fixture(contacts);
    core::TIWUserSession s = sessionFor(w);
    CountingView view;
    ListTexts texts;
    for (auto _ : state) {
        ForgetLandmarks();
        s.a_DirRec = 0;
        LoadWindow(s, requestFor(w), view, texts, &f.db);
    }
    state.counters["contacts"] = view.contacts;
}

// Filters used for the first time: every load a text no load used before
// that finds few rows, one word and several; and the first filter after a
// start, when nothing about the index is known yet.
QString freshText(bool multiWord)
{
    static const char* surnames[] = {"popescu", "ionescu", "dumitru", "stan", "gheorghe", "matei", "rusu", "marin"};
    static int serial = 0;
    const int n = 1000 + (serial++ * 7919) % 9000;
    return multiWord ? QStringLiteral("%1 ana %2").arg(QLatin1String(surnames[serial % 8])).arg(n % 1000)
                     : QStringLiteral("ana %1").arg(n);
}

void filterFirstTime(benchmark::State& state, int contacts, bool multiWord)
{
    Fixture& f = fixture(contacts);
    CountingView view;
    ListTexts texts;
    core::TIWUserSession s(true, 1);
    s.a_TipAgenda = kCommonAgenda;
    int found = 0;
    for (auto _ : state) {
        SetQuickFilter(s, freshText(multiWord), {}, {});
        s.a_DirRec = 0;
        LoadWindow(s, {kCommonAgenda, true, 1, kWindow, 1}, view, texts, &f.db);
        found += view.contacts;
    }
    state.counters["contacts"] = double(found) / double(state.iterations());
}

void firstFilterAfterStart(benchmark::State& state, int contacts)
{
    Fixture& f = fixture(contacts);
    CountingView view;
    core::TIWUserSession s(true, 1);
    s.a_TipAgenda = kCommonAgenda;
    for (auto _ : state) {
        state.PauseTiming();
        ForgetListCaches();
        SetQuickFilter(s, freshText(true), {}, {});
        state.ResumeTiming();
        s.a_DirRec = 0;
        LoadWindow(s, {kCommonAgenda, true, 1, kWindow, 1}, view, ListTexts(), &f.db);
    }
    state.counters["contacts"] = view.contacts;
}

// A jump to a record anywhere in the list with no landmark known: each
// load goes to another record, after the landmarks were forgotten.
void jumpAnywhereCold(benchmark::State& state, int contacts)
{
    Fixture& f = fixture(contacts);
    core::TIWUserSession s(true, 1);
    s.a_TipAgenda = kCommonAgenda;
    CountingView view;
    int serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ForgetLandmarks();
        const int from = 1 + int((qint64(++serial) * 104729) % (contacts - kWindow));
        state.ResumeTiming();
        s.a_DirRec = 0;
        LoadWindow(s, {kCommonAgenda, true, from, kWindow, 1}, view, ListTexts(), &f.db);
    }
    state.counters["contacts"] = view.contacts;
}

// A list query on the bare sqlite3 API, over the fixture's connection.
void runBare(benchmark::State& state, Fixture& f, const ListQuery& lq)
{
    vandrel::bench::RawQuery q(f.db.connection(), lq.sql, lq.values);
    int rows = 0;
    for (auto _ : state)
        rows = q.run();
    state.counters["rows"] = rows;
}

// A session whose last window, loaded, starts at record `from`.
core::TIWUserSession windowAt(Fixture& f, int from, CountingView& view)
{
    core::TIWUserSession s(true, 1);
    s.a_TipAgenda = kCommonAgenda;
    s.a_MaxLine = kWindow;
    s.a_DirRec = 0;
    LoadWindow(s, {kCommonAgenda, true, from, kWindow, 1}, view, ListTexts(), &f.db);
    return s;
}

// The loader's own SQL and values for the window, on the bare sqlite3 API.
void bareQuery(benchmark::State& state, int contacts, const Window& w)
{
    Fixture& f = fixture(contacts);
    const core::TIWUserSession s = sessionFor(w);
    ListQuery lq;
    {
        core::DbOperation op = ReadPhonebook(&f.db);
        lq = WindowQuery(s, requestFor(w), PlanWindow(0, w.from, kWindow, 1), WindowFilter(op, s, kCommonAgenda),
                         f.db.dialect());
    }
    runBare(state, f, lq);
}

// The least a jump to record `from` with nothing known can read: the sort
// index's keys up to it, in one query on the bare sqlite3 API.
void bareKeyWalk(benchmark::State& state, int contacts, int from)
{
    Fixture& f = fixture(contacts);
    const db::SqlDialect& d = f.db.dialect();
    runBare(state, f,
            {QStringLiteral("SELECT C0, C1, C2, CNP FROM CommonAgenda ORDER BY ") + d.orderTerm("C0") + ", " +
                 d.orderTerm("C1") + ", " + d.orderTerm("C2") + ", CNP LIMIT 1 OFFSET ?",
             {from - 1}});
}

// Next and previous in turn from a window at record `from`: each seeks from
// the boundary row of the window before it.
void pageDeep(benchmark::State& state, int contacts, int from)
{
    Fixture& f = fixture(contacts);
    CountingView view;
    ListTexts texts;
    core::TIWUserSession s = windowAt(f, from, view);
    bool next = true;
    for (auto _ : state) {
        if (next)
            LoadNextWindow(s, view, texts, &f.db);
        else
            LoadPreviousWindow(s, view, texts, &f.db);
        next = !next;
    }
    state.counters["contacts"] = view.contacts;
}

// The seek of a next window from record `from`, on the bare sqlite3 API.
void bareSeek(benchmark::State& state, int contacts, int from)
{
    Fixture& f = fixture(contacts);
    CountingView view;
    const core::TIWUserSession s = windowAt(f, from, view);
    runBare(state, f,
            BuildSeekQuery(kCommonAgenda, true, true, {}, {}, kWindow, s.shownWindow.lastKey, false, f.db.dialect()));
}

// The classic window's query alone, for the classic list's ratio.
void queryAlone(benchmark::State& state, int from, int window)
{
    Fixture& f = fixture(middleSize());
    core::TIWUserSession s(true, 1);
    runBare(state, f,
            WindowQuery(s, {kCommonAgenda, true, from, window, 1}, PlanWindow(0, from, window, 1), {}, f.db.dialect()));
}

// A classic page's list: a static menu over its cache, with the paging buttons.
class ClassicListForm : public webforms::Form {
public:
    explicit ClassicListForm(webforms::Session& s) : Form(s, QStringLiteral("ClassicListForm")) {}
    webforms::StaticMenu TIWIPhoneList1{*this, QStringLiteral("TIWIPhoneList1")};
    webforms::Button LeftButton{*this, QStringLiteral("LeftButton")};
    webforms::Button RightButton{*this, QStringLiteral("RightButton")};
};

// What a load fills on a classic page.
class ClassicView : public ContactListView {
public:
    explicit ClassicView(ClassicListForm& f) : form(f), list(f.TIWIPhoneList1, kListCacheSize, kScrollStep) {}
    void ClearList() override { list.Clear(); }
    void SetWindowFlags(bool next, bool previous) override
    {
        ShowPagingButtons(form.LeftButton, form.RightButton, previous, next);
    }
    void AddSection(const QString& caption) override { list.AddSection(caption); }
    void AddContact(const QStringList& data, int tag) override
    {
        list.AddContact(data, tag, QStringLiteral("/Files/Phone/icon_contact.png"));
    }
    void ShowFirstContact() override { list.CautaTopItem(); }
    void AddNoContact(const QString& caption) override { list.AddFixed(caption); }

    ClassicListForm& form;
    ClassicContactList list;
};

struct ClassicPage {
    webforms::Application app;
    webforms::testing::Harness browser{app};
    ClassicListForm* form = nullptr;
    std::unique_ptr<ClassicView> view;
    core::TIWUserSession session{true, 1};

    ClassicPage()
    {
        app.mapPath<ClassicListForm>(QStringLiteral("/classic/"));
        form = &browser.open<ClassicListForm>(QStringLiteral("/classic/"));
        view = std::make_unique<ClassicView>(*form);
        session.a_TipAgenda = kCommonAgenda;
    }
    void load()
    {
        session.a_DirRec = 0;
        LoadWindow(session, {kCommonAgenda, true, 1, kClassicWindow, 1}, *view, ListTexts(), &fixture(middleSize()).db);
    }
    QString render() const { return form->renderControl(form->TIWIPhoneList1); }
};

ClassicPage& classicPage()
{
    static ClassicPage page;
    return page;
}

// A window of 500 loaded into the cache and the list, and rendered.
void classicWindow(benchmark::State& state)
{
    ClassicPage& p = classicPage();
    qsizetype bytes = 0;
    for (auto _ : state) {
        p.load();
        bytes = p.render().size();
    }
    state.counters["contacts"] = p.view->list.cache().count();
    state.counters["kB"] = double(bytes) / 1024;
}

// Up or Down on the full cache: the list drawn again from it, and rendered.
void classicScroll(benchmark::State& state)
{
    ClassicPage& p = classicPage();
    p.load();
    bool down = true;
    for (auto _ : state) {
        p.view->list.Scroll(down, QStringLiteral("No contact"));
        down = !down;
        benchmark::DoNotOptimize(p.render());
    }
    state.counters["items"] = p.form->TIWIPhoneList1.count();
}

// The baseline of the scroll: the list rendered as it stands.
void classicRenderAlone(benchmark::State& state)
{
    ClassicPage& p = classicPage();
    p.load();
    p.view->list.Scroll(true, QStringLiteral("No contact"));
    for (auto _ : state)
        benchmark::DoNotOptimize(p.render());
}

// ---- Ten users paging, alone and beside two rare filters ----

struct Latencies {
    std::vector<double> ms;
    double percentile(double p) const
    {
        return ms.empty() ? 0 : ms[std::min(ms.size() - 1, size_t(p * double(ms.size())))];
    }
};

Latencies mixedLoad(int pagers, int filterers, std::chrono::milliseconds span)
{
    Fixture& f = fixture(middleSize());
    std::atomic<bool> stop{false};
    std::vector<std::vector<double>> times(static_cast<size_t>(pagers));
    std::vector<std::thread> threads;
    for (int i = 0; i < pagers; ++i) {
        threads.emplace_back([&, i] {
            core::TIWUserSession s(true, 1);
            s.a_TipAgenda = kCommonAgenda;
            s.a_MaxLine = kWindow;
            CountingView view;
            int pages = 0;
            while (!stop) {
                const auto t0 = std::chrono::steady_clock::now();
                if (pages++ % 50 == 0)
                    ReloadFromTop(s, view, ListTexts(), &f.db);
                else
                    LoadNextWindow(s, view, ListTexts(), &f.db);
                times[size_t(i)].push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            }
        });
    }
    for (int i = 0; i < filterers; ++i) {
        threads.emplace_back([&, i] {
            core::TIWUserSession s(true, 1);
            s.a_TipAgenda = kCommonAgenda;
            s.a_MaxLine = kWindow;
            SetQuickFilter(s, i % 2 ? QStringLiteral("99999") : QString(), {},
                           i % 2 ? QString() : QStringLiteral("0219999"));
            CountingView view;
            while (!stop)
                ReloadFromTop(s, view, ListTexts(), &f.db);
        });
    }
    std::this_thread::sleep_for(span);
    stop = true;
    for (auto& t : threads)
        t.join();
    Latencies out;
    for (auto& t : times)
        out.ms.insert(out.ms.end(), t.begin(), t.end());
    std::sort(out.ms.begin(), out.ms.end());
    return out;
}

void reportMixedLoad()
{
    const auto span = std::chrono::milliseconds(2000);
    const Latencies alone = mixedLoad(10, 0, span);
    const Latencies mixed = mixedLoad(10, 2, span);
    std::printf("\n%d contacts, ten users paging windows of %d:\n", middleSize(), kWindow);
    std::printf("  alone                       %7zu loads  p50 %7.2f ms  p99 %7.2f ms\n", alone.ms.size(),
                alone.percentile(0.5), alone.percentile(0.99));
    std::printf("  beside two rare filters     %7zu loads  p50 %7.2f ms  p99 %7.2f ms\n", mixed.ms.size(),
                mixed.percentile(0.5), mixed.percentile(0.99));
    if (alone.percentile(0.99) > 0)
        std::printf("  p99 beside / alone          %7.2fx\n", mixed.percentile(0.99) / alone.percentile(0.99));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // As the server does at its start.
    db::prepareSearchLookups();
    std::vector<std::pair<std::string, std::string>> ratios;
    for (const int n : benchSizes()) {
        for (const Window& w : kWindows) {
            if (w.from + kWindow > n)
                continue;
            const std::string name = std::to_string(n) + "/" + w.name;
            benchmark::RegisterBenchmark(("load/" + name).c_str(), load, n, w)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("bare/" + name).c_str(), bareQuery, n, w)->Unit(benchmark::kMillisecond);
            ratios.emplace_back("load/" + name, "bare/" + name);
            if (w.from >= 20000) {
                benchmark::RegisterBenchmark(("load/" + name + "_no_landmark").c_str(), loadWithoutLandmarks, n, w)
                    ->Unit(benchmark::kMillisecond);
                ratios.emplace_back("load/" + name + "_no_landmark", "bare/" + name);
                if (w.byName) {
                    benchmark::RegisterBenchmark(("bare/" + name + "_keys").c_str(), bareKeyWalk, n, w.from)
                        ->Unit(benchmark::kMillisecond);
                    ratios.emplace_back("load/" + name + "_no_landmark (to the key walk)", "bare/" + name + "_keys");
                }
            }
        }
        {
            const std::string name = std::to_string(n);
            benchmark::RegisterBenchmark(("first_time/" + name + "/one_word").c_str(), filterFirstTime, n, false)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("first_time/" + name + "/multi_word").c_str(), filterFirstTime, n, true)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("first_after_start/" + name).c_str(), firstFilterAfterStart, n)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(20);
            benchmark::RegisterBenchmark(("jump_anywhere_no_landmark/" + name).c_str(), jumpAnywhereCold, n)
                ->Unit(benchmark::kMillisecond);
        }
        for (const int from : {20000, 500000}) {
            if (from + 2 * kWindow > n)
                continue;
            const std::string name = std::to_string(n) + "/next_previous_" + std::to_string(from);
            benchmark::RegisterBenchmark(("load/" + name).c_str(), pageDeep, n, from)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("bare/" + name).c_str(), bareSeek, n, from)->Unit(benchmark::kMillisecond);
            ratios.emplace_back("load/" + name, "bare/" + name);
        }
    }
    benchmark::RegisterBenchmark("queryAlone/classic_window_500", queryAlone, 1, kClassicWindow)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("classicWindow", classicWindow)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("classicRenderAlone", classicRenderAlone)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("classicScroll", classicScroll)->Unit(benchmark::kMicrosecond);

    vandrel::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nload / the same SQL on the bare sqlite3 API:\n");
    for (const auto& [run, bare] : ratios)
        reporter.ratio(run, run.substr(0, run.find(' ')), bare);
    reporter.ratio("classic window of 500 loaded and rendered / its query alone", "classicWindow",
                   "queryAlone/classic_window_500");
    reporter.ratio("Up/Down redraw from the cache and render / render alone", "classicScroll", "classicRenderAlone");
    reportMixedLoad();
    benchmark::Shutdown();
    return 0;
}
