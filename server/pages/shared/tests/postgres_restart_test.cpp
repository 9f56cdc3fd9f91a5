// A PostgreSQL server killed and started again under logons: while it is
// down every request says so on its page, and once it is back no request
// fails, on any worker's connection, for reads and writes alike.

#include "iphone/tests/iphone_fixture.h"

#include <QSet>
#include <QSqlQuery>

#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using iphone::TIWiPhoneAgenda;
using iphone::TIWiPhoneDesktop;
using iphone::TIWiPhoneLogon;

namespace {

const QString kDatabaseFailed = QStringLiteral("The database does not answer. Try again.");

class PostgresRestart : public IPhoneTest {
protected:
    // A PostgreSQL server of the test's own, with the phonebook's tables and
    // the user "ion" (password "pw").
    void startServerWithIon()
    {
        server.emplace();
        ASSERT_TRUE(server->ok()) << server->error().toStdString();
        pg.emplace(server->server());
        ASSERT_TRUE(pg->ok()) << pg->error().toStdString();
        ASSERT_TRUE(pg->exec("INSERT INTO Users (C0, C1, C2, C3, C4, C5, CNP) VALUES ('ion', ?, 'Ion Pop', 'User', ?, ?, "
                             "'1')",
                             {GetPassword("pw"), rights.text(), options.text()}));
    }

    // The common phonebook's list (its letters and names) after a logon, or
    // the logon page's message.
    QStringList logOnAndList()
    {
        logOnAs(QStringLiteral("ion"), QStringLiteral("pw"));
        if (!session().a_Auth)
            return {QStringLiteral("logon: ") + browser.form<TIWiPhoneLogon>().TIWHTMLLabel3.html()};
        browser.click(browser.form<TIWiPhoneDesktop>().TIWAdvImage3);
        return listed();
    }

    QStringList listed()
    {
        QStringList out;
        for (const auto& item : browser.form<TIWiPhoneAgenda>().TIWIPhoneList1.items())
            out << item.caption;
        return out;
    }

    std::optional<vandrel::test::PrivatePostgresServer> server;
    std::optional<PostgresPhonebook> pg;  // goes before its server
};

}  // namespace

TEST_F(PostgresRestart, RequestsSaySoWhileItIsDownAndNoneFailsOnceItIsBack)
{
    VANDREL_REQUIRE_POSTGRES(shared);
    ASSERT_NO_FATAL_FAILURE(startServerWithIon());
    ASSERT_TRUE(pg->exec("INSERT INTO CommonAgenda (C0, C20, C21, CNP) VALUES ('Bob', '0', '3', '100')"));
    PostgresDataModule module(*pg);
    ASSERT_TRUE(module.started());
    core::TDataConnection& data = module.data();

    // Web workers, each on its own connection, read before the crash and
    // read and write after it.
    constexpr int kWorkers = 4;
    std::barrier step(kWorkers + 1);
    std::vector<int> failures(kWorkers, 0);
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            auto read = [&] {
                core::DbOperation op = data.reading();
                QSqlQuery q = op.query();
                return op.exec(q, QStringLiteral("SELECT C0 FROM CommonAgenda")) && q.next();
            };
            failures[size_t(w)] += !read();
            step.arrive_and_wait();  // the server is killed and started again
            step.arrive_and_wait();
            {
                core::DbOperation op = data.database();
                QSqlQuery q = op.query();
                q.prepare(QStringLiteral("INSERT INTO CommonAgenda (C0, C20, C21, CNP) VALUES (?, '0', '3', ?)"));
                q.addBindValue(QStringLiteral("Worker %1").arg(w));
                q.addBindValue(QStringLiteral("20%1").arg(w));
                failures[size_t(w)] += !op.exec(q);
            }
            failures[size_t(w)] += !read();
        });
    }

    EXPECT_EQ(logOnAndList(), (QStringList{"B", "Bob"}));
    logOnAs(QStringLiteral("ion"), QStringLiteral("pw"));
    ASSERT_TRUE(session().a_Auth);
    step.arrive_and_wait();
    ASSERT_TRUE(server->kill()) << server->error().toStdString();
    browser.click(browser.form<TIWiPhoneDesktop>().TIWAdvImage3);
    EXPECT_EQ(listed(), QStringList{kDatabaseFailed}) << "a list the database cannot give";
    EXPECT_EQ(logOnAndList(), QStringList{"logon: " + kDatabaseFailed});

    ASSERT_TRUE(server->start()) << server->error().toStdString();
    step.arrive_and_wait();
    for (std::thread& t : workers)
        t.join();
    EXPECT_EQ(failures, std::vector<int>(kWorkers, 0));
    const QStringList all{"B", "Bob", "W", "Worker 0", "Worker 1", "Worker 2", "Worker 3"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(logOnAndList(), all) << "logon " << i;
}

namespace {

// A connection of the test's own to the test's database.
class Watcher {
public:
    explicit Watcher(const PostgresPhonebook& pg) : db_(params(pg)) {}

    // Ends the server's process for connection pid once it runs a statement
    // that sleeps; true when it did.
    bool endWhenSleeping(qint64 pid)
    {
        QSqlQuery q(db_.connection());
        q.prepare(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid = ? AND "
                                 "state = 'active' AND query LIKE '%pg_sleep%'"));
        q.addBindValue(pid);
        return q.exec() && q.next() && q.value(0).toBool();
    }

    QStringList column(const QString& sql)
    {
        QSqlQuery q(db_.connection());
        QStringList out;
        if (q.exec(sql))
            while (q.next())
                out << q.value(0).toString();
        return out;
    }

    QString value(const QString& sql)
    {
        QSqlQuery q(db_.connection());
        return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
    }

private:
    static db::PhonebookParams params(const PostgresPhonebook& pg)
    {
        db::PhonebookParams p;
        p.engine = db::DbEngine::PostgreSQL;
        p.host = pg.server().host;
        p.port = pg.server().port;
        p.user = pg.server().user;
        p.database = pg.database();
        return p;
    }

    db::PhonebookDatabase db_;
};

}  // namespace

TEST(PostgresLostConnection, AReadRunsAgainOnANewConnectionAndAWriteDoesNot)
{
    VANDREL_REQUIRE_POSTGRES(server);
    PostgresPhonebook pg(*server);
    ASSERT_TRUE(pg.ok()) << pg.error().toStdString();
    ASSERT_TRUE(pg.exec("INSERT INTO CommonAgenda (C0, C20, C21, CNP) VALUES ('Bob', '0', '3', '100')"));
    PostgresDataModule module(pg);
    ASSERT_TRUE(module.started());
    core::TDataConnection& data = module.data();
    Watcher watcher(pg);

    // The statement's connection ends while the statement runs, as when the
    // server's process for it dies. Only the first connection's run sleeps
    // (and long, so that a slow watcher still finds it asleep); the run on
    // the new connection does not.
    struct Run {
        bool ok = false;
        QString value;
    };
    auto lostWhileRunning = [&](const QString& sql) {
        Run run;
        std::atomic<qint64> pid{0};
        std::thread statement([&] {
            core::DbOperation op = data.database();
            QSqlQuery q = op.query();
            if (op.exec(q, QStringLiteral("SELECT pg_backend_pid()")) && q.next())
                pid = q.value(0).toLongLong();
            const QString sleep = QStringLiteral("pg_sleep(CASE WHEN pg_backend_pid() = %1 THEN 120 ELSE 0 END)").arg(pid.load());
            QSqlQuery s = op.query();
            run.ok = op.exec(s, sql.arg(sleep));
            if (run.ok && s.next())
                run.value = s.value(0).toString();
        });
        EXPECT_TRUE(vandrel::test::waitFor([&] { return pid > 0 && watcher.endWhenSleeping(pid); }));
        statement.join();
        return run;
    };
    const Run read = lostWhileRunning(QStringLiteral("SELECT C0 FROM CommonAgenda, %1"));
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.value, "Bob");
    const Run write = lostWhileRunning(QStringLiteral("UPDATE CommonAgenda SET C0 = C0 || '+' FROM %1"));
    EXPECT_FALSE(write.ok) << "a write that may have been applied is not run again";
    EXPECT_EQ(watcher.value(QStringLiteral("SELECT C0 FROM CommonAgenda")), "Bob");
}

namespace {

// A browser of its own, driven from a worker thread as the web server's
// workers drive sessions: logs "ion" on, opens the common phonebook and adds
// contacts one by one, each with a name of its own, keeping what the last
// answer about each name said. Like a browser it sends the name it typed
// with every post of that add.
class Adder {
public:
    Adder(wf::Application& app, QString prefix) : browser_(app), prefix_(std::move(prefix)) {}

    // One attempt: an add, or the logon and phonebook it needs first.
    void step()
    {
        if (!onAgenda() && !logOnAndOpen())
            return;
        auto& agenda = browser_.form<TIWiPhoneAgenda>();
        const QString name = prefix_ + QString::number(++added_);
        if (operation() == 1) {
            // The box still holds a refused contact. A new name sent with
            // Add, as a client that does not look at the page sends it; then
            // Add again, as a browser retries the contact the box holds.
            add(agenda, name);
            if (onAgenda() && operation() == 1)
                add(agenda, held_);
            return;
        }
        browser_.click(*agenda.TIWIButtonMenu.buttons()[4]);
        if (!onAgenda() || operation() != 1)
            return;
        held_ = name;
        browser_.type(agenda.fields.edit(0), name);
        browser_.click(agenda.TIWIPhoneButton1);
        add(agenda, name);
    }

    // Each name's last answer: true when it said the contact was saved.
    std::map<QString, bool> said;
    QStringList unclear;

private:
    void add(TIWiPhoneAgenda& agenda, const QString& name)
    {
        browser_.type(agenda.fields.edit(0), name);
        browser_.click(agenda.TIWAddButton);
        if (onAgenda())
            said[name] = operation() == 0;
        else
            unclear << name;
    }

    int operation() const { return browser_.data<core::TIWUserSession>()->a_TipOperatie; }
    bool onAgenda() const { return dynamic_cast<TIWiPhoneAgenda*>(browser_.currentForm()) != nullptr; }

    bool logOnAndOpen()
    {
        browser_.removeCookie(QStringLiteral("IntraWeb_Vandrel_%1").arg(browser_.port()));
        browser_.removeCookie(QStringLiteral("IW_CustomTrackID_%1").arg(browser_.port()));
        auto& logon = browser_.open<TIWiPhoneLogon>(QStringLiteral("/iPhone/"));
        browser_.type(logon.TIWUserName, QStringLiteral("ion"));
        browser_.type(logon.TIWPassword, QStringLiteral("pw"));
        browser_.click(logon.TIWIPhoneButton1);
        auto* desktop = dynamic_cast<TIWiPhoneDesktop*>(browser_.currentForm());
        if (!desktop)
            return false;
        browser_.click(desktop->TIWAdvImage3);
        return onAgenda();
    }

    wf::testing::Harness browser_;
    QString prefix_;
    QString held_;  // the name the add box was last given
    int added_ = 0;
};

}  // namespace

TEST_F(PostgresRestart, EveryAddSavedIsStoredAndEveryAddRefusedIsNot)
{
    VANDREL_REQUIRE_POSTGRES(shared);
    ASSERT_NO_FATAL_FAILURE(startServerWithIon());
    PostgresDataModule module(*pg);
    ASSERT_TRUE(module.started());

    // Workers add phase by phase: the server is killed midway through a
    // phase, wherever the adds are; the next phase runs while it is down;
    // it is started again before the one after, and that one is killed
    // midway in its turn. Between phases the workers wait for each other
    // and for the server.
    constexpr int kWorkers = 4;
    const int phases[] = {12, 5, 15, 5, 15};
    std::vector<std::unique_ptr<Adder>> adders;
    for (int w = 0; w < kWorkers; ++w)
        adders.push_back(std::make_unique<Adder>(app, QStringLiteral("Add %1 ").arg(w)));
    const std::int64_t now = 1'000'000;
    app.setClock([now] { return now; });  // not the last browser's, which goes first
    std::atomic<int> steps{0};
    std::barrier sync(kWorkers + 1);
    std::vector<std::thread> workers;
    for (auto& adder : adders)
        workers.emplace_back([&, a = adder.get()] {
            for (int count : phases) {
                for (int i = 0; i < count; ++i) {
                    a->step();
                    ++steps;
                }
                sync.arrive_and_wait();  // the phase is over
                sync.arrive_and_wait();  // the next one starts
            }
        });
    int before = 0;
    auto killMidway = [&](int phase) {
        while (steps < before + kWorkers * phases[phase] / 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(server->kill()) << server->error().toStdString();
    };
    for (int phase = 0; phase < 5; ++phase) {
        if (phase == 0 || phase == 2)
            killMidway(phase);
        sync.arrive_and_wait();
        if (phase == 1 || phase == 3)
            EXPECT_TRUE(server->start()) << server->error().toStdString();
        before += kWorkers * phases[phase];
        sync.arrive_and_wait();
    }
    for (std::thread& t : workers)
        t.join();

    QSet<QString> saved, refused;
    QStringList unclear;
    for (const auto& a : adders) {
        for (const auto& [name, ok] : a->said)
            (ok ? saved : refused).insert(name);
        unclear << a->unclear;
    }
    const QStringList rows = Watcher(*pg).column(QStringLiteral("SELECT C0 FROM CommonAgenda"));
    const QSet<QString> stored(rows.begin(), rows.end());
    std::printf("adds said saved %lld, said refused %lld, unclear %lld; rows stored %lld (%lld names)\n",
                (long long)saved.size(), (long long)refused.size(), (long long)unclear.size(),
                (long long)rows.size(), (long long)stored.size());
    auto sorted = [](QSet<QString> set) {
        QStringList list(set.begin(), set.end());
        list.sort();
        return list;
    };
    EXPECT_FALSE(saved.isEmpty());
    EXPECT_FALSE(refused.isEmpty()) << "adds while the server was down";
    EXPECT_TRUE(unclear.isEmpty()) << unclear.join(", ").toStdString();
    EXPECT_EQ(rows.size(), stored.size()) << "a contact stored twice";
    EXPECT_EQ(sorted(QSet<QString>(saved).subtract(stored)), QStringList()) << "said saved, not stored";
    EXPECT_EQ(sorted(QSet<QString>(stored).subtract(saved)), QStringList()) << "stored, not said saved";
}
