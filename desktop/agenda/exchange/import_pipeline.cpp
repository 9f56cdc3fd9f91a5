#include "import_pipeline.h"

#include "contact_record.h"
#include "db/sql_dialect.h"
#include "record_key.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVarLengthArray>

#include <algorithm>
#include <utility>
#include <vector>

namespace vandrel::desktop::exchange {

void cutToColumns(ContactValues& values, ValueNotes* notes)
{
    for (int k = 0; k < kExchangedColumns; ++k) {
        QString& v = values[size_t(k)];
        const int size = kContactSizes[size_t(k)];
        if (v.size() <= size)
            continue;
        v.truncate(size);
        if (v.at(v.size() - 1).isHighSurrogate())
            v.chop(1);
        if (notes && !notes->contains(ValueNote{ValueIssue::Shortened, k}))
            *notes << ValueNote{ValueIssue::Shortened, k};
    }
}

QString duplicateKey(const QString& name)
{
    // Every name of the phonebook passes here when an import starts, so the
    // words are views into the name, copied once into the key.
    QString mapped;
    QStringView text = name;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c == 0x015E || c == 0x015F || c == 0x0162 || c == 0x0163) {
            mapped = name;
            for (QChar& m : mapped) {
                switch (m.unicode()) {
                case 0x015E: m = QChar(0x0218); break;  // Ş as Ș
                case 0x015F: m = QChar(0x0219); break;  // ş as ș
                case 0x0162: m = QChar(0x021A); break;  // Ţ as Ț
                case 0x0163: m = QChar(0x021B); break;  // ţ as ț
                default: break;
                }
            }
            text = mapped;
            break;
        }
    }
    QVarLengthArray<QStringView, 8> words;
    qsizetype length = 0;
    for (qsizetype i = 0, start = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text.at(i).isSpace())
            continue;
        if (i > start) {
            words.append(text.sliced(start, i - start));
            length += i - start;
        }
        start = i + 1;
    }
    if (words.size() == 1 && words[0].size() == name.size())
        return mapped.isNull() ? name : mapped;
    std::sort(words.begin(), words.end());
    QString key;
    key.reserve(length + qMax<qsizetype>(0, words.size() - 1));
    for (const QStringView w : words) {
        if (!key.isEmpty())
            key += QLatin1Char(' ');
        key += w;
    }
    return key;
}

QString verificanumarimport(const QString& number)
{
    QString out;
    for (qsizetype i = 0; i < number.size(); ++i) {
        const QChar c = number.at(i);
        if (c == u'+') {
            if (i == 0)
                out = QStringLiteral("00");
        } else if ((c >= u'0' && c <= u'9') || c == u'#' || c == u'*' || c == u',' || c == u'-' || c == u'P' ||
                   c == u'p') {
            out += c;
        }
    }
    return out;
}

SqlContactTarget::SqlContactTarget(QSqlDatabase db, QString table, std::optional<QString> owner, QString code,
                                   QString sortField, Qt::SortOrder order)
    : db_(std::move(db)),
      table_(std::move(table)),
      owner_(std::move(owner)),
      code_(std::move(code)),
      sortField_(std::move(sortField)),
      order_(order),
      savepoints_(db::SqlDialect::forDriver(db_.driverName()).refusalSpoilsTransaction())
{
    QStringList columns;
    for (int k = 0; k < kExchangedColumns; ++k)
        columns << contactColumn(k);
    columns << QStringLiteral("CNP");
    selected_ = columns.join(QStringLiteral(", "));
}

SqlContactTarget::~SqlContactTarget() { commit(nullptr); }

QString SqlContactTarget::ownerClause() const { return owner_ ? QStringLiteral(" WHERE C20 = ?") : QString(); }

QString SqlContactTarget::orderBy() const
{
    const db::SqlDialect dialect = db::SqlDialect::forDriver(db_.driverName());
    const QString direction = order_ == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString();
    if (sortField_.isEmpty() || sortField_ == QLatin1String("CNP"))
        return QStringLiteral(" ORDER BY CNP") + direction;
    return QStringLiteral(" ORDER BY %1%2, CNP%2").arg(dialect.collated(sortField_), direction);
}

bool SqlContactTarget::prepared(std::optional<QSqlQuery>& query, const QString& sql, QString* error)
{
    if (query)
        return true;
    query.emplace(db_);
    query->setForwardOnly(true);
    if (query->prepare(sql))
        return true;
    if (error)
        *error = query->lastError().text();
    query.reset();
    return false;
}

void SqlContactTarget::bindContact(QSqlQuery& q, const ContactValues& values) const
{
    for (int k = 0; k < kExchangedColumns; ++k) {
        const QString& v = values[size_t(k)];
        q.bindValue(k, v.isNull() ? QStringLiteral("") : v);
    }
    q.bindValue(20, owner_.value_or(QStringLiteral("")));
    q.bindValue(21, code_);
}

bool SqlContactTarget::loadNames(QString* error)
{
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT C0, CNP FROM %1%2").arg(table_, ownerClause()));
    if (owner_)
        q.addBindValue(*owner_);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    // Gathered first, so that the index is sized once rather than grown
    // through every rehash on the way to the phonebook's size.
    std::vector<std::pair<QString, QString>> rows;
    while (q.next())
        rows.emplace_back(duplicateKey(q.value(0).toString()), q.value(1).toString());
    keysByName_.reserve(qsizetype(rows.size()));
    for (const auto& [name, key] : rows)
        keysByName_[name] << key;
    loaded_ = true;
    return true;
}

bool SqlContactTarget::findFirst(const QString& name, std::optional<StoredContact>& found, QString* error)
{
    found.reset();
    if (!loaded_ && !loadNames(error))
        return false;
    const auto it = keysByName_.constFind(duplicateKey(name));
    if (it == keysByName_.constEnd() || it->isEmpty())
        return true;
    return readFirst(*it, found, error);
}

bool SqlContactTarget::readFirst(const QStringList& keys, std::optional<StoredContact>& found, QString* error)
{
    std::optional<QSqlQuery> among;
    QSqlQuery* q = nullptr;
    if (keys.size() == 1) {
        if (!prepared(byKey_, QStringLiteral("SELECT %1 FROM %2 WHERE CNP = ?").arg(selected_, table_), error))
            return false;
        q = &*byKey_;
        q->bindValue(0, keys.first());
    } else {
        // Which of several comes first is the table's order to say.
        q = &among.emplace(db_);
        q->setForwardOnly(true);
        q->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE CNP IN (%3)%4")
                       .arg(selected_, table_, QStringList(keys.size(), QStringLiteral("?")).join(QStringLiteral(", ")),
                            orderBy()));
        for (const QString& key : keys)
            q->addBindValue(key);
    }
    if (!q->exec()) {
        if (error)
            *error = q->lastError().text();
        return false;
    }
    if (!q->next())
        return true;
    StoredContact s;
    for (int k = 0; k < kExchangedColumns; ++k)
        s.values[size_t(k)] = q->value(k).toString();
    s.key = q->value(kExchangedColumns).toString();
    q->finish();
    found = s;
    return true;
}

bool SqlContactTarget::statement(const QString& sql, QString* error)
{
    QSqlQuery q(db_);
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

bool SqlContactTarget::write(QSqlQuery& q, QString* error)
{
    if (!inBatch_) {
        if (!db_.transaction()) {
            if (error)
                *error = db_.lastError().text();
            return false;
        }
        inBatch_ = true;
        batched_ = 0;
        batchAge_.start();
    }
    // Where a refused statement would spoil the whole batch, it runs under a
    // savepoint of its own. SQLite undoes it alone; a savepoint there would
    // also make the search index write its pending rows after every contact.
    if (savepoints_ && !statement(QStringLiteral("SAVEPOINT contact"), error))
        return false;
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        if (savepoints_)
            statement(QStringLiteral("ROLLBACK TO SAVEPOINT contact"), nullptr);
        return false;
    }
    if (savepoints_ && !statement(QStringLiteral("RELEASE SAVEPOINT contact"), error))
        return false;
    ++batched_;
    return true;
}

bool SqlContactTarget::commit(QString* error)
{
    if (!inBatch_)
        return true;
    inBatch_ = false;
    if (db_.commit())
        return true;
    if (error)
        *error = db_.lastError().text();
    db_.rollback();
    // The names of the lost rows are no longer in the table.
    keysByName_.clear();
    loaded_ = false;
    return false;
}

bool SqlContactTarget::batchDue() const
{
    return inBatch_ && (batched_ >= kBatchSize || batchAge_.hasExpired(kBatchMilliseconds));
}

bool SqlContactTarget::insert(const ContactValues& values, QString* error)
{
    if (!insert_) {
        QStringList columns;
        for (int k = 0; k < kContactColumns; ++k)
            columns << contactColumn(k);
        columns << QStringLiteral("CNP");
        if (!prepared(insert_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table_, columns.join(QStringLiteral(", ")),
                                        QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                      error))
            return false;
    }
    QSqlQuery& q = *insert_;
    const QString key = CodRec();
    bindContact(q, values);
    q.bindValue(kContactColumns, key);
    if (!write(q, error))
        return false;
    if (loaded_)
        keysByName_[duplicateKey(values[0])] << key;
    return true;
}

void SqlContactTarget::forget(const QString& name, const QString& key)
{
    const auto it = keysByName_.find(duplicateKey(name));
    if (it == keysByName_.end())
        return;
    it->removeOne(key);
    if (it->isEmpty())
        keysByName_.erase(it);
}

bool SqlContactTarget::update(const StoredContact& old, const ContactValues& values, QString* error)
{
    if (!update_) {
        QStringList sets;
        for (int k = 0; k < kContactColumns; ++k)
            sets << contactColumn(k) + QStringLiteral(" = ?");
        if (!prepared(update_,
                      QStringLiteral("UPDATE %1 SET %2 WHERE CNP = ?").arg(table_, sets.join(QStringLiteral(", "))),
                      error))
            return false;
    }
    QSqlQuery& q = *update_;
    bindContact(q, values);
    q.bindValue(kContactColumns, old.key);
    if (!write(q, error))
        return false;
    if (loaded_ && duplicateKey(values[0]) != duplicateKey(old.values[0])) {
        forget(old.values[0], old.key);
        keysByName_[duplicateKey(values[0])] << old.key;
    }
    return true;
}

void ImportSummary::add(const ImportSummary& other)
{
    added += other.added;
    updated += other.updated;
    nameless += other.nameless;
    kept += other.kept;
    noted += other.noted;
}

void ImportPipeline::begin()
{
    answer_ = {};
    summary_ = batch_ = {};
    error_.clear();
}

bool ImportPipeline::commit()
{
    QString error;
    if (target_.commit(&error)) {
        batch_ = {};
        return true;
    }
    // What the lost batch stored is not in the phonebook.
    summary_.added -= batch_.added;
    summary_.updated -= batch_.updated;
    summary_.noted.resize(summary_.noted.size() - batch_.noted.size());
    batch_ = {};
    error_ = error;
    return false;
}

bool ImportPipeline::finish() { return commit(); }

bool ImportPipeline::run(ContactValues incoming, const CarriedColumns& carried, const ValueNotes& notes)
{
    answer_.SalveazaContact = false;
    answer_.RenuntaContact = false;
    ValueNotes noted = notes;
    cutToColumns(incoming, &noted);

    std::optional<StoredContact> stored;
    if (!target_.findFirst(incoming[0], stored, &error_))
        return false;
    bool save = true;
    if (stored) {
        for (int k = 0; k < kExchangedColumns; ++k)
            if (!carried[size_t(k)] && incoming[size_t(k)].isEmpty())
                incoming[size_t(k)] = stored->values[size_t(k)];
        if (!answer_.SalveazaTot) {
            // Nobody waits on a batch while the dialog asks.
            if (!commit())
                return false;
            answer_ = {};
            incoming = resolver_.ask(incoming, stored->values, answer_);
            cutToColumns(incoming, &noted);
        }
        save = answer_.SalveazaContact || answer_.SalveazaTot;
    }
    ImportSummary done;
    if (!save) {
        ++done.kept;
    } else if (trimmedControls(incoming[0]).isEmpty()) {
        ++(stored ? done.kept : done.nameless);
    } else {
        const bool ok = stored ? target_.update(*stored, incoming, &error_) : target_.insert(incoming, &error_);
        if (!ok)
            return false;
        ++(stored ? done.updated : done.added);
        if (!noted.isEmpty())
            done.noted.push_back({incoming[0], noted});
    }
    summary_.add(done);
    batch_.added += done.added;
    batch_.updated += done.updated;
    batch_.noted += done.noted;
    answer_.SalveazaContact = false;
    return !target_.batchDue() || commit();
}

}  // namespace vandrel::desktop::exchange
