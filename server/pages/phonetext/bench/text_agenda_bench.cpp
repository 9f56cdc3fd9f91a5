// Times the text phone Agenda page's whole answer to a post, as a browser
// without script gets it after every event, with a window of 30 and of 500
// contacts in the list, and prints its size and its CPU time against the
// 1 ms target for a window of 30. The baseline, measured in the same run:
// the same list items written by hand as the bare buttons a page without
// the page layer would send.

#include "phonetext/tests/phonetext_fixture.h"

#include "webforms/html.h"

#include <QCoreApplication>

#include <cstdio>
#include <map>
#include <memory>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

using namespace vandrel;
using namespace vandrel::pages;

namespace {

constexpr int kContacts = 600;

// One logged-on text phone showing the common phonebook with windows of rows.
class AgendaPage : public pages::test::PhoneTextTest {
public:
    explicit AgendaPage(int rows)
    {
        options.listRows = QString::number(rows);
        numbered(kCommonAgenda, kContacts);
        page = &openBook(kCommonAgenda);
    }
    void TestBody() override {}

    // A post that names no event: the whole page, rendered afresh.
    qsizetype answer() { return browser.fire(QString(), QString(), {}, false).body.size(); }

    // The list's items, as bare submit buttons in a bare page.
    QString bare() const
    {
        QString out = QStringLiteral("<!DOCTYPE html><html><body><form method=\"post\">");
        int i = 0;
        for (const auto& item : page->TIWIPhoneList1.items())
            out += QStringLiteral("<button name=\"e\" value=\"") + QString::number(i++) + QStringLiteral("\">") +
                   item.captionHtml + QStringLiteral("</button>");
        return out + QStringLiteral("</form></body></html>");
    }

    phonetext::TIWPhoneTextAgenda* page = nullptr;
};

AgendaPage& pageWith(int rows)
{
    static std::map<int, std::unique_ptr<AgendaPage>> pages;
    auto& p = pages[rows];
    if (!p)
        p = std::make_unique<AgendaPage>(rows);
    return *p;
}

void fullAnswer(benchmark::State& state, int rows)
{
    AgendaPage& p = pageWith(rows);
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = p.answer();
    state.counters["cached"] = p.page->view().contacts().cache().count();
    state.counters["items"] = p.page->TIWIPhoneList1.count();
    state.counters["kB"] = double(bytes) / 1024;
}

void bareAnswer(benchmark::State& state, int rows)
{
    AgendaPage& p = pageWith(rows);
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = p.bare().size();
    state.counters["kB"] = double(bytes) / 1024;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const int rows : {30, 500}) {
        const std::string n = std::to_string(rows);
        benchmark::RegisterBenchmark(("fullAnswer/" + n).c_str(), fullAnswer, rows)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("bareAnswer/" + n).c_str(), bareAnswer, rows)->Unit(benchmark::kMillisecond);
    }
    vandrel::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nthe agenda's whole answer / the bare buttons of the same contacts:\n");
    for (const char* rows : {"30", "500"})
        reporter.ratio(std::string("window of ") + rows, std::string("fullAnswer/") + rows,
                       std::string("bareAnswer/") + rows);
    std::printf("\n");
    reporter.cpu("the whole answer for a window of 30", "fullAnswer/30", "ms", 1);
    reporter.cpu("the whole answer for a window of 500", "fullAnswer/500", "ms");
    benchmark::Shutdown();
    return 0;
}
