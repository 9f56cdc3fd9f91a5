// Times one list load through the shared loader - the query, the pass over
// its rows and the window handed to the list - over 100 000 contacts on the
// embedded database: the first window and a deep one (record 20 000), with
// and without a filter. The classic design's list: a window of 500 loaded
// into its cache and rendered, and Up or Down redrawing it from the cache.
// Each prints its ratio against a bare baseline of the same run: the query
// alone, and the rendering of the list alone.

#include "shared/classic_list.h"
#include "shared/phonebook_list.h"

#include "data_connection.h"
#include "user_session.h"

#include "db/phonebook_database.h"

#include "webforms/testing/harness.h"
#include "webforms/webforms.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include "ratio_reporter.h"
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

Fixture& fixture()
{
    static Fixture f(kContacts);
    return f;
}

// from: the record the window starts at; name, phone: the quick filter.
void load(benchmark::State& state, int from, const char* name, const char* phone, bool byName)
{
    Fixture& f = fixture();
    core::TIWUserSession s(true, 1);
    s.a_TipAgenda = kCommonAgenda;
    SetQuickFilter(s, QString::fromUtf8(name), {}, QString::fromUtf8(phone));
    CountingView view;
    ListTexts texts;
    for (auto _ : state) {
        s.a_DirRec = 0;
        LoadWindow(s, {kCommonAgenda, byName, from, kWindow, 1}, view, texts, &f.db);
    }
    state.counters["contacts"] = view.contacts;
    state.counters["headers"] = view.headers;
}

// The same query, its rows stepped over and not read: what the database
// itself costs of a load.
void queryAlone(benchmark::State& state, int from, int window)
{
    Fixture& f = fixture();
    const db::SqlDialect& d = f.db.dialect();
    const ListQuery lq = BuildListQuery(kCommonAgenda, true, true, {}, {}, from + window - 1, d);
    QSqlQuery q(f.db.connection());
    q.setForwardOnly(true);
    q.prepare(lq.sql);
    int rows = 0;
    for (auto _ : state) {
        q.exec();
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = rows;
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
        LoadWindow(session, {kCommonAgenda, true, 1, kClassicWindow, 1}, *view, ListTexts(), &fixture().db);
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

}  // namespace

BENCHMARK_CAPTURE(queryAlone, first_window, 1, kWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(queryAlone, deep_window_20000, 20000, kWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(queryAlone, classic_window_500, 1, kClassicWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(classicWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(classicRenderAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(classicScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(load, first_window, 1, "", "", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, deep_window_20000, 20000, "", "", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, first_window_by_company, 1, "", "", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, deep_window_20000_by_company, 20000, "", "", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, first_window_filtered_name, 1, "ștefan", "", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, deep_window_20000_filtered_name, 20000, "a", "", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, first_window_filtered_phone, 1, "", "07", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, deep_window_20000_filtered_phone, 20000, "", "07", true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    vandrel::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.ratio("classic window of 500 loaded and rendered / its query alone", "classicWindow",
                   "queryAlone/classic_window_500");
    reporter.ratio("Up/Down redraw from the cache and render / render alone", "classicScroll", "classicRenderAlone");
    benchmark::Shutdown();
    return 0;
}
