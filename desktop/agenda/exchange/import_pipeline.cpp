#include "import_pipeline.h"

#include "contact_record.h"
#include "db/sql_dialect.h"
#include "record_key.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vandrel::desktop::exchange {

void cutToColumns(ContactValues& values)
{
    for (int k = 0; k < kExchangedColumns; ++k) {
        QString& v = values[size_t(k)];
        const int size = kContactSizes[size_t(k)];
        if (v.size() <= size)
            continue;
        v.truncate(size);
        if (v.at(v.size() - 1).isHighSurrogate())
            v.chop(1);
    }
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
      order_(order)
{
}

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
    q.prepare(QStringLiteral("SELECT C0, CNP FROM %1%2%3").arg(table_, ownerClause(), orderBy()));
    if (owner_)
        q.addBindValue(*owner_);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (!firstKey_.contains(name))
            firstKey_.insert(name, q.value(1).toString());
    }
    loaded_ = true;
    return true;
}

bool SqlContactTarget::findFirst(const QString& name, std::optional<StoredContact>& found, QString* error)
{
    found.reset();
    if (!loaded_ && !loadNames(error))
        return false;
    QStringList columns;
    for (int k = 0; k < kExchangedColumns; ++k)
        columns << contactColumn(k);
    QSqlQuery byName(db_);
    QSqlQuery* q = &byName;
    if (stale_.contains(name)) {
        byName.prepare(QStringLiteral("SELECT %1, CNP FROM %2 WHERE C0 = ?%3%4")
                           .arg(columns.join(QStringLiteral(", ")), table_,
                                owner_ ? QStringLiteral(" AND C20 = ?") : QString(), orderBy()));
        byName.addBindValue(name);
        if (owner_)
            byName.addBindValue(*owner_);
    } else {
        const auto it = firstKey_.constFind(name);
        if (it == firstKey_.constEnd())
            return true;
        if (!prepared(byKey_, QStringLiteral("SELECT %1, CNP FROM %2 WHERE CNP = ?")
                                  .arg(columns.join(QStringLiteral(", ")), table_),
                      error))
            return false;
        q = &*byKey_;
        q->bindValue(0, *it);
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

bool SqlContactTarget::insert(const ContactValues& values, QString* error)
{
    QStringList columns;
    for (int k = 0; k < kContactColumns; ++k)
        columns << contactColumn(k);
    columns << QStringLiteral("CNP");
    if (!prepared(insert_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table_, columns.join(QStringLiteral(", ")),
                                    QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                  error))
        return false;
    QSqlQuery& q = *insert_;
    const QString key = CodRec();
    bindContact(q, values);
    q.bindValue(kContactColumns, key);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    // A later row of a name already listed comes after the first in every
    // order but the key's own; the map then cannot tell which is first.
    if (loaded_ && !firstKey_.contains(values[0]))
        firstKey_.insert(values[0], key);
    else if (loaded_)
        stale_.insert(values[0]);
    return true;
}

bool SqlContactTarget::update(const StoredContact& old, const ContactValues& values, QString* error)
{
    QStringList sets;
    for (int k = 0; k < kContactColumns; ++k)
        sets << contactColumn(k) + QStringLiteral(" = ?");
    if (!prepared(update_, QStringLiteral("UPDATE %1 SET %2 WHERE CNP = ?").arg(table_, sets.join(QStringLiteral(", "))),
                  error))
        return false;
    QSqlQuery& q = *update_;
    bindContact(q, values);
    q.bindValue(kContactColumns, old.key);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    // A name changed in the dialog: which row comes first under either
    // name is the table's to say.
    if (values[0] != old.values[0]) {
        stale_.insert(old.values[0]);
        stale_.insert(values[0]);
    }
    return true;
}

void ImportPipeline::begin()
{
    answer_ = {};
    stored_ = nameless_ = 0;
    error_.clear();
}

bool ImportPipeline::run(ContactValues incoming, const CarriedColumns& carried)
{
    answer_.SalveazaContact = false;
    answer_.RenuntaContact = false;
    cutToColumns(incoming);

    std::optional<StoredContact> stored;
    if (!target_.findFirst(incoming[0], stored, &error_))
        return false;
    bool save = true;
    if (stored) {
        for (int k = 0; k < kExchangedColumns; ++k)
            if (!carried[size_t(k)] && incoming[size_t(k)].isEmpty())
                incoming[size_t(k)] = stored->values[size_t(k)];
        if (!answer_.SalveazaTot) {
            answer_ = {};
            incoming = resolver_.ask(incoming, stored->values, answer_);
            cutToColumns(incoming);
        }
        save = answer_.SalveazaContact || answer_.SalveazaTot;
    }
    if (save) {
        if (trimmedControls(incoming[0]).isEmpty()) {
            ++nameless_;
        } else {
            const bool ok = stored ? target_.update(*stored, incoming, &error_) : target_.insert(incoming, &error_);
            if (!ok)
                return false;
            ++stored_;
        }
    }
    answer_.SalveazaContact = false;
    return true;
}

}  // namespace vandrel::desktop::exchange
