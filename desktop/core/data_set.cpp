/*
 * Keeps a sorted, filtered list of table rows in memory, with a place for each row and values only
 * where a block has been read. load fills the first block and sizes the list; ensureRead then
 * picks the cheapest way to fill a gap and hands it to readPlaces, which runs the query through
 * read. Changes go from edit or append through setFieldValue to post, and the rows they touch are
 * remembered so that later blocks don't list them twice. A table and a connection must be set
 * before open.
 */
#include "data_set.h"

#include "db/sql_dialect.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace vandrel::desktop {

namespace {

bool isIdentifier(const QString& name)
{
    // Names are put into the SQL text as they are, since a parameter can stand only for a value;
    // setTable therefore admits only names that match here.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

DataSet::DataSet(QObject* parent) : QObject(parent) {}

bool DataSet::setTable(const QString& table, const QStringList& fields, const QString& keyField)
{
    if (!isIdentifier(table) || !isIdentifier(keyField) || fields.isEmpty())
        return false;
    // All names are checked before close, so a refused call leaves an open data set with its rows
    // and state.
    for (const QString& f : fields)
        if (!isIdentifier(f))
            return false;
    close();
    table_ = table;
    keyField_ = keyField;
    fields_.clear();
    // Stays -1 when the key is not among the fields, as with "rowid"; post then learns a new row's
    // key from the driver.
    keyFieldIndex_ = -1;
    for (const QString& f : fields) {
        if (sameName(f, keyField))
            keyFieldIndex_ = int(fields_.size());
        fields_.push_back({f, f, true});
    }
    emit fieldsChanged();
    return true;
}

db::SqlDialect DataSet::dialect() const
{
    return db::SqlDialect::forDriver(connection_ ? connection_().driverName() : QString());
}

void DataSet::setFilter(const QString& condition, const QVariantList& values)
{
    filter_ = condition;
    filterValues_ = values;
}

bool DataSet::setSort(const QString& field, Qt::SortOrder order)
{
    const int i = fieldIndex(field);
    if (i < 0)
        return false;
    // The field's stored spelling is kept, not the caller's, so toggleSort can compare names
    // exactly. Clearing listOrder_ here is why setListOrder raises it only after this call.
    sortField_ = fields_[i].name;
    sortOrder_ = order;
    listOrder_ = false;
    return true;
}

bool DataSet::setListOrder(const QString& field)
{
    if (!setSort(field, Qt::AscendingOrder))
        return false;
    listOrder_ = true;
    return true;
}

bool DataSet::toggleSort(const QString& field)
{
    const int i = fieldIndex(field);
    if (i < 0)
        return false;
    // After setListOrder on C0, the first click on C0 sorts ascending, the second descending and
    // the third ascending again.
    const bool again = sortField_ == fields_[i].name && sortOrder_ == Qt::AscendingOrder && !listOrder_;
    return setSort(field, again ? Qt::DescendingOrder : Qt::AscendingOrder);
}

int DataSet::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (sameName(fields_[i].name, name))
            return i;
    return -1;
}

void DataSet::setDisplayLabel(const QString& name, const QString& label)
{
    const int i = fieldIndex(name);
    if (i < 0)
        return;
    fields_[i].displayLabel = label;
    emit fieldsChanged();
}

void DataSet::setFieldVisible(const QString& name, bool visible)
{
    const int i = fieldIndex(name);
    if (i < 0)
        return;
    fields_[i].visible = visible;
    emit fieldsChanged();
}

bool DataSet::fail(const QString& why)
{
    lastError_ = why;
    return false;
}

QSqlDatabase DataSet::database()
{
    if (!connection_ || table_.isEmpty()) {
        fail(QStringLiteral("the data set has no table"));
        return QSqlDatabase();
    }
    QSqlDatabase db = connection_();
    // A closed connection is still returned, with the reason already in lastError; callers test
    // isOpen and simply give up.
    if (!db.isOpen())
        fail(db.lastError().text().isEmpty() ? QStringLiteral("the database is not open") : db.lastError().text());
    return db;
}

bool DataSet::execInTransaction(QSqlDatabase db, QSqlQuery& q, const std::function<QString()>& check)
{
    if (!db.transaction())
        return fail(db.lastError().text());
    QString why;
    if (!q.exec())
        why = q.lastError().text();
    else if (check)
        why = check();
    if (why.isEmpty()) {
        // The statement is ended before the transaction, because an engine may refuse to commit
        // while one is still active.
        q.finish();
        if (db.commit())
            return true;
        why = db.lastError().text();
    }
    q.finish();
    db.rollback();
    return fail(why);
}

void DataSet::setState(State state)
{
    if (state_ == state)
        return;
    // The state changes before the signal, so a slot that asks state() sees the new one.
    state_ = state;
    emit stateChanged(state);
}

bool DataSet::sortFieldNullable(QSqlDatabase& db) const
{
    const QSqlRecord columns = db.record(db::SqlDialect::forDriver(db.driverName()).catalogName(table_));
    const int i = columns.indexOf(sortField_);
    // A column the driver doesn't report as required counts as nullable, and so does one it can't
    // find; the cost is one full read, not lost rows.
    return i < 0 || columns.field(i).requiredStatus() != QSqlField::Required;
}

bool DataSet::read(QSqlDatabase& db, From from, int limit, const Row* anchor, int offset, QVector<Row>& rows)
{
    const db::SqlDialect d = db::SqlDialect::forDriver(db.driverName());
    const bool descending = !sortField_.isEmpty() && sortOrder_ == Qt::DescendingOrder;
    // Backwards, the rows come in the opposite order and are turned round.
    const bool backwards = from == From::Before || from == From::End;
    // An ascending list read backwards runs downwards: DESC with "<" gives the rows nearest the
    // anchor first, which a limit needs. A descending list read backwards runs upwards.
    const bool down = descending != backwards;
    const QString sorted = sortField_.isEmpty() ? QString() : d.collated(sortField_);
    const QString direction = down ? QStringLiteral(" DESC") : QString();

    // The key always leads the columns, even when it is also a field, so field i is found at
    // result column i + 1.
    QStringList columns{keyField_};
    for (const Field& f : fields_)
        columns << f.name;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table_);
    QStringList where;
    QVariantList values;
    // The brackets keep an OR inside the filter from escaping the AND with the keyset. The
    // filter's values come first, as its "?" do.
    if (!filter_.isEmpty()) {
        where << QLatin1Char('(') + filter_ + QLatin1Char(')');
        values = filterValues_;
    }
    if ((from == From::After || from == From::Before) && anchor) {
        // The rows beyond the anchor, in the order below; the first
        // comparison alone lets an index on the sort field find the place.
        const QString beyond = down ? QStringLiteral("<") : QStringLiteral(">");
        const int sortIndex = sortField_.isEmpty() ? -1 : fieldIndex(sortField_);
        if (sorted.isEmpty()) {
            where << QStringLiteral("%1 %2 ?").arg(keyField_, beyond);
            values << anchor->key;
        } else {
            // Ascending after the anchor (Ana, 7): name >= Ana AND (name > Ana OR key > 7). Other
            // rows named Ana with a higher key follow, and the anchor itself is left out.
            const QVariant sortValue = anchor->values.value(sortIndex);
            where << QStringLiteral("%1 %2= ? AND (%1 %2 ? OR %3 %2 ?)").arg(sorted, beyond, keyField_);
            values << sortValue << sortValue << anchor->key;
        }
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ");
    if (!sorted.isEmpty())
        sql += sorted + direction + QStringLiteral(", ");
    // The unique key settles ties. Without it, rows with equal sort values could change places
    // between two reads and be repeated or skipped.
    sql += keyField_ + direction;
    if (limit > 0)
        sql += d.window(limit, from == From::Offset ? offset : 0);

    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return fail(q.lastError().text());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        return fail(q.lastError().text());
    while (q.next()) {
        Row row;
        row.key = q.value(0);
        row.values.reserve(fields_.size());
        for (int i = 0; i < fields_.size(); ++i)
            row.values.push_back(q.value(i + 1));
        rows.push_back(std::move(row));
    }
    if (backwards)
        std::reverse(rows.begin(), rows.end());
    return true;
}

bool DataSet::count(QSqlDatabase& db)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table_);
    if (!filter_.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter_;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return fail(q.lastError().text());
    for (const QVariant& v : filterValues_)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return fail(q.lastError().text());
    count_ = q.value(0).toInt();
    return true;
}

bool DataSet::load()
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return false;
    int limit = blockSize_;
    // Unsorted lists follow the key alone, so this test concerns only a sort field.
    if (limit > 0 && !sortField_.isEmpty() && sortFieldNullable(db))
        limit = 0;
    QVector<Row> rows;
    if (!read(db, From::Start, limit, nullptr, 0, rows))
        return false;
    const int read = int(rows.size());
    // A block that came back short is the whole list, so 300 rows read with a limit of 512 need no
    // COUNT; exactly 512 may have more behind them.
    if (limit > 0 && read == limit) {
        if (!count(db))
            return false;
        // The count is a second query and rows may vanish in between; it must not fall below what
        // was read, or unread_ would be negative and read rows cut off.
        count_ = std::max(count_, read);
    } else {
        count_ = read;
    }
    // Nothing held is replaced until the reads have succeeded, so a failed load leaves the old
    // rows in place.
    emit aboutToReset();
    // Places added here have empty values, which is how isRead knows them as unread.
    rows.resize(count_);
    rows_ = std::move(rows);
    unread_ = count_ - read;
    touched_.clear();
    emit reset();
    return true;
}

bool DataSet::open()
{
    if (isOpen())
        return true;
    lastError_.clear();
    if (!load())
        return false;
    current_ = rows_.isEmpty() ? -1 : 0;
    setState(State::Browse);
    emit currentRowChanged(current_);
    return true;
}

void DataSet::close()
{
    if (!isOpen())
        return;
    // Undoing the pending change first lets a row being added leave with its own signals before
    // the reset.
    if (state_ == State::Edit || state_ == State::Insert)
        cancel();
    emit aboutToReset();
    rows_.clear();
    current_ = -1;
    count_ = 0;
    unread_ = 0;
    touched_.clear();
    emit reset();
    setState(State::Inactive);
    emit currentRowChanged(current_);
}

bool DataSet::refresh()
{
    if (!isOpen())
        return open();
    if (state_ == State::Edit || state_ == State::Insert)
        cancel();
    // Taken after cancel, since a row being added has no key to return to.
    const QVariant key = currentKey();
    const int oldRow = current_;
    if (!load())
        return false;
    // The rows where the grid stood are read again, and the current row
    // looked for among them.
    current_ = -1;
    // load brought only the first block, so the block round the old place is read to give the key
    // a chance of being found.
    if (oldRow >= 0 && oldRow < rows_.size() && !ensureRead(oldRow))
        return false;
    // Places not read have an invalid key and never match a valid one.
    for (int i = 0; key.isValid() && i < rows_.size(); ++i)
        if (rows_[i].key == key) {
            current_ = i;
            break;
        }
    // The key is gone or lies in an unread place: stay at the same position, or at the last row
    // when the list is now shorter.
    if (current_ < 0 && !rows_.isEmpty())
        current_ = std::clamp(oldRow, 0, int(rows_.size()) - 1);
    emit currentRowChanged(current_);
    return true;
}

bool DataSet::touched(int row) const
{
    // A row not posted yet, or a place the table no longer fills, has no
    // key to follow either.
    return !rows_[row].key.isValid() || (!touched_.isEmpty() && touched_.contains(rows_[row].key.toString()));
}

bool DataSet::readPlaces(From from, int first, int count, const Row* anchor)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return false;
    // Rows touched here may come again: enough more is read to pass them.
    QVector<Row> read;
    // With 512 places to fill and 3 touched keys, up to 515 rows are asked for; even if all 3 come
    // again, 512 remain.
    if (!this->read(db, from, count + int(touched_.size()), anchor, first, read))
        return false;
    QVector<Row> fresh;
    fresh.reserve(count);
    for (Row& row : read)
        if (touched_.isEmpty() || !touched_.contains(row.key.toString()))
            fresh.push_back(std::move(row));
    const bool backwards = from == From::Before || from == From::End;
    // The surplus goes from the end far from the anchor: the front of a backward read, the tail of
    // a forward one.
    if (fresh.size() > count)
        fresh.erase(backwards ? fresh.begin() : fresh.begin() + count, backwards ? fresh.end() - count : fresh.end());
    // A table that shrank since the count leaves places without a row.
    const int missing = count - int(fresh.size());
    // With first 100, count 10 and 8 rows found, a backward read fills 102 to 109 and a forward
    // one 100 to 107, so the rows stay next to their anchor.
    const int at = backwards ? first + missing : first;
    for (int i = 0; i < fresh.size(); ++i)
        rows_[at + i] = std::move(fresh[i]);
    // Full-length but null values make the place count as read, so it is not asked for again; its
    // key stays invalid.
    for (int i = 0; i < missing; ++i)
        rows_[backwards ? first + i : first + int(fresh.size()) + i].values = QVector<QVariant>(fields_.size());
    // Places left blank are counted off too. This holds because ensureRead passes only places not
    // read yet.
    unread_ -= count;
    emit rowsRead(first, first + count - 1);
    return true;
}

bool DataSet::ensureRead(int row)
{
    if (row < 0 || row >= rows_.size() || isRead(row))
        return row >= 0 && row < rows_.size();
    const int n = int(rows_.size());
    const int block = blockSize_ > 0 ? blockSize_ : n;
    // The run of places not read around the row, looked at within a block.
    int runStart = row, runEnd = row + 1;
    // The walk stops after one block, so a far jump in a long list stays cheap. In blocks of 512
    // with 0 to 511 read, row 1000 finds the start of its gap at 512, while row 3000 stops at 2488
    // without finding it.
    while (runStart > 0 && row - runStart < block && !isRead(runStart - 1))
        --runStart;
    while (runEnd < n && runEnd - row < block && !isRead(runEnd))
        ++runEnd;
    const bool startFound = runStart == 0 || isRead(runStart - 1);
    const bool endFound = runEnd == n || isRead(runEnd);

    // Next to rows read in the list's order, by their keyset; rows touched
    // here stand where they were put, so the keyset is a row beyond them.
    if (startFound && row - runStart < block) {
        int a = runStart - 1;
        while (a >= 0 && isRead(a) && touched(a))
            --a;
        // No row before the gap can serve as anchor, so the read starts at the top and readPlaces
        // drops the touched rows it meets.
        if (a < 0)
            return readPlaces(From::Start, runStart, std::min(block, runEnd - runStart), nullptr);
        if (isRead(a)) {
            const Row anchor = rows_[a];
            return readPlaces(From::After, runStart, std::min(block, runEnd - runStart), &anchor);
        }
    }
    // runEnd lies one past the gap, hence "<=". With 5000 places, row 4900 is near the end, and
    // 4488 to 4999 are read backwards from the last row.
    if (endFound && runEnd - row <= block) {
        int b = runEnd;
        while (b < n && isRead(b) && touched(b))
            ++b;
        const int count = std::min(block, runEnd - runStart);
        if (b == n)
            return readPlaces(From::End, runEnd - count, count, nullptr);
        if (isRead(b)) {
            const Row anchor = rows_[b];
            return readPlaces(From::Before, runEnd - count, count, &anchor);
        }
    }
    // Far from any read row, the block starts at a multiple of the block size but not before the
    // gap: row 3000 reads 2560 to 3071.
    const int first = std::max(runStart, row - row % block);
    return readPlaces(From::Offset, first, std::min(runEnd, first + block) - first, nullptr);
}

bool DataSet::fetchMore()
{
    if (!canFetchMore())
        return false;
    for (int i = 0; i < rows_.size(); ++i)
        if (!isRead(i))
            return ensureRead(i);
    return false;
}

bool DataSet::fetchAll()
{
    // Each successful pass lowers unread_ by at least one, so the loop ends.
    while (canFetchMore())
        if (!fetchMore())
            return false;
    return true;
}

bool DataSet::setCurrentRow(int row)
{
    if (state_ != State::Browse || row < 0 || row >= rows_.size() || !ensureRead(row))
        return false;
    if (row != current_) {
        current_ = row;
        emit currentRowChanged(current_);
    }
    return true;
}

bool DataSet::locate(const QString& field, const QVariant& value)
{
    const int f = fieldIndex(field);
    if (f < 0)
        return false;
    // The search starts at the top, not at the current row, and a value that isn't there makes it
    // read the whole list.
    for (int i = 0; i < rows_.size(); ++i) {
        if (!ensureRead(i))
            return false;
        if (rows_[i].values[f] == value)
            return setCurrentRow(i);
    }
    return false;
}

QVariant DataSet::value(int row, int fieldIndex) const
{
    if (!isRead(row) || fieldIndex < 0 || fieldIndex >= fields_.size())
        return QVariant();
    return rows_[row].values[fieldIndex];
}

QVariant DataSet::fieldValue(const QString& name) const { return value(current_, fieldIndex(name)); }

QVariant DataSet::currentKey() const
{
    return current_ >= 0 && current_ < rows_.size() ? rows_[current_].key : QVariant();
}

bool DataSet::edit()
{
    if (state_ == State::Edit || state_ == State::Insert)
        return true;
    if (state_ != State::Browse || current_ < 0)
        return fail(QStringLiteral("there is no row to edit"));
    // Kept so that cancel can put the values back without asking the database.
    original_ = rows_[current_].values;
    setState(State::Edit);
    return true;
}

bool DataSet::append()
{
    if (state_ != State::Browse)
        return fail(QStringLiteral("the data set is not open for a new row"));
    const int row = int(rows_.size());
    emit rowAboutToBeInserted(row);
    // The values are invalid but as many as the fields, so the row counts as read and post can
    // tell which fields were set. count_ is left alone until the row is stored.
    rows_.push_back(Row{QVariant(), QVector<QVariant>(fields_.size())});
    emit rowInserted(row);
    current_ = row;
    setState(State::Insert);
    emit currentRowChanged(current_);
    return true;
}

bool DataSet::setFieldValue(const QString& name, const QVariant& value)
{
    const int f = fieldIndex(name);
    if (f < 0 || (state_ != State::Edit && state_ != State::Insert))
        return false;
    rows_[current_].values[f] = value;
    emit rowChanged(current_);
    return true;
}

bool DataSet::post()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return true;
    QSqlDatabase db = database();
    if (!db.isOpen())
        return false;
    Row& row = rows_[current_];
    QStringList names;
    QVariantList values;
    for (int i = 0; i < fields_.size(); ++i)
        if (state_ == State::Edit || row.values[i].isValid()) {
            names << fields_[i].name;
            values << row.values[i];
        }
    QSqlQuery q(db);
    if (state_ == State::Edit) {
        QStringList sets;
        for (const QString& n : names)
            sets << n + QStringLiteral(" = ?");
        // The row is found by the key it was read with, so an edit may change the key field
        // itself; that key is bound last, as its "?" is.
        q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table_, sets.join(QStringLiteral(", ")), keyField_));
        values << row.key;
    } else if (names.isEmpty()) {
        // An INSERT with an empty column list is not valid everywhere, so a row with nothing set
        // takes this form.
        q.prepare(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table_));
    } else {
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table_, names.join(QStringLiteral(", ")),
                           QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    QVariant newKey;
    const bool ok = execInTransaction(db, q, [&] {
        if (state_ == State::Edit && q.numRowsAffected() == 0)
            return QStringLiteral("the row is no longer in the table");
        // Read while the statement is still active, and kept aside until the commit so that a
        // failure leaves the row's key as it was.
        newKey = keyFieldIndex_ >= 0 ? row.values[keyFieldIndex_] : q.lastInsertId();
        return QString();
    });
    if (!ok)
        return false;
    // An edit can change the key, so the old one is noted here and the new one below.
    if (state_ == State::Edit)
        touched_.insert(row.key.toString());
    // An edit under "rowid" keeps its key, as lastInsertId speaks only of inserts.
    if (state_ == State::Insert || keyFieldIndex_ >= 0)
        row.key = newKey;
    touched_.insert(row.key.toString());
    // Raised as the state leaves Insert, so recordCount stays level: 10 + 1 while adding, 11 + 0
    // once posted.
    if (state_ == State::Insert)
        ++count_;
    original_.clear();
    setState(State::Browse);
    emit rowChanged(current_);
    return true;
}

void DataSet::removeCurrent()
{
    const int row = current_;
    emit rowAboutToBeRemoved(row);
    rows_.removeAt(row);
    emit rowRemoved(row);
    // The row that followed moves up and becomes current; after the last of five rows goes, that
    // is row 3. Callers announce the move themselves, once their state is settled.
    current_ = rows_.isEmpty() ? -1 : std::min(row, int(rows_.size()) - 1);
}

void DataSet::cancel()
{
    if (state_ == State::Edit) {
        rows_[current_].values = original_;
        original_.clear();
        setState(State::Browse);
        emit rowChanged(current_);
    } else if (state_ == State::Insert) {
        // The new row was never in count_, so dropping it needs no correction there.
        removeCurrent();
        setState(State::Browse);
        emit currentRowChanged(current_);
    }
}

bool DataSet::remove()
{
    if (state_ != State::Browse || current_ < 0)
        return fail(QStringLiteral("there is no row to delete"));
    QSqlDatabase db = database();
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table_, keyField_));
    q.addBindValue(rows_[current_].key);
    if (!execInTransaction(db, q))
        return false;
    // Reached only after the commit, so a failed delete leaves the row in the list.
    --count_;
    removeCurrent();
    emit currentRowChanged(current_);
    return true;
}

bool DataSet::removeAll()
{
    if (state_ != State::Browse)
        return fail(QStringLiteral("the data set is not open"));
    QSqlDatabase db = database();
    if (!db.isOpen())
        return false;
    QString sql = QStringLiteral("DELETE FROM %1").arg(table_);
    if (!filter_.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter_;
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : filterValues_)
        q.addBindValue(v);
    if (!execInTransaction(db, q))
        return false;
    // The delete is already committed here; false then means only that the list could not be read
    // again.
    if (!load())
        return false;
    current_ = rows_.isEmpty() ? -1 : 0;
    emit currentRowChanged(current_);
    return true;
}

}  // namespace vandrel::desktop
