#include "thread_connections.h"

#include <QSqlError>

#include <map>
#include <sstream>
#include <thread>

namespace vandrel::db {

namespace {

std::atomic<quint64> nextSerial{1};
std::atomic<quint64> nextIdentity{1};

// The connections opened by one thread, removed when the thread ends. Kept
// behind plain pointers so that objects destroyed after the thread's own
// thread-local storage (statics, at process exit) find it gone, not freed.
struct ThreadRegistry {
    std::map<QString, quint64> generations;  // connection name -> generation it was opened in
    // connection name -> its prepared statements by text; they go before
    // their connection does.
    std::map<QString, std::map<QString, QSqlQuery>> statements;
    std::map<QString, quint64> identities;  // connection name -> the open connection's identity

    void remove(const QString& name)
    {
        statements.erase(name);
        identities.erase(name);
        generations.erase(name);
        QSqlDatabase::removeDatabase(name);
    }
};

// Past this many statements on one connection the oldest texts are not
// worth keeping: the cache starts again.
constexpr std::size_t kMaxStatements = 64;

thread_local ThreadRegistry* tlsRegistry = nullptr;
thread_local bool tlsGone = false;

struct ThreadCleanup {
    ~ThreadCleanup()
    {
        if (tlsRegistry) {
            tlsRegistry->statements.clear();
            for (const auto& entry : tlsRegistry->generations)
                QSqlDatabase::removeDatabase(entry.first);
            delete tlsRegistry;
            tlsRegistry = nullptr;
        }
        tlsGone = true;
    }
};

ThreadRegistry* registry()
{
    if (tlsGone)
        return nullptr;
    thread_local ThreadCleanup cleanup;
    (void)cleanup;
    if (!tlsRegistry)
        tlsRegistry = new ThreadRegistry;
    return tlsRegistry;
}

QString threadTag()
{
    std::ostringstream s;
    s << std::this_thread::get_id();
    return QString::fromStdString(s.str());
}

}  // namespace

ThreadConnections::ThreadConnections(QString driver, Configure configure, AfterOpen afterOpen, Alive alive)
    : driver_(std::move(driver)), configure_(std::move(configure)), afterOpen_(std::move(afterOpen)),
      alive_(std::move(alive)), serial_(nextSerial++)
{
}

ThreadConnections::~ThreadConnections()
{
    resetCurrentThread();
    invalidateAll();
}

QString ThreadConnections::connectionName() const
{
    return QStringLiteral("vandrel-%1-%2").arg(serial_).arg(threadTag());
}

QSqlDatabase ThreadConnections::get(QString* error)
{
    ThreadRegistry* r = registry();
    if (!r) {
        if (error)
            *error = QStringLiteral("the thread is ending");
        return {};
    }
    auto& reg = *r;
    const QString name = connectionName();
    const quint64 generation = generation_.load();
    auto it = reg.generations.find(name);
    if (it != reg.generations.end()) {
        if (it->second == generation) {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isOpen() && (!alive_ || alive_(db)))
                return db;
        }
        reg.remove(name);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver_, name);
        if (configure_)
            configure_(db);
        reg.generations[name] = generation;
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
            return db;
        }
        if (afterOpen_ && !afterOpen_(db, error)) {
            db.close();
            return db;
        }
        reg.identities[name] = nextIdentity++;
        return db;
    }
}

void ThreadConnections::resetCurrentThread()
{
    ThreadRegistry* reg = registry();
    const QString name = connectionName();
    if (reg && reg->generations.count(name))
        reg->remove(name);
}

QSqlQuery* ThreadConnections::prepared(const QSqlDatabase& db, const QString& sql)
{
    ThreadRegistry* reg = registry();
    const QString name = connectionName();
    if (!reg || !db.isOpen() || db.connectionName() != name || !reg->generations.count(name))
        return nullptr;
    auto& mine = reg->statements[name];
    if (const auto it = mine.find(sql); it != mine.end())
        return &it->second;
    if (mine.size() >= kMaxStatements)
        mine.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return nullptr;
    return &mine.emplace(sql, std::move(q)).first->second;
}

quint64 ThreadConnections::identity(const QSqlDatabase& db) const
{
    ThreadRegistry* reg = registry();
    const QString name = connectionName();
    if (!reg || !db.isOpen() || db.connectionName() != name)
        return 0;
    const auto it = reg->identities.find(name);
    return it == reg->identities.end() ? 0 : it->second;
}

void ThreadConnections::invalidateAll()
{
    ++generation_;
    resetCurrentThread();
}

}  // namespace vandrel::db
