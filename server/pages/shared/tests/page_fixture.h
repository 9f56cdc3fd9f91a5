#pragma once

// What the page tests run on: a started data module on an embedded phonebook
// in a temporary folder, the server controller with the families
// registered, a headless browser, and - for the desktop - the simulated
// exchange behind the telephone-line module. For PostgreSQL, a database of
// the test's own with the phonebook's tables (PostgresPhonebook) and the data
// module started on it (PostgresDataModule).

#include "bracket_record.h"
#include "cookies.h"
#include "core_test_support.h"
#include "data_connection.h"
#include "families.h"
#include "password_hash.h"
#include "qstring_print.h"
#include "record_key.h"
#include "server_controller.h"
#include "shared/logic/phonebook_list.h"
#include "simulated_exchange.h"
#include "tapi_line.h"
#include "text_exchange.h"
#include "user_session.h"

#include "webforms/testing/harness.h"
#include "webforms/webforms.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace vandrel::pages::test {

namespace wf = vandrel::webforms;
using vandrel::test::CoreFolder;

// A user's rights record (Users.C4): extensions and the flags of fields 4-10,
// 13 and 14.
struct Rights {
    QString desk, soft, mobile;
    bool personal = true, modifyPersonal = true, internal = true, modifyInternal = true, common = true,
         modifyCommon = true, restricted = false, dialCti = true, dialGsm = true;

    QString text() const
    {
        BracketRecord r(14);
        r.set(1, desk);
        r.set(2, soft);
        r.set(3, mobile);
        const bool flags[] = {personal, modifyPersonal, internal, modifyInternal, common, modifyCommon, restricted};
        for (int f = 4; f <= 10; ++f)
            r.setFlag(f, flags[f - 4]);
        r.setFlag(13, dialCti);
        r.setFlag(14, dialGsm);
        return r.text();
    }
};

// A user's option lines (Users.C5): three DSS pages and the options line.
struct Options {
    // keys[i] = {extension, label} of key i + 1 (1 to 18).
    std::vector<std::pair<QString, QString>> keys;
    bool cti = true, mobility = true, history = false, monitor = true, simple = false, localSettings = true,
         refresh = true, expiry = true;
    QString refreshSeconds = QStringLiteral("15"), sessionMinutes = QStringLiteral("20"),
            listRows = QStringLiteral("30");

    QString text() const
    {
        QStringList lines;
        for (int page = 0; page < 3; ++page) {
            BracketRecord r(12);
            for (int i = 0; i < 6; ++i) {
                const size_t k = size_t(page * 6 + i);
                if (k < keys.size()) {
                    r.set(2 * i + 1, keys[k].first);
                    r.set(2 * i + 2, keys[k].second);
                }
            }
            lines << r.text();
        }
        BracketRecord o(17);
        const bool flags[] = {cti, mobility, history, monitor, simple, localSettings, refresh, expiry};
        for (int f = 1; f <= 8; ++f)
            o.setFlag(f, flags[f - 1]);
        o.set(9, refreshSeconds);
        o.set(10, sessionMinutes);
        o.set(11, listRows);
        lines << o.text();
        return lines.join(QLatin1Char('\n'));
    }
};

// The server's listeners on a free loopback port, with one I/O thread and
// one page worker: what a request allocates once, the first allocates.
inline wf::ListenerConfig loopbackListeners()
{
    wf::ListenerConfig config;
    config.bindAddress = QStringLiteral("127.0.0.1");
    config.httpPort = 0;
    config.workerThreads = 1;
    config.ioThreads = 1;
    return config;
}

class PageTest : public ::testing::Test {
protected:
    // shippedTexts: the settings file holds the interface texts of a new
    // installation, as vandrel-init loads them.
    explicit PageTest(bool shippedTexts = false)
    {
        if (shippedTexts) {
            QString error;
            EXPECT_TRUE(loadInterfaceTexts(folder.settings(), QCoreApplication::applicationDirPath() + "/texts",
                                           nullptr, &error))
                << error.toStdString();
        }
        data.StartApp(folder.appFolder());
        // The tests connect the database themselves; nothing runs behind their back.
        data.TMstart.stop();
        data.TMCheckClients.stop();
        data.AppStarted = true;
        data.logonThrottle().setClock([this] { return throttleNow; });
        core::DataConnection = &data;
        registerPageFamilies(controller);
    }
    ~PageTest() override
    {
        core::TapiLine = nullptr;
        tapi.reset();
        exchange.reset();
        core::DataConnection = nullptr;
    }

    // A Users row; returns its record key.
    QString addUser(const QString& login, const QString& password, const QString& type = QStringLiteral("User"),
                    const Rights& rights = {}, const Options& options = {}, const QString& name = {})
    {
        const QString cnp = CodRec();
        core::DbOperation op = data.database();
        EXPECT_TRUE(op.ok());
        QSqlQuery q = op.query();
        q.prepare(QStringLiteral("INSERT INTO Users (C0, C1, C2, C3, C4, C5, CNP) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (const QString& v : {login, GetPassword(password), name.isEmpty() ? login + QStringLiteral(" name") : name,
                                 type, rights.text(), options.text(), cnp})
            q.addBindValue(v);
        EXPECT_TRUE(op.exec(q));
        return cnp;
    }

    // A row of phonebook book (1 personal, 2 internal, 3 common) with its
    // key: columns C0 .. C21 as given, empty otherwise, except C20 (the
    // owner of a personal row) "0" and C21 the book.
    void insertContact(int book, const QString& key, std::map<int, QString> columns)
    {
        columns.try_emplace(20, QStringLiteral("0"));
        columns.try_emplace(21, QString::number(book));
        QStringList names, marks;
        QVariantList values;
        for (int k = 0; k <= 21; ++k) {
            names << QStringLiteral("C%1").arg(k);
            marks << QStringLiteral("?");
            const QString v = columns.count(k) ? columns.at(k) : QString();
            values << (v.isNull() ? QStringLiteral("") : v);
        }
        sql(QStringLiteral("INSERT INTO %1 (%2, CNP) VALUES (%3, ?)")
                .arg(PhonebookTable(book), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values << key);
    }

    // The given columns of the row of phonebook book with key; empty when it has none.
    QStringList row(int book, const QString& key, const QString& columns)
    {
        core::DbOperation op = data.database();
        QSqlQuery q = op.query();
        q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE CNP = ?").arg(columns, PhonebookTable(book)));
        q.addBindValue(key);
        QStringList out;
        if (op.exec(q) && q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out << q.value(i).toString();
        return out;
    }

    // The names (C0) of phonebook book, in order.
    QStringList names(int book)
    {
        core::DbOperation op = data.database();
        QSqlQuery q = op.query();
        QStringList out;
        if (op.exec(q, QStringLiteral("SELECT C0 FROM %1 ORDER BY C0").arg(PhonebookTable(book))))
            while (q.next())
                out << q.value(0).toString();
        return out;
    }

    void sql(const QString& statement, const QVariantList& values = {})
    {
        core::DbOperation op = data.database();
        QSqlQuery q = op.query();
        q.prepare(statement);
        for (const QVariant& v : values)
            q.addBindValue(v);
        EXPECT_TRUE(op.exec(q)) << statement.toStdString();
    }

    // The simulated exchange with lines 201 to 204 known to the lines table,
    // behind the telephone-line module, its table built.
    void startLines()
    {
        QSqlQuery q(data.settingsFile().database());
        q.prepare(QStringLiteral("INSERT INTO LinesCTI (C0, C1, C2, C3, CNP) VALUES (?, ?, '', 2, ?)"));
        QList<telephony::SimulatedExchange::LineConfig> lines;
        for (int i = 1; i <= 4; ++i) {
            const QString name = QStringLiteral("Line %1").arg(i);
            const QString extension = QString::number(200 + i);
            lines.append({name, extension, true});
            q.addBindValue(name);
            q.addBindValue(extension);
            q.addBindValue(QString::number(i));
            ASSERT_TRUE(q.exec());
        }
        data.ExtensionsLength = 3;
        exchange = std::make_unique<telephony::SimulatedExchange>(lines);
        tapi = std::make_unique<core::TTapiLine>(*exchange, data);
        tapi->StartApp();
        tapi->TMStartTimer();
        deliver();
        core::TapiLine = tapi.get();
    }

    // Hands the exchange's queued events to the telephone-line module.
    static void deliver() { QCoreApplication::sendPostedEvents(); }

    // Where an outside call to extension is sent; empty when it rings there.
    QString redirectOf(const QString& extension)
    {
        const auto before = exchange->redirects().size();
        const int id = exchange->placeIncomingCall(extension, QStringLiteral("0721000"), {},
                                                   telephony::CallOrigin::External);
        deliver();
        const auto redirects = exchange->redirects();
        for (const auto& c : exchange->calls())
            exchange->hangUp(c.id);
        deliver();
        return redirects.size() > before && redirects.last().callId == id ? redirects.last().destination : QString();
    }

    QString cookieName(const char* key) const { return core::cookies::fullName(QLatin1String(key), browser.port()); }
    void setCookie(const char* key, const QString& value) { browser.setCookie(cookieName(key), value); }
    QString written(const char* key) const { return browser.last().cookies.value(cookieName(key)).value; }
    // The names of the family's cookies the last answer wrote, in order.
    QStringList familyCookies() const
    {
        QStringList out;
        for (const QString& header : browser.last().setCookieHeaders)
            if (header.startsWith(QLatin1String(core::cookies::kPrefix)))
                out << header.section(QLatin1Char('='), 0, 0);
        return out;
    }
    // A column of the Users row with key; "<no row>" when there is none.
    QString userColumn(const QString& column, const QString& key) { return usersColumn(column, "CNP", key); }
    // The same of the row whose login is login.
    QString loginColumn(const QString& column, const QString& login) { return usersColumn(column, "C0", login); }
    QString usersColumn(const QString& column, const char* by, const QString& value)
    {
        core::DbOperation op = data.database();
        QSqlQuery q = op.query();
        q.prepare(QStringLiteral("SELECT %1 FROM Users WHERE %2 = ?").arg(column, QLatin1String(by)));
        q.addBindValue(value);
        return op.exec(q) && q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
    }
    // Takes the cookies the last answer wrote into the browser's jar.
    void keepCookies()
    {
        for (const auto& c : browser.last().cookies)
            browser.setCookie(c.name, c.value);
    }

    core::TIWUserSession& session() { return *browser.data<core::TIWUserSession>(); }

    // Opens an entry path in a new session, as a browser does after its
    // session cookie is gone (a live session would show its page again).
    template <class F>
    F& openNew(const QString& path)
    {
        browser.removeCookie(QStringLiteral("IntraWeb_Vandrel_%1").arg(browser.port()));
        browser.removeCookie(QStringLiteral("IW_CustomTrackID_%1").arg(browser.port()));
        return browser.open<F>(path);
    }

    bool appReady = (vandrel::test::ensureApp(), true);
    CoreFolder folder;
    core::TDataConnection data{nullptr, vandrel::test::fastOptions()};
    wf::Application app{core::TIWServerController::Settings()};
    core::TIWServerController controller{app};
    wf::testing::Harness browser{app, 8080};
    std::unique_ptr<telephony::SimulatedExchange> exchange;
    std::unique_ptr<core::TTapiLine> tapi;
    // The logon throttle's clock (milliseconds); tests move it.
    std::int64_t throttleNow = 0;
};

// A PostgreSQL database of the test's own with the phonebook's tables, for
// the rows the test writes before it starts the data module on it.
class PostgresPhonebook {
public:
    explicit PostgresPhonebook(const vandrel::test::PostgresServer& server) : server_(server), db_(server)
    {
        if (db_.ok()) {
            db::PhonebookDatabase setup(db_.params());
            tables_ = setup.createTables(&error_);
        }
    }

    bool ok() const { return db_.ok() && tables_; }
    QString error() const { return db_.ok() ? error_ : db_.error(); }
    const vandrel::test::PostgresServer& server() const { return server_; }
    QString database() const { return db_.params().database; }

    // One statement with its values bound, on a connection of its own.
    bool exec(const QString& statement, const QVariantList& values = {})
    {
        db::PhonebookDatabase setup(db_.params());
        QSqlQuery q(setup.connection());
        q.prepare(statement);
        for (const QVariant& v : values)
            q.addBindValue(v);
        return q.exec();
    }

private:
    bool appReady_ = (vandrel::test::ensureApp(), true);
    vandrel::test::PostgresServer server_;
    vandrel::test::TempPostgresDatabase db_;
    bool tables_ = false;
    QString error_;
};

// The data module started on the test's PostgreSQL database, as the server
// starts it with "IP SQL Server" naming the server; the core's data module
// while it lives.
class PostgresDataModule {
public:
    explicit PostgresDataModule(const PostgresPhonebook& pg)
        : configured_(configure(pg.server())), data_(nullptr, options(pg.database()))
    {
        core::DataConnection = &data_;
        data_.StartApp(folder_.appFolder());
        started_ = vandrel::test::waitFor([&] { return data_.AppStarted.load(); });
        data_.TMCheckClients.stop();
    }
    ~PostgresDataModule() { core::DataConnection = nullptr; }

    bool started() const { return configured_ && started_; }
    core::TDataConnection& data() { return data_; }

private:
    bool configure(const vandrel::test::PostgresServer& server)
    {
        folder_.store().SetParam_String("IP SQL Server", QStringLiteral("%1:%2").arg(server.host).arg(server.port));
        folder_.store().SetParam_String("Username SQL Server", server.user);
        return true;
    }
    static core::DataModuleOptions options(const QString& database)
    {
        core::DataModuleOptions o = vandrel::test::fastOptions();
        o.databaseName = database;
        return o;
    }

    CoreFolder folder_{false};
    bool configured_;
    core::TDataConnection data_;
    bool started_ = false;
};

}  // namespace vandrel::pages::test
